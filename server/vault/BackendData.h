#pragma once

#include "Promotion.h"

#include <string>
#include <vector>

// data/backend.json: the build number the game compares with its own, and
// the promotions a new database starts with.
//   {"build": "121", "promotions": [{"slot": "4", "code": "..."}, ...]}
struct BackendData {
    std::string build;
    std::vector<Promotion> promotions;

    static constexpr const char* kFileName = "backend.json";
    // Reads DIR/backend.json; throws std::runtime_error with the reason.
    static BackendData load(const std::string& dir);
};
