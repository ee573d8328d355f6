/*
 * Converts between form bodies and lists of name and value pairs. parse() cuts the body at each
 * "&", splits a piece at its first "=", and decodes both halves before it checks them, so an
 * escaped "&" or "=" stays part of the text. It stops at the first fault with a reason. encode()
 * does the reverse with its own escaping.
 */
#include "FormFields.h"

#include "Utf8.h"

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

bool decode(std::string_view in, std::string& out) {
    // Written through a pointer into room for the whole input (the decoded
    // text is never longer): a snapshot is most of a save's body, and this
    // runs over every byte of it.
    out.resize(in.size());
    char* o = out.data();
    const char* p = in.data();
    const char* const end = p + in.size();
    while (p < end) {
        const char c = *p;
        if (c == '+') {
            *o++ = ' ';
            ++p;
        } else if (c == '%') {
            // An escape needs three characters: a body ending in "%4" has two left and is refused
            // before p[2] would be read past the end. "%41" gives 4 * 16 + 1 = 65, an "A".
            if (end - p < 3) {
                return false;
            }
            const int hi = hexValue(p[1]);
            const int lo = hexValue(p[2]);
            if (hi < 0 || lo < 0) {
                return false;
            }
            *o++ = static_cast<char>(hi * 16 + lo);
            p += 3;
        } else {
            *o++ = c;
            ++p;
        }
    }
    // Cuts off the unused room: "a%20b" takes 5 bytes in and leaves 3.
    out.resize(static_cast<std::size_t>(o - out.data()));
    return true;
}

}  // namespace

std::optional<FormFields> FormFields::parse(std::string_view body, std::string& error) {
    FormFields form;
    std::size_t start = 0;
    // Runs with start equal to the size as well, where substr() still gives an empty piece. For
    // "a=1" the end is 3 and start becomes 4, which ends the loop; an empty body gives a form
    // without fields.
    while (start <= body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string_view::npos) {
            end = body.size();
        }
        const std::string_view pair = body.substr(start, end - start);
        start = end + 1;
        if (pair.empty()) {
            continue;  // "a=1&&b=2" and a trailing "&" carry no field
        }
        // A piece without "=" is a name with an empty value, since substr(0, npos) takes all of
        // it.
        const std::size_t eq = pair.find('=');
        std::string name;
        std::string value;
        if (!decode(pair.substr(0, eq), name) ||
            (eq != std::string_view::npos && !decode(pair.substr(eq + 1), value))) {
            error = "malformed form body (a bad %-escape)";
            return std::nullopt;
        }
        // The name is checked before the value because the later messages quote it.
        if (!utf8::valid(name)) {
            error = "malformed form body (a field name is not UTF-8 text)";
            return std::nullopt;
        }
        if (!utf8::valid(value)) {
            error = "field " + name + " is not UTF-8 text";
            return std::nullopt;
        }
        // A linear search for each field, which stays cheap because kMaxFields bounds the list.
        if (form.find(name) != nullptr) {
            error = "field " + name + " is given twice";
            return std::nullopt;
        }
        if (form.fields_.size() == kMaxFields) {
            error = "too many fields";
            return std::nullopt;
        }
        form.fields_.emplace_back(std::move(name), std::move(value));
    }
    return form;
}

const std::string* FormFields::find(std::string_view name) const {
    for (const auto& [n, v] : fields_) {
        if (n == name) {
            return &v;
        }
    }
    return nullptr;
}

std::string FormFields::encode(const std::vector<std::pair<std::string, std::string>>& fields) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    const auto append = [&](const std::string& text) {
        for (const char c : text) {
            // Unsigned, so that bytes from 128 up give an index of 0 to 15 below: 0xC3 becomes
            // "%C3".
            const auto u = static_cast<unsigned char>(c);
            if ((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || c == '-' ||
                c == '_' || c == '.' || c == '~') {
                out += c;
            } else {
                out += '%';
                out += kHex[u >> 4];
                out += kHex[u & 15];
            }
        }
    };
    for (const auto& [name, value] : fields) {
        if (!out.empty()) {
            out += '&';
        }
        append(name);
        out += '=';
        append(value);
    }
    return out;
}
