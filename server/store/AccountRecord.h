#pragma once

#include <string>

// What a fetch reads of an account.
struct AccountRecord {
    std::string keyHash;
    std::string snapshot;
};
