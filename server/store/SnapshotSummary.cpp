#include "SnapshotSummary.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// One pass over the snapshot's text that checks it is JSON (as strictly as
// the game's writer and nlohmann's reader take it) and reads only the
// top-level `rank`, `exp` and `name2`. Nothing else is decoded or kept: the
// inventory, most of a snapshot, is stepped over byte by byte.
class SummaryScanner {
public:
    explicit SummaryScanner(std::string_view text)
        : p_(reinterpret_cast<const unsigned char*>(text.data())), end_(p_ + text.size()) {}

    bool read(SnapshotSummary& out);

private:
    enum class Key { Other, Rank, Exp, Name };

    void whitespace() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
            ++p_;
        }
    }
    bool literal(const char* word, std::size_t length);
    // A string at p_ (its opening quote); its decoded text into `decoded`
    // when that is given.
    bool string(std::string* decoded);
    bool escape(std::string* decoded);
    bool hex4(unsigned& value);
    // A number at p_; its value as the summary counts it into `value` when wanted.
    bool number(bool wanted, std::int64_t& value);

    const unsigned char* p_;
    const unsigned char* end_;
};

bool SummaryScanner::literal(const char* word, std::size_t length) {
    if (static_cast<std::size_t>(end_ - p_) < length) {
        return false;
    }
    for (std::size_t i = 0; i < length; ++i) {
        if (p_[i] != static_cast<unsigned char>(word[i])) {
            return false;
        }
    }
    p_ += length;
    return true;
}

bool SummaryScanner::hex4(unsigned& value) {
    if (end_ - p_ < 4) {
        return false;
    }
    value = 0;
    for (int i = 0; i < 4; ++i) {
        const unsigned char c = *p_++;
        value <<= 4;
        if (c >= '0' && c <= '9') {
            value |= c - '0';
        } else if (c >= 'a' && c <= 'f') {
            value |= c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            value |= c - 'A' + 10;
        } else {
            return false;
        }
    }
    return true;
}

bool SummaryScanner::escape(std::string* decoded) {
    // p_ is past the backslash.
    if (p_ >= end_) {
        return false;
    }
    const unsigned char c = *p_++;
    char plain = 0;
    switch (c) {
        case '"':
        case '\\':
        case '/':
            plain = static_cast<char>(c);
            break;
        case 'b':
            plain = '\b';
            break;
        case 'f':
            plain = '\f';
            break;
        case 'n':
            plain = '\n';
            break;
        case 'r':
            plain = '\r';
            break;
        case 't':
            plain = '\t';
            break;
        case 'u': {
            unsigned code = 0;
            if (!hex4(code)) {
                return false;
            }
            if (code >= 0xDC00 && code <= 0xDFFF) {
                return false;  // a second half without its first
            }
            if (code >= 0xD800 && code <= 0xDBFF) {
                unsigned low = 0;
                if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
                    return false;
                }
                p_ += 2;
                if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) {
                    return false;
                }
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            }
            if (decoded != nullptr) {
                if (code < 0x80) {
                    decoded->push_back(static_cast<char>(code));
                } else if (code < 0x800) {
                    decoded->push_back(static_cast<char>(0xC0 | (code >> 6)));
                    decoded->push_back(static_cast<char>(0x80 | (code & 0x3F)));
                } else if (code < 0x10000) {
                    decoded->push_back(static_cast<char>(0xE0 | (code >> 12)));
                    decoded->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
                    decoded->push_back(static_cast<char>(0x80 | (code & 0x3F)));
                } else {
                    decoded->push_back(static_cast<char>(0xF0 | (code >> 18)));
                    decoded->push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
                    decoded->push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
                    decoded->push_back(static_cast<char>(0x80 | (code & 0x3F)));
                }
            }
            return true;
        }
        default:
            return false;
    }
    if (decoded != nullptr) {
        decoded->push_back(plain);
    }
    return true;
}

