#pragma once

#include "HttpProbe.h"

#include <string>

// The endpoints as the game calls them, for the tests.
class VaultCalls {
public:
    explicit VaultCalls(unsigned short port) : http_(port) {}

    HttpAnswer registerKey(const std::string& id, const std::string& key);
    HttpAnswer fetch(const std::string& id, const std::string& key);
    HttpAnswer save(const std::string& id, const std::string& key, const std::string& snapshot,
                    const std::string& coins = "0", const std::string& lastSeen = "");
    HttpAnswer remove(const std::string& id, const std::string& key);
    HttpAnswer unlock(const std::string& id, const std::string& key, const std::string& achievement);
    HttpAnswer achievements(const std::string& id, const std::string& key);
    HttpAnswer leaderboard(const std::string& id, const std::string& key);
    HttpAnswer promotion(const std::string& slot);
    HttpAnswer name(const std::string& id, const std::string& key, const std::string& name);
    HttpAnswer nameCheck(const std::string& id, const std::string& key, const std::string& name);
    HttpAnswer transfer(const std::string& id, const std::string& key);
    // A claim by the device `id` with its `key`; `from` (when given) is sent
    // as X-Forwarded-For.
    HttpAnswer claim(const std::string& code, const std::string& id, const std::string& key,
                     const std::string& from = "");
    HttpProbe& http() { return http_; }

    // A snapshot as the game writes it, with `items` inventory entries.
    static std::string snapshot(int rank, int exp, const std::string& name, int items = 0);
    // A device key: 32 characters made from `seed`.
    static std::string key(const std::string& seed);

private:
    HttpProbe http_;
};
