/*
 * Derives a player's tag from a hash of the account Id, so one account gets the same tag on each
 * call.
 */
#include "PlayerTag.h"

#include "KeyHash.h"

std::string PlayerTag::of(const std::string& accountId) {
    std::string tag = KeyHash::of("casesim player tag:" + accountId).substr(0, 4);
    for (char& c : tag) {
        if (c >= 'a' && c <= 'f') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return tag;
}

std::string PlayerTag::name(const std::string& accountId) {
    return "Player #" + of(accountId);
}
