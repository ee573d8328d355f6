#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The one-time code that moves an account to another device: twelve
// characters from an alphabet without look-alike letters and digits, shown
// in three groups of four (K7QF-3MZD-9TXA), about 58 bits. The store keeps
// only its hash.
class TransferCode {
public:
    static constexpr const char* kAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    static constexpr std::size_t kLength = 12;
    static constexpr std::chrono::minutes kValidFor{15};

    // A fresh code from the system's cryptographic random source, grouped.
    static std::string generate();
    // The twelve characters of a code as a player typed it (any letter case,
    // spaces and dashes anywhere), or nothing when it cannot be a code.
    static std::optional<std::string> normalise(std::string_view typed);
    // The hash the store keeps of a normalised code.
    static std::string hash(const std::string& normalised);
};
