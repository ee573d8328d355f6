#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The leaderboard as a caller sees it: the best accounts and its own row.
struct Board {
    struct Row {
        std::int64_t position = 0;
        std::string id;
        std::string name;  // the name the account holds, "" when none
        std::int64_t rank = 0;
    };
    std::vector<Row> top;
    std::optional<Row> self;  // the caller's own row, when listed
};
