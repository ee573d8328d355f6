#pragma once

#include <string>

// A player who holds no name is shown as "Player #TAG": four hexadecimal
// digits of a hash of the account Id, which tell players apart without
// giving away any part of the Id.
class PlayerTag {
public:
    // TAG: the first four hexadecimal digits, in upper case, of
    // SHA-256("casesim player tag:" + accountId).
    static std::string of(const std::string& accountId);
    // "Player #TAG".
    static std::string name(const std::string& accountId);
};
