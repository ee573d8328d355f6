/*
 * Turns a name into a key that comes out the same for many names that look alike, and judges names
 * by that key. key() drops invisible characters, joins letters written in parts, folds each code
 * point to a plain letter and tidies the spaces. check() builds on it, while tag() and reserved()
 * expect its result and not a raw name. display() takes a gentler way that keeps case, accents and
 * script.
 */
#include "NameFold.h"

#include "Utf8.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

bool within(char32_t cp, std::initializer_list<Range> ranges) {
    return std::any_of(ranges.begin(), ranges.end(),
                       [cp](const Range& r) { return cp >= r.first && cp <= r.last; });
}

// Characters that show nothing (or only steer the text's direction): a name
// with them looks like the name without them.
bool invisible(char32_t cp) {
    return within(cp, {{0x00AD, 0x00AD},
                       {0x034F, 0x034F},
                       {0x061C, 0x061C},
                       {0x115F, 0x1160},
                       {0x17B4, 0x17B5},
                       {0x180B, 0x180F},
                       {0x200B, 0x200F},
                       {0x202A, 0x202E},
                       {0x2060, 0x2064},
                       {0x2066, 0x206F},
                       {0x3164, 0x3164},
                       {0xFE00, 0xFE0F},
                       {0xFEFF, 0xFEFF},
                       {0xFFA0, 0xFFA0},
                       {0x1D173, 0x1D17A},
                       {0xE0000, 0xE007F},
                       {0xE0100, 0xE01EF}});
}