bool SummaryScanner::string(std::string* decoded) {
    ++p_;  // the opening quote
    while (p_ < end_) {
        const unsigned char* run = p_;
        while (p_ < end_ && *p_ >= 0x20 && *p_ < 0x80 && *p_ != '"' && *p_ != '\\') {
            ++p_;
        }
        if (decoded != nullptr) {
            decoded->append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(p_ - run));
        }
        if (p_ >= end_) {
            return false;
        }
        const unsigned char c = *p_;
        if (c == '"') {
            ++p_;
            return true;
        }
        if (c == '\\') {
            ++p_;
            if (!escape(decoded)) {
                return false;
            }
            continue;
        }
        if (c < 0x20) {
            return false;  // a control character must be escaped
        }
        // UTF-8: the shortest form of a code point up to U+10FFFF, no surrogate halves.
        int n = 0;
        unsigned char lo = 0x80;
        unsigned char hi = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            n = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 3;
            lo = c == 0xE0 ? 0xA0 : 0x80;
            hi = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 4;
            lo = c == 0xF0 ? 0x90 : 0x80;
            hi = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return false;
        }
        if (end_ - p_ < n || p_[1] < lo || p_[1] > hi) {
            return false;
        }
        for (int i = 2; i < n; ++i) {
            if ((p_[i] & 0xC0) != 0x80) {
                return false;
            }
        }
        if (decoded != nullptr) {
            decoded->append(reinterpret_cast<const char*>(p_), static_cast<std::size_t>(n));
        }
        p_ += n;
    }
    return false;
}

bool SummaryScanner::number(bool wanted, std::int64_t& value) {
    const unsigned char* start = p_;
    const bool negative = *p_ == '-';
    if (negative) {
        ++p_;
    }
    if (p_ >= end_) {
        return false;
    }
    if (*p_ == '0') {
        ++p_;
    } else if (*p_ >= '1' && *p_ <= '9') {
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            ++p_;
        }
    } else {
        return false;
    }
    const std::size_t digits = static_cast<std::size_t>(p_ - start) - (negative ? 1 : 0);
    bool whole = true;
    if (p_ < end_ && *p_ == '.') {
        whole = false;
        ++p_;
        if (p_ >= end_ || *p_ < '0' || *p_ > '9') {
            return false;
        }
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            ++p_;
        }
    }
    if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
        whole = false;
        ++p_;
        if (p_ < end_ && (*p_ == '+' || *p_ == '-')) {
            ++p_;
        }
        if (p_ >= end_ || *p_ < '0' || *p_ > '9') {
            return false;
        }
        while (p_ < end_ && *p_ >= '0' && *p_ <= '9') {
            ++p_;
        }
    }
    if (whole && digits <= 18) {
        // Fits in 64 bits whatever its digits: the common case, read here.
        if (wanted) {
            std::int64_t v = 0;
            for (const unsigned char* d = start + (negative ? 1 : 0); d < p_; ++d) {
                v = v * 10 + (*d - '0');
            }
            value = negative ? -v : v;
        }
        return true;
    }
    // The rest as a JSON reader takes it: an integer that fits 64 bits (signed
    // when negative, else unsigned), otherwise a double, which must be finite.
    const std::string token(reinterpret_cast<const char*>(start), static_cast<std::size_t>(p_ - start));
    char* stop = nullptr;
    if (whole) {
        errno = 0;
        if (negative) {
            const long long x = std::strtoll(token.c_str(), &stop, 10);
            if (errno == 0) {
                value = wanted ? static_cast<std::int64_t>(x) : value;
                return true;
            }
        } else {
            const unsigned long long x = std::strtoull(token.c_str(), &stop, 10);
            if (errno == 0) {
                constexpr auto kMax =
                    static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max());
                value = wanted ? static_cast<std::int64_t>(x > kMax ? kMax : x) : value;
                return true;
            }
        }
    }
    const double v = std::strtod(token.c_str(), &stop);
    if (!std::isfinite(v)) {
        return false;  // a number too large for a double is no JSON number
    }
    if (wanted) {
        // Whole part only; numbers beyond the 64-bit range stop at its ends.
        constexpr double kLimit = 9.2e18;
        if (v >= kLimit) {
            value = std::numeric_limits<std::int64_t>::max();
        } else if (v <= -kLimit) {
            value = std::numeric_limits<std::int64_t>::min();
        } else {
            value = static_cast<std::int64_t>(v);
        }
    }
    return true;
}

