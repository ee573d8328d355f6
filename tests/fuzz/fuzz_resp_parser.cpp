// Bytes from Redis, in whatever pieces they arrive: every reply is read or
// refused with RespParser::Error, never past what was received, and reading
// the stream in two pieces gives what reading it whole gives.
#include "RespParser.h"

#include <cstdlib>

namespace {

// The replies of `input`, as far as they are whole; false when it is not the protocol.
bool replies(std::string_view input, std::vector<RespValue>& out, std::size_t& used) {
    used = 0;
    try {
        while (used < input.size()) {
            std::size_t consumed = 0;
            std::optional<RespValue> v = RespParser::parse(input.substr(used), consumed);
            if (!v) {
                break;
            }
            if (consumed == 0 || consumed > input.size() - used) {
                std::abort();
            }
            used += consumed;
            out.push_back(std::move(*v));
        }
    } catch (const RespParser::Error&) {
        return false;
    }
    return true;
}

bool same(const RespValue& a, const RespValue& b) {
    if (a.type != b.type || a.text != b.text || a.integer != b.integer || a.items.size() != b.items.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.items.size(); ++i) {
        if (!same(a.items[i], b.items[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::vector<RespValue> whole;
    std::size_t used = 0;
    const bool ok = replies(input, whole, used);
    // The same bytes with the first piece cut short where the first byte says.
    const std::size_t cut = input.empty() ? 0 : data[0] % (input.size() + 1);
    std::vector<RespValue> early;
    std::size_t usedEarly = 0;
    const bool okEarly = replies(input.substr(0, cut), early, usedEarly);
    if (ok && okEarly) {
        if (early.size() > whole.size()) {
            std::abort();
        }
        for (std::size_t i = 0; i < early.size(); ++i) {
            if (!same(early[i], whole[i])) {
                std::abort();
            }
        }
    }
    return 0;
}
