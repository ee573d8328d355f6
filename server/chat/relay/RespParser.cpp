/*
 * Reads Redis replies from a buffer that may end anywhere and writes commands in the same
 * protocol. An incomplete reply gives nothing and leaves the caller's position alone, so the
 * caller keeps its bytes and parses again from the start once more arrive. Bytes that cannot
 * become a valid reply throw Error instead, as waiting would not help.
 */
#include "RespParser.h"

#include <charconv>

namespace {

// The line starting at pos (without its CRLF), moving pos past it.
std::optional<std::string_view> line(std::string_view input, std::size_t& pos) {
    // A lone "\r" at the end of the input is no line end yet; pos stays put until the "\n" is
    // there too.
    const std::size_t end = input.find("\r\n", pos);
    if (end == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view text = input.substr(pos, end - pos);
    pos = end + 2;
    return text;
}

// The whole text must be one number: a minus sign is accepted, as in "$-1", while empty text,
// trailing characters and values beyond 64 bits throw.
std::int64_t number(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw RespParser::Error("bad number in a Redis reply");
    }
    return value;
}

}  // namespace

std::optional<RespValue> RespParser::parse(std::string_view input, std::size_t& consumed) {
    std::size_t pos = 0;
    std::optional<RespValue> value = parseAt(input, pos, 0);
    if (value) {
        consumed = pos;
    }
    return value;
}

// Works on its own copy of the position, `at`, and sets pos only once the value is complete. depth
// bounds the recursion for arrays within arrays.
std::optional<RespValue> RespParser::parseAt(std::string_view input, std::size_t& pos, int depth) {
    if (depth > kMaxDepth) {
        throw Error("Redis reply nested too deep");
    }
    if (pos >= input.size()) {
        return std::nullopt;
    }
    const char kind = input[pos];
    std::size_t at = pos + 1;
    const std::optional<std::string_view> head = line(input, at);
    if (!head) {
        return std::nullopt;
    }
    RespValue v;
    switch (kind) {
        case '+':
            v.type = RespValue::Type::Simple;
            v.text = std::string(*head);
            break;
        case '-':
            v.type = RespValue::Type::Error;
            v.text = std::string(*head);
            break;
        case ':':
            v.type = RespValue::Type::Integer;
            v.integer = number(*head);
            break;
        case '$': {
            const std::int64_t size = number(*head);
            if (size < 0) {
                v.type = RespValue::Type::Null;
                break;
            }
            // Checked before waiting for the data, so a huge announced size fails at once and does
            // not let the caller's buffer grow.
            if (static_cast<std::uint64_t>(size) > kMaxBulk) {
                throw Error("Redis reply too large");
            }
            const auto n = static_cast<std::size_t>(size);
            // For "$3\r\nabc\r\n" the text starts at 4, so 4 + 3 + 2 = 9 bytes are needed. The
            // text is taken by length and may itself contain "\r\n".
            if (input.size() < at + n + 2) {
                return std::nullopt;
            }
            if (input.substr(at + n, 2) != "\r\n") {
                throw Error("bad bulk string in a Redis reply");
            }
            v.type = RespValue::Type::Bulk;
            v.text = std::string(input.substr(at, n));
            at += n + 2;
            break;
        }
        case '*': {
            const std::int64_t count = number(*head);
            if (count < 0) {
                v.type = RespValue::Type::Null;
                break;
            }
            if (static_cast<std::uint64_t>(count) > kMaxItems) {
                throw Error("Redis reply too large");
            }
            v.type = RespValue::Type::Array;
            for (std::int64_t i = 0; i < count; ++i) {
                // An item cut short drops the items read so far: "*2\r\n+a\r\n" gives nothing, and
                // all 8 bytes are read again later.
                std::optional<RespValue> item = parseAt(input, at, depth + 1);
                if (!item) {
                    return std::nullopt;
                }
                v.items.push_back(std::move(*item));
            }
            break;
        }
        default:
            throw Error("unknown Redis reply type");
    }
    pos = at;
    return v;
}

// {"PING"} becomes "*1\r\n$4\r\nPING\r\n". Lengths count bytes, not characters, so arguments may
// hold spaces, line ends or UTF-8 without escaping.
std::string RespParser::command(const std::vector<std::string>& args) {
    std::string out = "*";
    out += std::to_string(args.size());
    out += "\r\n";
    for (const std::string& a : args) {
        out += '$';
        out += std::to_string(a.size());
        out += "\r\n";
        out += a;
        out += "\r\n";
    }
    return out;
}
