#pragma once

#include <string>

// A display name an account holds: as shown, and its folded key (see
// NameFold), which no other account may hold at the same time.
struct HeldName {
    std::string account;
    std::string name;
    std::string folded;
};
