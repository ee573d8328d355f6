#pragma once

#include "StoreTransaction.h"

#include <mutex>
#include <optional>
#include <string>

class SqliteConnection;

// A write transaction on the writer's connection: BEGIN IMMEDIATE takes the
// file's write lock at once, COMMIT syncs the write-ahead log.
class SqliteTransaction : public StoreTransaction {
public:
    SqliteTransaction(SqliteConnection& connection, std::unique_lock<std::mutex> lock);
    ~SqliteTransaction() override;

    std::optional<AccountState> lockAccount(const std::string& id) override;
    bool createAccount(const std::string& id, const std::string& keyHash, std::int64_t now) override;
    void storeSnapshot(const SnapshotWrite& write) override;
    bool hasAchievement(const std::string& id, const std::string& achievement) override;
    std::int64_t achievementCount(const std::string& id) override;
    std::int64_t snapshotBytes(const std::string& id) override;
    std::int64_t achievementBytes(const std::string& id) override;
    void addAchievement(const std::string& id, const std::string& achievement, std::int64_t now) override;
    std::optional<std::string> keyHashOf(const std::string& id) override;
    void rebindKey(const std::string& id, const std::string& keyHash) override;
    std::optional<HeldName> heldName(const std::string& account) override;
    std::optional<HeldName> nameHolder(const std::string& folded) override;
    bool insertName(const HeldName& name, std::int64_t now) override;
    void renameHeld(const HeldName& name) override;
    std::int64_t releaseNames(const std::string& account, const std::string& keep) override;
    std::vector<std::pair<std::string, std::string>> chosenNames() override;
    std::optional<StoredCode> transferCode(const std::string& account) override;
    void storeTransferCode(const std::string& account, const std::string& hash,
                           std::int64_t expiresAt) override;
    void spendTransferCode(const std::string& account) override;
    void storeHistory(const std::string& account, const std::string& record, std::int64_t now) override;
    void recordProbe(std::int64_t now) override;
    void commit() override;

private:
    // The board's columns of the row lockAccount read last, so that a save
    // that leaves them as they are writes only the rest: the board's index
    // is then left alone, and the commit carries none of its pages.
    struct Locked {
        std::string id;
        std::int64_t rank = 0;
        std::int64_t exp = 0;
        std::string name;
        bool listed = false;
        std::int64_t rankedAt = 0;
    };

    SqliteConnection& db_;
    std::optional<Locked> locked_;
    std::unique_lock<std::mutex> lock_;
    bool open_ = false;
};