bool SummaryScanner::read(SnapshotSummary& out) {
    // A byte order mark may come first, whole.
    if (p_ < end_ && *p_ == 0xEF) {
        if (!literal("\xEF\xBB\xBF", 3)) {
            return false;
        }
    }
    whitespace();
    if (p_ >= end_ || *p_ != '{') {
        return false;  // not JSON, or JSON that is not an object: no snapshot either way
    }
    std::vector<unsigned char> open;  // the objects and lists the scanner is in
    Key key = Key::Other;             // of the top level's member being read
    std::string keyText;
    enum class Next { Value, Key, After } next = Next::Value;
    while (true) {
        if (next == Next::Value) {
            whitespace();
            if (p_ >= end_) {
                return false;
            }
            // Only a member of the top-level object counts.
            const bool top = open.size() == 1 && open[0] == '{';
            const unsigned char c = *p_;
            if (c == '{' || c == '[') {
                open.push_back(c);
                ++p_;
                whitespace();
                if (p_ < end_ && *p_ == (c == '{' ? '}' : ']')) {
                    ++p_;
                    open.pop_back();
                    next = Next::After;
                } else {
                    next = c == '{' ? Next::Key : Next::Value;
                }
                continue;
            }
            if (c == '"') {
                if (top && key == Key::Name) {
                    std::string name;
                    if (!string(&name)) {
                        return false;
                    }
                    out.name = std::move(name);
                } else if (!string(nullptr)) {
                    return false;
                }
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                const bool wanted = top && (key == Key::Rank || key == Key::Exp);
                std::int64_t v = 0;
                if (!number(wanted, v)) {
                    return false;
                }
                if (wanted) {
                    (key == Key::Rank ? out.rank : out.exp) = v;
                }
            } else if (!(c == 't'   ? literal("true", 4)
                         : c == 'f' ? literal("false", 5)
                                    : literal("null", 4))) {
                return false;
            }
            next = Next::After;
        } else if (next == Next::Key) {
            whitespace();
            if (p_ >= end_ || *p_ != '"') {
                return false;
            }
            if (open.size() == 1) {
                // Compared as decoded, escapes and all; any other key is only checked.
                keyText.clear();
                if (!string(&keyText)) {
                    return false;
                }
                key = keyText == "rank"    ? Key::Rank
                      : keyText == "exp"   ? Key::Exp
                      : keyText == "name2" ? Key::Name
                                           : Key::Other;
            } else if (!string(nullptr)) {
                return false;
            }
            whitespace();
            if (p_ >= end_ || *p_ != ':') {
                return false;
            }
            ++p_;
            next = Next::Value;
        } else {
            if (open.empty()) {
                // Only whitespace may follow (a NUL byte ends the text, as
                // it does for the JSON reader the game and tools use).
                whitespace();
                return p_ == end_ || *p_ == 0;
            }
            whitespace();
            if (p_ >= end_) {
                return false;
            }
            const unsigned char c = *p_++;
            if (c == ',') {
                next = open.back() == '{' ? Next::Key : Next::Value;
            } else if (c == (open.back() == '{' ? '}' : ']')) {
                open.pop_back();
                next = Next::After;
            } else {
                return false;
            }
        }
    }
}

}  // namespace

SnapshotSummary SnapshotSummary::read(std::string_view text) {
    SnapshotSummary summary;
    if (!SummaryScanner(text).read(summary)) {
        return SnapshotSummary{};
    }
    summary.isSnapshot = true;
    return summary;
}
