#pragma once

#include "AccountRecord.h"
#include "StoreTransaction.h"
#include "WriteOp.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The rules every store follows for the accounts: a key binds to an Id the
// first time the Id is used, and afterwards only that key reads or writes it.
class AccountRules {
public:
    static constexpr std::int64_t kMaxAchievements = 200;
    // What a caller may name an account with, whether it saves or chats.
    static constexpr std::size_t kMaxIdBytes = 128;
    static constexpr std::size_t kMinKeyBytes = 16;
    static constexpr std::size_t kMaxKeyBytes = 256;

    enum class Access { Unknown, Granted, Refused };
    // May the holder of `keyHash` use the account whose stored hash is `stored`?
    static Access check(const std::optional<std::string>& stored, const std::string& keyHash);
    // The same for an account as a fetch reads it (nothing for an unknown Id).
    static Access check(const std::optional<AccountRecord>& account, const std::string& keyHash);

    // Applies one write inside a transaction. `now` orders the accounts that
    // reach the same rank: whoever got there first stands higher.
    static WriteResult apply(StoreTransaction& tx, const WriteOp& op, std::int64_t now);
};
