#pragma once

#include "AccountRecord.h"
#include "StoreTransaction.h"
#include "WriteOp.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The rules every store follows for the accounts: a key binds to an Id the
// first time the Id is used, and afterwards only that key reads or writes it
// (until a transfer code moves the account to another key). A display name
// is held by one account at a time.
class AccountRules {
public:
    static constexpr std::int64_t kMaxAchievements = 200;
    static constexpr std::size_t kMaxAchievementIdBytes = 64;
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
    static WriteOutcome apply(StoreTransaction& tx, const WriteOp& op, std::int64_t now);
    // The bytes a save keeps of its own: the snapshot, LastSeen and Coins.
    static std::size_t ownBytes(const WriteOp& op) {
        return op.snapshot.size() + op.lastSeen.size() + op.coins.size();
    }

private:
    // The write of a caller whose key the account takes.
    static WriteOutcome applyGranted(StoreTransaction& tx, const WriteOp& op, const AccountState& account,
                                     bool created, std::int64_t now);

public:
    // The name a snapshot's `name2` asks for, as the leaderboard always
    // showed it: control characters as spaces, at most 32 characters.
    static std::string snapshotName(const std::string& name2);
    // Gives every account that holds no name the name its last snapshot
    // chose, when no other account holds it; earliest account first.
    // Returns how many names it gave.
    static std::size_t backfillNames(StoreTransaction& tx, std::int64_t now);
};
