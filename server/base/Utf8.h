#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text rules shared by the form fields, the chat frames and the leaderboard:
// every text the server stores or relays is well-formed UTF-8.
namespace utf8 {

// True when `text` is well-formed UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF) and holds no NUL character.
bool valid(std::string_view text);

// Number of code points of well-formed UTF-8 text.
std::size_t length(std::string_view text);

// The first `count` code points of well-formed UTF-8 text.
std::string_view prefix(std::string_view text, std::size_t count);

// True for a control character (below U+0020, or DEL); no byte of a longer
// sequence is one.
inline bool isControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7F;
}

// True when the text holds a control character.
bool hasControl(std::string_view text);

// The code points of well-formed UTF-8 text, and back.
std::u32string decode(std::string_view text);
std::string encode(std::u32string_view points);

}  // namespace utf8
