#pragma once

#include "Promotion.h"

#include <string>
#include <vector>

// data/backend.json: the promotions a new database starts with, and, when
// the file says so, the build number the game compares with its own.
//   {"promotions": [{"slot": "4", "code": "..."}, ...]}
// Without "build" the version check answers this server's own build (made
// from the project version, GameVersion.h): the game of the same release is
// current. A "build" in the file wins, for a server that must call another
// build current.
struct BackendData {
    std::string build;
    std::vector<Promotion> promotions;

    static constexpr const char* kFileName = "backend.json";
    // Reads DIR/backend.json; throws std::runtime_error with the reason.
    static BackendData load(const std::string& dir);
};
