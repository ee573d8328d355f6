#pragma once

#include <cstdint>
#include <string>

// An achievement an account has unlocked, and when (microseconds, UTC).
struct Achievement {
    std::string id;
    std::int64_t unlockedAt = 0;
};
