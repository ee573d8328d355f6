#pragma once

#include <cstdint>
#include <string>

// What a write needs to know about an account it touches (the row is locked
// for the rest of the transaction).
struct AccountState {
    std::string keyHash;
    std::int64_t rank = 0;
    std::int64_t exp = 0;
    bool listed = false;  // holds a snapshot the leaderboard shows
    std::int64_t rankedAt = 0;
};
