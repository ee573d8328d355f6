#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the leaderboard needs from a save snapshot: the top-level `rank`,
// `exp` and `name2` of its JSON object. Read tolerantly: a missing or
// mistyped field stays 0 or "", and a text that is not a JSON object (the
// "Delete" marker, an empty save, anything else) is no snapshot at all.
struct SnapshotSummary {
    bool isSnapshot = false;
    std::int64_t rank = 0;
    std::int64_t exp = 0;
    std::string name;  // `name2`, the name the player chose

    static SnapshotSummary read(std::string_view text);
};
