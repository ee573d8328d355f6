#pragma once

#include "AccountState.h"
#include "HeldName.h"
#include "SnapshotWrite.h"
#include "StoreError.h"
#include "StoredCode.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One write transaction of a store. Nothing is kept unless commit() returns;
// a transaction dropped without it is rolled back. Every call throws
// StoreError when the store fails.
class StoreTransaction {
public:
    virtual ~StoreTransaction() = default;

    // The accounts the calls after this one will lock, in the order they lock
    // them (Ids may repeat): a store that pays a round trip per call may lock
    // them all at once. Nothing to do by default.
    virtual void expectAccounts(const std::vector<std::string_view>& ids) { (void)ids; }
    // The account, locked until the end of the transaction, or nothing when
    // the Id is not registered.
    virtual std::optional<AccountState> lockAccount(const std::string& id) = 0;
    // Registers the Id; false when it exists already (another server may
    // have registered it since lockAccount looked).
    virtual bool createAccount(const std::string& id, const std::string& keyHash, std::int64_t now) = 0;
    virtual void storeSnapshot(const SnapshotWrite& write) = 0;
    virtual bool hasAchievement(const std::string& id, const std::string& achievement) = 0;
    virtual std::int64_t achievementCount(const std::string& id) = 0;
    virtual void addAchievement(const std::string& id, const std::string& achievement, std::int64_t now) = 0;
    // What the account keeps, in bytes: its snapshot with LastSeen and
    // Coins, and the names of its achievements.
    virtual std::int64_t snapshotBytes(const std::string& id) = 0;
    virtual std::int64_t achievementBytes(const std::string& id) = 0;
    // The key hash of an Id without locking its row (nothing when not registered).
    virtual std::optional<std::string> keyHashOf(const std::string& id) = 0;
    // Binds the account to another key.
    virtual void rebindKey(const std::string& id, const std::string& keyHash) = 0;

    // The name an account holds, and the holder of a folded key.
    virtual std::optional<HeldName> heldName(const std::string& account) = 0;
    virtual std::optional<HeldName> nameHolder(const std::string& folded) = 0;
    // Adds the name unless some account holds its folded key; true when added.
    virtual bool insertName(const HeldName& name, std::int64_t now) = 0;
    // Shows the name the account holds under that key as `name.name`.
    virtual void renameHeld(const HeldName& name) = 0;
    // Releases the names of the account other than `keep` (a folded key;
    // "" releases all); returns how many it released.
    virtual std::int64_t releaseNames(const std::string& account, const std::string& keep) = 0;
    // The Id and the snapshot's chosen name of every account whose last
    // snapshot chose one, earliest account first.
    virtual std::vector<std::pair<std::string, std::string>> chosenNames() = 0;

    // The account's transfer code, locked until the end of the transaction.
    virtual std::optional<StoredCode> transferCode(const std::string& account) = 0;
    // Gives the account a new unspent code in place of any earlier one.
    virtual void storeTransferCode(const std::string& account, const std::string& hash,
                                   std::int64_t expiresAt) = 0;
    virtual void spendTransferCode(const std::string& account) = 0;
    // The account's opening history, in place of the one stored before.
    virtual void storeHistory(const std::string& account, const std::string& record, std::int64_t now) = 0;
    // The health check's write: stamps the one row of the table `health`.
    virtual void recordProbe(std::int64_t now) = 0;
    // Returns once the transaction is durable on disk.
    virtual void commit() = 0;
};