bool space(char32_t cp) {
    return cp == 0x20 || cp == 0xA0 || cp == 0x1680 || within(cp, {{0x2000, 0x200A}, {0x2028, 0x2029}}) ||
           cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// Accents and other marks drawn onto the letter before them.
bool combining(char32_t cp) {
    return within(cp, {{0x0300, 0x036F},
                       {0x0483, 0x0489},
                       {0x1AB0, 0x1AFF},
                       {0x1DC0, 0x1DFF},
                       {0x20D0, 0x20FF},
                       {0x3099, 0x309A},
                       {0xFE20, 0xFE2F}});
}

// The letter a Latin-1 or Latin Extended-A letter with an accent is drawn
// on, in lower case; '.' keeps the letter itself.
constexpr const char* kLatin1 =  // U+00C0..U+00FF
    "aaaaaa.ceeeeiiii"
    "dnooooo.ouuuuy.."
    "aaaaaa.ceeeeiiii"
    "dnooooo.ouuuuy.y";
// Both tables are indexed by the distance from their first code point and must keep their 64 and
// 128 entries, or letters shift: U+0141 is entry 65 here, an l.
constexpr const char* kLatinA =  // U+0100..U+017F
    "aaaaaaccccccccdd"
    "ddeeeeeeeeeegggg"
    "gggghhhhiiiiiiii"
    "ii..jjkkklllllll"
    "lllnnnnnnn..oooo"
    "oo..rrrrrrssssss"
    "ssttttttuuuuuuuu"
    "uuuuwwyyyzzzzzz.";

// Greek and Cyrillic letters with an accent, to the letter without it.
const std::pair<char32_t, char32_t> kUnaccented[] = {
    {0x0386, 0x0391}, {0x0388, 0x0395}, {0x0389, 0x0397}, {0x038A, 0x0399}, {0x038C, 0x039F},
    {0x038E, 0x03A5}, {0x038F, 0x03A9}, {0x03AA, 0x0399}, {0x03AB, 0x03A5}, {0x03AC, 0x03B1},
    {0x03AD, 0x03B5}, {0x03AE, 0x03B7}, {0x03AF, 0x03B9}, {0x03CC, 0x03BF}, {0x03CD, 0x03C5},
    {0x03CE, 0x03C9}, {0x03CA, 0x03B9}, {0x03CB, 0x03C5}, {0x0390, 0x03B9}, {0x03B0, 0x03C5},
    {0x0400, 0x0415}, {0x0401, 0x0415}, {0x0403, 0x0413}, {0x0407, 0x0406}, {0x040C, 0x041A},
    {0x040D, 0x0418}, {0x040E, 0x0423}, {0x0419, 0x0418}, {0x0450, 0x0435}, {0x0451, 0x0435},
    {0x0453, 0x0433}, {0x0457, 0x0456}, {0x045C, 0x043A}, {0x045D, 0x0438}, {0x045E, 0x0443},
    {0x0439, 0x0438},
};

// Greek capitals that look like another Latin letter than their small forms do.
const std::pair<char32_t, char> kGreekCapitals[] = {
    {0x0396, 'z'}, {0x0397, 'h'}, {0x039C, 'm'}, {0x039D, 'n'}, {0x03A5, 'y'},
};

// Small Greek and Cyrillic (and a few Latin) letters drawn like Latin ones.
const std::pair<char32_t, char> kLookalikes[] = {
    {0x00B5, 'u'}, {0x0251, 'a'}, {0x0261, 'g'}, {0x03B1, 'a'}, {0x03B2, 'b'}, {0x03B3, 'y'}, {0x03B5, 'e'},
    {0x03B7, 'n'}, {0x03B9, 'i'}, {0x03BA, 'k'}, {0x03BC, 'u'}, {0x03BD, 'v'}, {0x03BF, 'o'}, {0x03C1, 'p'},
    {0x03C4, 't'}, {0x03C5, 'u'}, {0x03C7, 'x'}, {0x03C9, 'w'}, {0x03F2, 'c'}, {0x03F3, 'j'}, {0x0430, 'a'},
    {0x0432, 'b'}, {0x0435, 'e'}, {0x043A, 'k'}, {0x043C, 'm'}, {0x043D, 'h'}, {0x043E, 'o'}, {0x0440, 'p'},
    {0x0441, 'c'}, {0x0442, 't'}, {0x0443, 'y'}, {0x0445, 'x'}, {0x0455, 's'}, {0x0456, 'i'}, {0x0458, 'j'},
    {0x0475, 'v'}, {0x04AF, 'y'}, {0x04BB, 'h'}, {0x04CF, 'l'}, {0x0501, 'd'}, {0x051B, 'q'}, {0x051D, 'w'},
};

// The first match wins, and null means the table has no entry. The pointer leads into the table,
// so it lasts only as long as the table does.
template <class Table>
auto lookUp(const Table& table, char32_t cp) -> const decltype(table[0].second)* {
    for (const auto& [from, to] : table) {
        if (from == cp) {
            return &to;
        }
    }
    return nullptr;
}

char32_t lower(char32_t cp) {
    // U+00D7 is the multiplication sign and U+03A2 is unassigned, so both are left out of ranges
    // whose small letters lie 0x20 higher.
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7) ||
        (cp >= 0x0391 && cp <= 0x03A9 && cp != 0x03A2) || (cp >= 0x0410 && cp <= 0x042F)) {
        return cp + 0x20;
    }
    if (cp == 0x03C2) {
        return 0x03C3;  // final sigma
    }
    if (cp >= 0x0400 && cp <= 0x040F) {
        return cp + 0x50;
    }
    if (cp == 0x04C0) {
        return 0x04CF;
    }
    // Capital and small letters alternate here, and the capital's parity depends on the range:
    // U+04AE is even and becomes U+04AF, U+0139 is odd and becomes U+013A.
    const bool evenUpper = within(
        cp, {{0x0100, 0x0137}, {0x014A, 0x0177}, {0x0460, 0x0481}, {0x048A, 0x04BF}, {0x04D0, 0x052F}});
    const bool oddUpper = within(cp, {{0x0139, 0x0148}, {0x0179, 0x017E}, {0x04C1, 0x04CE}});
    if ((evenUpper && cp % 2 == 0) || (oddUpper && cp % 2 == 1)) {
        return cp + 1;
    }
    return cp;
}

