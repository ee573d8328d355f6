#pragma once

#include <string>

// A promotion slot and its current code.
struct Promotion {
    std::string slot;
    std::string code;
};
