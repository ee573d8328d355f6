/*
 * Makes, parses and hashes transfer codes. Dashes belong only to the shown form, so a generate()
 * result must pass through normalise() before hash(), or it will not match what a player types.
 */
#include "TransferCode.h"

#include "KeyHash.h"

#include <openssl/rand.h>

#include <cstring>
#include <stdexcept>

std::string TransferCode::generate() {
    const std::size_t letters = std::strlen(kAlphabet);
    // 248 is the largest multiple of the alphabet's 31 letters below 256:
    // bytes above it are drawn again, so every letter is equally likely.
    const unsigned limit = 256 - 256 % letters;
    std::string code;
    // Twelve letters and two dashes; another 32 bytes are drawn if too many were rejected.
    while (code.size() < kLength + 2) {
        unsigned char bytes[32];
        if (RAND_bytes(bytes, sizeof bytes) != 1) {
            throw std::runtime_error("the random source failed");
        }
        for (const unsigned char b : bytes) {
            if (code.size() == kLength + 2) {
                break;
            }
            if (b >= limit) {
                continue;
            }
            // Size 9 is four letters, a dash and four more.
            if (code.size() == 4 || code.size() == 9) {
                code.push_back('-');
            }
            code.push_back(kAlphabet[b % letters]);
        }
    }
    return code;
}

std::optional<std::string> TransferCode::normalise(std::string_view typed) {
    std::string code;
    for (const char raw : typed) {
        if (raw == ' ' || raw == '-') {
            continue;
        }
        const char c = raw >= 'a' && raw <= 'z' ? static_cast<char>(raw - 'a' + 'A') : raw;
        // strchr also finds the terminating NUL, so that is refused first; a thirteenth letter
        // fails here too.
        if (c == '\0' || std::strchr(kAlphabet, c) == nullptr || code.size() == kLength) {
            return std::nullopt;
        }
        code.push_back(c);
    }
    if (code.size() != kLength) {
        return std::nullopt;
    }
    return code;
}

std::string TransferCode::hash(const std::string& normalised) {
    // The prefix is part of the stored hash: changing it would invalidate the codes already
    // issued.
    return KeyHash::of("casesim transfer code:" + normalised);
}