// Letters and digits of another style drawn like plain ones: mathematical
// bold, italic, script and the like, and circled ones.
char32_t plainForm(char32_t cp) {
    if (cp >= 0x1D400 && cp <= 0x1D6A3) {
        // Each style has 26 capitals and then 26 small letters, and both cases land on a small
        // letter: U+1D41A is 26 in, and 26 % 52 % 26 is 0, an a.
        return 'a' + (cp - 0x1D400) % 52 % 26;
    }
    if (cp >= 0x1D7CE && cp <= 0x1D7FF) {
        return '0' + (cp - 0x1D7CE) % 10;
    }
    if (cp >= 0x24B6 && cp <= 0x24CF) {
        return 'a' + (cp - 0x24B6);
    }
    if (cp >= 0x24D0 && cp <= 0x24E9) {
        return 'a' + (cp - 0x24D0);
    }
    return cp;
}

// One letter of a name, folded (0 for none).
char32_t foldLetter(char32_t cp) {
    if (space(cp)) {
        return ' ';
    }
    if (invisible(cp) || combining(cp)) {
        return 0;
    }
    cp = plainForm(cp);
    // Accents go first, so that the letter tables need only bare forms: U+0389 becomes U+0397 here
    // and h in the next step.
    if (const char32_t* base = lookUp(kUnaccented, cp)) {
        cp = *base;
    }
    // Must come before lower(): the capital U+0397 looks like H, its small form U+03B7 like n.
    if (const char* latin = lookUp(kGreekCapitals, cp)) {
        return static_cast<char32_t>(*latin);
    }
    // These letters get base and lower case in one step; those marked with a dot go on to lower().
    if (cp >= 0xC0 && cp <= 0x17F) {
        const char base = cp < 0x100 ? kLatin1[cp - 0xC0] : kLatinA[cp - 0x100];
        if (base != '.') {
            return static_cast<char32_t>(base);
        }
    }
    cp = lower(cp);
    // Looked up after lower(), as the table holds small forms: U+0410 becomes U+0430 and then a.
    if (const char* latin = lookUp(kLookalikes, cp)) {
        return static_cast<char32_t>(*latin);
    }
    return cp;
}

// The kana a voiced (U+3099) or semi-voiced (U+309A) mark makes of the one
// before it, or 0 when it makes none.
char32_t voicedKana(char32_t kana, char32_t mark) {
    const bool katakana = kana >= 0x30A1 && kana <= 0x30FE;
    const char32_t h = katakana ? kana - 0x60 : kana;                          // as hiragana
    // This row has a plain, a voiced and a semi-voiced form of each kana, hence the step of 3:
    // U+306F takes +1 for U+3070 and +2 for U+3071.
    const bool halfRow = h >= 0x306F && h <= 0x307B && (h - 0x306F) % 3 == 0;  // は ひ ふ へ ほ
    if (mark == 0x309A) {
        return halfRow ? kana + 2 : 0;
    }
    // Here the voiced kana directly follows the plain one. Up to U+3061 the plain ones are odd, as
    // U+304B before U+304C; the small kana at U+3063 shifts the next three to even numbers.
    if ((h >= 0x304B && h <= 0x3061 && h % 2 == 1) || h == 0x3064 || h == 0x3066 || h == 0x3068 || halfRow ||
        kana == 0x309D || kana == 0x30FD) {
        return kana + 1;
    }
    const std::pair<char32_t, char32_t> irregular[] = {{0x3046, 0x3094}, {0x30A6, 0x30F4}, {0x30EF, 0x30F7},
                                                       {0x30F0, 0x30F8}, {0x30F1, 0x30F9}, {0x30F2, 0x30FA}};
    const char32_t* voiced = lookUp(irregular, kana);
    return voiced ? *voiced : 0;
}

