#pragma once

#include "RespValue.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Reads Redis replies from the bytes received so far, and writes commands.
class RespParser {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr std::size_t kMaxBulk = 64u << 20;
    static constexpr std::size_t kMaxItems = 1u << 20;
    static constexpr int kMaxDepth = 8;

    // The first complete reply in `input`, with the bytes it took in
    // `consumed`; nothing while the reply is incomplete. Throws Error on bytes
    // that are not the protocol.
    static std::optional<RespValue> parse(std::string_view input, std::size_t& consumed);

    // A command as an array of bulk strings.
    static std::string command(const std::vector<std::string>& args);

private:
    static std::optional<RespValue> parseAt(std::string_view input, std::size_t& pos, int depth);
};
