#pragma once

#include "AccountState.h"
#include "SnapshotWrite.h"
#include "StoreError.h"

#include <cstdint>
#include <optional>
#include <string>

// One write transaction of a store. Nothing is kept unless commit() returns;
// a transaction dropped without it is rolled back. Every call throws
// StoreError when the store fails.
class StoreTransaction {
public:
    virtual ~StoreTransaction() = default;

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
    // Returns once the transaction is durable on disk.
    virtual void commit() = 0;
};
