#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// An application/x-www-form-urlencoded body: name=value pairs joined by "&",
// "+" for a space, "%XX" for any byte. Every name and value must decode to
// UTF-8 text without NUL characters, and a name may appear only once.
class FormFields {
public:
    static constexpr std::size_t kMaxFields = 64;

    // The fields of `body`, or nothing with a reason in `error`.
    static std::optional<FormFields> parse(std::string_view body, std::string& error);

    // The fields as a form body, "%XX" for every byte but A-Z a-z 0-9 - _ . ~
    // (what parse() reads back to the same fields).
    static std::string encode(const std::vector<std::pair<std::string, std::string>>& fields);

    // The value of a field, or nullptr when the body does not carry it.
    const std::string* find(std::string_view name) const;
    std::size_t size() const { return fields_.size(); }

private:
    std::vector<std::pair<std::string, std::string>> fields_;
};
