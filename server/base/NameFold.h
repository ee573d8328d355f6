#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// A display name belongs to one account, and two names that look alike are
// one name: the folded key is what the names table keeps unique. Folding
// turns full-width forms into ASCII, drops invisible characters and accents,
// joins split-up kana and Hangul, collapses spaces, lowers the case (Latin,
// Greek, Cyrillic) and maps the Greek and Cyrillic letters that look like
// Latin ones to those. Digits stay digits.
class NameFold {
public:
    static constexpr std::size_t kMaxName = 32;  // characters

    // The folded key of well-formed UTF-8 text ("" for a name of spaces and
    // invisible characters only).
    static std::string key(std::string_view name);
    // The name as an account holds it: the text as given without invisible
    // characters, leading, trailing and repeated spaces.
    static std::string display(std::string_view name);
    // True for a key of the nameless tag's pattern: "player", or "player"
    // with an optional space, "#" and four hexadecimal digits.
    static bool reserved(std::string_view key);
    // The tag a key names ("1A2B" for "player #1a2b"), or nothing.
    static std::optional<std::string> tag(std::string_view key);
    enum class Verdict { Holdable, TooLong, Control, Blank, Reserved };
    // Whether an account may hold `name` (well-formed UTF-8).
    static Verdict check(std::string_view name);
};
