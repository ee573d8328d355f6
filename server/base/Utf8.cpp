/*
 * Checks, measures, cuts and converts UTF-8 text. valid() is the strict gate; the other functions
 * rely on well-formed input and find characters by their lead bytes alone, without checking the
 * sequences again.
 */
#include "Utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace utf8 {

namespace {

// Length of the sequence a lead byte opens, 0 for a byte that cannot lead.
int sequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    // 0xC0 and 0xC1 are left out because they could only open overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    // A lead above 0xF4 would stand for a code point beyond U+10FFFF.
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

}  // namespace

bool valid(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // Eight bytes at a time while they are all ASCII and none is NUL:
        // most of what is checked (a snapshot's JSON) is.
        if (end - p >= 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, p, sizeof word);
            constexpr std::uint64_t kLow = 0x0101010101010101ull;
            constexpr std::uint64_t kHigh = 0x8080808080808080ull;
            // The first test finds a byte above 0x7F. In the second, a zero byte minus one borrows
            // and sets its high bit, while 0x41 gives 0x40 and does not. When either fails, the
            // code below takes one character and the fast path is tried again.
            if ((word & kHigh) == 0 && ((word - kLow) & ~word & kHigh) == 0) {
                p += 8;
                continue;
            }
        }
        const unsigned char c = *p;
        if (c == 0) {
            return false;
        }
        const int n = sequenceLength(c);
        // The room left is checked here, before the loop reads the continuation bytes.
        if (n == 0 || end - p < n) {
            return false;
        }
        for (int i = 1; i < n; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                return false;
            }
        }
        if (n == 3) {
            if ((c == 0xE0 && p[1] < 0xA0) || (c == 0xED && p[1] > 0x9F)) {
                return false;  // overlong, or a surrogate half
            }
        } else if (n == 4) {
            if ((c == 0xF0 && p[1] < 0x90) || (c == 0xF4 && p[1] > 0x8F)) {
                return false;  // overlong, or beyond U+10FFFF
            }
        }
        p += n;
    }
    return true;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        // Bytes of the form 10xxxxxx continue a character, so counting the others counts
        // characters.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::string_view prefix(std::string_view text, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The cut falls on the lead byte of the first character too many, so no character is
            // split.
            if (seen == count) {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    return text;
}

bool hasControl(std::string_view text) {
    for (const char c : text) {
        if (isControl(c)) {
            return true;
        }
    }
    return false;
}

std::u32string decode(std::string_view text) {
    std::u32string points;
    points.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        // A byte that cannot lead counts as one, so the loop moves on in any case.
        const int n = std::max(1, sequenceLength(*p));
        // The mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07
        // for four. For C3 A9 that is 3, then 3 * 64 + 0x29 = U+00E9.
        char32_t cp = n == 1 ? *p : *p & (0x7F >> n);
        for (int i = 1; i < n && p + i < end; ++i) {
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        points.push_back(cp);
        p += n;
    }
    return points;
}

// Six bits go into each continuation byte and the rest into the lead: U+20AC becomes E2 82 AC. The
// points are not checked, so a surrogate would be encoded as it is.
std::string encode(std::u32string_view points) {
    std::string text;
    text.reserve(points.size());
    for (const char32_t cp : points) {
        if (cp < 0x80) {
            text.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            text.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            text.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            text.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            text.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            text.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return text;
}

}  // namespace utf8
