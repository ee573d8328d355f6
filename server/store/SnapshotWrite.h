#pragma once

#include <cstdint>
#include <string>

// A snapshot being stored with the leaderboard fields taken from it.
struct SnapshotWrite {
    std::string id;
    std::string snapshot;
    std::string lastSeen;
    std::string coins;
    std::int64_t rank = 0;
    std::int64_t exp = 0;
    std::string name;
    bool listed = false;
    std::int64_t rankedAt = 0;  // when the account reached this rank and experience
    std::int64_t savedAt = 0;
};