// Kana and Hangul written as separate parts, joined as they are drawn.
std::u32string compose(const std::u32string& in) {
    constexpr char32_t kSBase = 0xAC00, kLBase = 0x1100, kVBase = 0x1161, kTBase = 0x11A7;
    constexpr char32_t kVCount = 21, kTCount = 28, kSCount = 11172;
    std::u32string out;
    for (const char32_t cp : in) {
        if (!out.empty()) {
            char32_t& last = out.back();
            if (cp == 0x3099 || cp == 0x309A) {
                // A mark that joins nothing stays in the text, and foldLetter() drops it later as
                // a combining character.
                if (const char32_t joined = voicedKana(last, cp)) {
                    last = joined;
                    continue;
                }
            }
            // A leading consonant and a vowel make one syllable: U+1112 and U+1161 give 0xAC00 +
            // (18 * 21 + 0) * 28, which is U+D558.
            if (last >= kLBase && last < kLBase + 19 && cp >= kVBase && cp < kVBase + kVCount) {
                last = kSBase + ((last - kLBase) * kVCount + (cp - kVBase)) * kTCount;
                continue;
            }
            // Only a syllable without a final consonant, at a multiple of 28, can take one: U+D558
            // with U+11AB, 4 past kTBase, becomes U+D55C. Offset 0 means no final, hence cp >
            // kTBase.
            if (last >= kSBase && last < kSBase + kSCount && (last - kSBase) % kTCount == 0 && cp > kTBase &&
                cp < kTBase + kTCount) {
                last += cp - kTBase;
                continue;
            }
        }
        out.push_back(cp);
    }
    return out;
}

// Leading, trailing and repeated spaces go.
std::u32string collapseSpaces(const std::u32string& in) {
    std::u32string out;
    for (const char32_t cp : in) {
        // Only U+0020 is looked at, so callers turn other spaces into it first. As runs are cut to
        // one here, a single pop_back clears the end.
        if (cp == ' ' && (out.empty() || out.back() == ' ')) {
            continue;
        }
        out.push_back(cp);
    }
    if (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

bool control(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

bool hexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string NameFold::key(std::string_view name) {
    std::u32string visible;
    for (char32_t cp : utf8::decode(name)) {
        if (cp >= 0xFF01 && cp <= 0xFF5E) {
            // Done first, so that the later steps see plain ASCII: U+FF21 becomes U+0041.
            cp -= 0xFEE0;  // full-width forms
        }
        // These must go before compose(), which joins only neighbours: one of them between a kana
        // and its mark would keep the two apart.
        if (!invisible(cp)) {
            visible.push_back(cp);
        }
    }
    std::u32string folded;
    for (const char32_t cp : compose(visible)) {
        if (const char32_t f = foldLetter(cp)) {
            folded.push_back(f);
        }
    }
    return utf8::encode(collapseSpaces(folded));
}

std::string NameFold::display(std::string_view name) {
    std::u32string shown;
    for (const char32_t cp : utf8::decode(name)) {
        // Control characters such as line breaks become spaces instead of vanishing, so the words
        // around them stay apart.
        if (space(cp) || control(cp)) {
            shown.push_back(' ');
        } else if (!invisible(cp)) {
            shown.push_back(cp);
        }
    }
    return utf8::encode(collapseSpaces(shown));
}

std::optional<std::string> NameFold::tag(std::string_view key) {
    constexpr std::string_view kPlayer = "player";
    if (key.substr(0, kPlayer.size()) != kPlayer) {
        return std::nullopt;
    }
    std::string_view rest = key.substr(kPlayer.size());
    // key() leaves at most one space in a row, so removing one is enough: player #ab12 and
    // player#ab12 both give AB12.
    if (!rest.empty() && rest.front() == ' ') {
        rest.remove_prefix(1);
    }
    if (rest.size() != 5 || rest.front() != '#' || !std::all_of(rest.begin() + 1, rest.end(), hexDigit)) {
        return std::nullopt;
    }
    std::string tag(rest.substr(1));
    for (char& c : tag) {
        c = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    }
    return tag;
}

bool NameFold::reserved(std::string_view key) {
    // A key such as player1 matches neither form and is not reserved.
    return key == "player" || tag(key).has_value();
}

NameFold::Verdict NameFold::check(std::string_view name) {
    const std::u32string points = utf8::decode(name);
    // Counts the code points of the name as given, so invisible characters and marks use up length
    // too.
    if (points.size() > kMaxName) {
        return Verdict::TooLong;
    }
    if (std::any_of(points.begin(), points.end(), control)) {
        return Verdict::Control;
    }
    const std::string folded = key(name);
    // A name made only of spaces, invisible characters or combining marks folds to nothing.
    if (folded.empty()) {
        return Verdict::Blank;
    }
    return reserved(folded) ? Verdict::Reserved : Verdict::Holdable;
}
