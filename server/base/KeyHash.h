#pragma once

#include <string>
#include <string_view>

// The device key is a secret: the store keeps only its SHA-256, as 64
// lower-case hexadecimal characters, and compares hashes in constant time.
class KeyHash {
public:
    static std::string of(std::string_view key);
    static bool equal(std::string_view a, std::string_view b);
};
