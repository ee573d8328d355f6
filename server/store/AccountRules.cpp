#include "AccountRules.h"

#include "KeyHash.h"
#include "NameFold.h"
#include "TransferCode.h"
#include "Utf8.h"

#include <boost/beast/core/string.hpp>
#include <chrono>

namespace {

// Makes the account the holder of `wanted` unless another account holds
// its key; the name it held before is released.
WriteOutcome holdName(StoreTransaction& tx, const HeldName& wanted, std::int64_t now) {
    // The second round is for a key that was released between the two looks.
    for (int round = 0; round < 2; ++round) {
        if (tx.insertName(wanted, now)) {
            tx.releaseNames(wanted.account, wanted.folded);
            return {WriteResult::Named, wanted.name};
        }
        const std::optional<HeldName> holder = tx.nameHolder(wanted.folded);
        if (holder) {
            if (holder->account != wanted.account) {
                return {WriteResult::Taken, std::nullopt};
            }
            if (holder->name == wanted.name) {
                return {WriteResult::Named, std::nullopt};
            }
            tx.renameHeld(wanted);  // the same name written another way
            return {WriteResult::Named, wanted.name};
        }
    }
    return {WriteResult::Taken, std::nullopt};
}

// The name a snapshot asks for, when an account may hold it.
std::optional<HeldName> chosenName(const std::string& account, const std::string& name2) {
    const std::string asked = AccountRules::snapshotName(name2);
    if (NameFold::check(asked) != NameFold::Verdict::Holdable) {
        return std::nullopt;
    }
    // Older games wrote the device's own identifier into name2 when the player
    // confirmed the name field unchanged: holding it would show that id to
    // everyone (the account Id is its upper-case form).
    if (boost::beast::iequals(asked, account)) {
        return std::nullopt;
    }
    return HeldName{account, NameFold::display(asked), NameFold::key(asked)};
}

// A transfer code moves the account it was issued to onto the key of the
// device that claims it.
WriteOutcome claim(StoreTransaction& tx, const WriteOp& op, std::int64_t now) {
    // The claiming device's own Id, when it is another registered account,
    // must come with its key.
    if (op.device != op.id) {
        const std::optional<std::string> deviceKey = tx.keyHashOf(op.device);
        if (deviceKey && !KeyHash::equal(*deviceKey, op.keyHash)) {
            return {WriteResult::Mismatch, std::nullopt};
        }
    }
    const std::optional<StoredCode> code = tx.transferCode(op.id);
    if (!code || !KeyHash::equal(code->hash, op.codeHash)) {
        return {WriteResult::UnknownCode, std::nullopt};
    }
    if (code->spent) {
        // The device the code moved the account to may ask again when its
        // reply was lost on the way: it is told the same, and nothing moves.
        // To anyone else a spent code is no code.
        const std::optional<std::string> bound = tx.keyHashOf(op.id);
        if (bound && KeyHash::equal(*bound, op.keyHash)) {
            return {WriteResult::Moved, std::nullopt};
        }
        return {WriteResult::UnknownCode, std::nullopt};
    }
    if (now > code->expiresAt) {
        return {WriteResult::CodeExpired, std::nullopt};
    }
    tx.rebindKey(op.id, op.keyHash);
    tx.spendTransferCode(op.id);
    return {WriteResult::Moved, std::nullopt};
}

}  // namespace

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

WriteOutcome AccountRules::apply(StoreTransaction& tx, const WriteOp& op, std::int64_t now) {
    if (op.kind == WriteOp::Kind::Probe) {
        tx.recordProbe(now);
        return {WriteResult::Probed, std::nullopt};
    }
    std::optional<AccountState> account = tx.lockAccount(op.id);
    // Only a save, a register, an achievement and a history register an unknown Id.
    const bool registers = op.kind == WriteOp::Kind::Register || op.kind == WriteOp::Kind::Save ||
                           op.kind == WriteOp::Kind::Unlock || op.kind == WriteOp::Kind::History;
    if (!account && !registers) {
        return {op.kind == WriteOp::Kind::ClaimCode ? WriteResult::UnknownCode : WriteResult::NoAccount,
                std::nullopt};
    }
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
    if (op.kind == WriteOp::Kind::ClaimCode) {
        return claim(tx, op, now);  // the code stands for the account's key
    }
    if (!KeyHash::equal(account->keyHash, op.keyHash)) {
        return {WriteResult::Mismatch, std::nullopt};
    }
    switch (op.kind) {
        case WriteOp::Kind::Register:
            // An account that holds no progress yet (registered by a game that
            // never got to save, or deleted) is a new player's still: a game
            // that signs in to it may start from nothing without losing anything.
            return {created || !account->listed ? WriteResult::Registered : WriteResult::Exists, std::nullopt};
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
            WriteOutcome saved{WriteResult::Saved, std::nullopt};
            // The snapshot is stored whatever its name; the name is the
            // account's when nobody else holds it (older games name a
            // player through their saves only).
            if (!op.summary.isSnapshot || op.summary.name.empty()) {
                return saved;
            }
            const std::optional<HeldName> wanted = chosenName(op.id, op.summary.name);
            if (!wanted) {
                return saved;
            }
            const std::optional<HeldName> held = tx.heldName(op.id);
            if (!held || held->folded != wanted->folded || held->name != wanted->name) {
                saved.heldName = holdName(tx, *wanted, now).heldName;
            }
            return saved;
        }
        case WriteOp::Kind::Unlock:
            if (tx.hasAchievement(op.id, op.achievement)) {
                return {WriteResult::Unlocked, std::nullopt};  // the first unlock time stays
            }
            if (tx.achievementCount(op.id) >= kMaxAchievements) {
                return {WriteResult::TooMany, std::nullopt};
            }
            tx.addAchievement(op.id, op.achievement, now);
            return {WriteResult::Unlocked, std::nullopt};
        case WriteOp::Kind::IssueCode:
            tx.storeTransferCode(
                op.id, op.codeHash,
                now + std::chrono::duration_cast<std::chrono::microseconds>(TransferCode::kValidFor).count());
            return {WriteResult::Issued, std::nullopt};
        case WriteOp::Kind::Name:
            if (op.folded.empty()) {
                const bool released = tx.releaseNames(op.id, "") > 0;
                return {WriteResult::Named, released ? std::optional<std::string>("") : std::nullopt};
            }
            return holdName(tx, HeldName{op.id, op.name, op.folded}, now);
        case WriteOp::Kind::History:
            tx.storeHistory(op.id, op.history, now);
            return {WriteResult::Saved, std::nullopt};
        case WriteOp::Kind::ClaimCode:
        case WriteOp::Kind::Probe:
            break;
    }
    return {WriteResult::Failed, std::nullopt};
}

std::string AccountRules::snapshotName(const std::string& name2) {
    std::string name(utf8::prefix(name2, NameFold::kMaxName));
    for (char& c : name) {
        if (utf8::isControl(c)) {
            c = ' ';
        }
    }
    return name;
}

std::size_t AccountRules::backfillNames(StoreTransaction& tx, std::int64_t now) {
    std::size_t held = 0;
    for (const auto& [id, name2] : tx.chosenNames()) {
        const std::optional<HeldName> wanted = chosenName(id, name2);
        if (wanted && tx.insertName(*wanted, now)) {
            ++held;
        }
    }
    return held;
}
