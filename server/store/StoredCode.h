#pragma once

#include <cstdint>
#include <string>

// An account's transfer code as the store keeps it: only its hash.
struct StoredCode {
    std::string hash;
    std::int64_t expiresAt = 0;  // microseconds, UTC
    bool spent = false;
};
