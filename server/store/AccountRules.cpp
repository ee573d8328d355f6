#include "AccountRules.h"

#include "KeyHash.h"

AccountRules::Access AccountRules::check(const std::optional<std::string>& stored,
                                         const std::string& keyHash) {
    if (!stored) {
        return Access::Unknown;
    }
    return KeyHash::equal(*stored, keyHash) ? Access::Granted : Access::Refused;
}

AccountRules::Access AccountRules::check(const std::optional<AccountRecord>& account,
                                         const std::string& keyHash) {
    if (!account) {
        return Access::Unknown;
    }
    return KeyHash::equal(account->keyHash, keyHash) ? Access::Granted : Access::Refused;
}

WriteResult AccountRules::apply(StoreTransaction& tx, const WriteOp& op, std::int64_t now) {
    std::optional<AccountState> account = tx.lockAccount(op.id);
    bool created = false;
    if (!account) {
        if (tx.createAccount(op.id, op.keyHash, now)) {
            created = true;
            account = AccountState{op.keyHash};
        } else {
            account = tx.lockAccount(op.id);  // another server registered it meanwhile
            if (!account) {
                throw StoreError("the account " + op.id + " vanished while being registered");
            }
        }
    }
    if (!KeyHash::equal(account->keyHash, op.keyHash)) {
        return WriteResult::Mismatch;
    }
    switch (op.kind) {
        case WriteOp::Kind::Register:
            return created ? WriteResult::Registered : WriteResult::Exists;
        case WriteOp::Kind::Save: {
            SnapshotWrite w;
            w.id = op.id;
            w.snapshot = op.snapshot;
            w.lastSeen = op.lastSeen;
            w.coins = op.coins;
            w.listed = op.summary.isSnapshot;
            w.rank = w.listed ? op.summary.rank : account->rank;
            w.exp = w.listed ? op.summary.exp : account->exp;
            w.name = op.summary.name;
            const bool moved = !account->listed || w.rank != account->rank || w.exp != account->exp;
            w.rankedAt = moved ? now : account->rankedAt;
            w.savedAt = now;
            tx.storeSnapshot(w);
            return WriteResult::Saved;
        }
        case WriteOp::Kind::Unlock:
            if (tx.hasAchievement(op.id, op.achievement)) {
                return WriteResult::Unlocked;  // the first unlock time stays
            }
            if (tx.achievementCount(op.id) >= kMaxAchievements) {
                return WriteResult::TooMany;
            }
            tx.addAchievement(op.id, op.achievement, now);
            return WriteResult::Unlocked;
    }
    return WriteResult::Failed;
}
