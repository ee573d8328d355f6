#pragma once

#include "StoreTransaction.h"

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

class PgConnection;

// A write transaction on the writer's connection. Rows are locked with
// SELECT ... FOR UPDATE, so servers sharing the database serialise their
// writes to one account; COMMIT returns once the log is flushed. Writes that
// answer nothing are deferred (see PgConnection) and go out with the next
// question or the COMMIT. Two answers that are nearly always asked for next
// come with the statement before them: an account's held name with its
// lock (its names change only under that lock), and the holder of a name
// with the attempt to insert it (read just after the insert, as the next call
// would have read it). A key found taken is taken for the rest of the
// transaction, until it changes a name itself: the saves of a batch that all
// ask for one popular name ask the database once. The accounts of a batch are locked all at once, with
// their held names, before its first write; what the batch then writes to
// them is kept up to date here, so the rows are not read again.
class PostgresTransaction : public StoreTransaction {
public:
    PostgresTransaction(PgConnection& connection, std::unique_lock<std::mutex> lock);
    ~PostgresTransaction() override;

    void expectAccounts(const std::vector<std::string_view>& ids) override;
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
    // An account locked ahead by expectAccounts, as this transaction left it.
    struct Expected {
        std::optional<AccountState> state;  // nothing: not registered
        std::optional<HeldName> held;
        bool heldKnown = true;
    };
    // Its names changed: they are read again when asked for.
    void namesChanged(const std::string& account);

    PgConnection& db_;
    std::unordered_map<std::string, Expected> expected_;
    // The names the account locked last holds, read with its lock.
    std::string heldFor_;
    std::optional<HeldName> held_;
    bool heldKnown_ = false;
    // The holders of the keys insertName found taken, until this transaction
    // changes a name.
    std::unordered_map<std::string, HeldName> holders_;
    std::unique_lock<std::mutex> lock_;
    bool open_ = false;
};
