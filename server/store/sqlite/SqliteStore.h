#pragma once

#include "ConnectionPool.h"
#include "SqliteConnection.h"
#include "Store.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// The store in one SQLite file in write-ahead-log mode. One connection
// writes (the batch writer's transactions), a pool of connections reads, and
// a background thread copies the log back into the file (checkpoints) so
// that commits never wait for it.
class SqliteStore : public Store {
public:
    // `budget`: how long a statement waits for another writer's lock when it
    // has no StoreDeadline of its own.
    SqliteStore(const std::string& path, unsigned readConnections, NamesBackfill backfill = {},
                std::chrono::milliseconds budget = std::chrono::seconds(10));
    ~SqliteStore() override;

    std::string kind() const override { return "sqlite"; }
    bool ping() override;
    std::optional<AccountRecord> account(const std::string& id) override;
    std::optional<std::string> keyHash(const std::string& id) override;
    std::vector<Achievement> achievements(const std::string& id) override;
    Board leaderboard(const std::string& id, int limit) override;
    std::optional<HeldName> heldName(const std::string& account) override;
    std::optional<HeldName> nameHolder(const std::string& folded) override;
    std::optional<std::string> transferAccount(const std::string& codeHash) override;
    std::optional<std::string> history(const std::string& id) override;
    std::optional<std::string> promotion(const std::string& slot) override;
    std::vector<Promotion> promotions() override;
    void setPromotion(const std::string& slot, const std::string& code) override;
    bool seedPromotions(const std::vector<Promotion>& initial) override;
    std::unique_ptr<StoreTransaction> begin(unsigned lane) override;

private:
    static int onWalCommit(void* self, struct sqlite3* db, const char* name, int pages);
    void checkpointLoop();

    std::string path_;
    SqliteConnection writer_;
    std::mutex writerMutex_;
    ConnectionPool<SqliteConnection> readers_;

    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    int walPages_ = 0;
    bool stopping_ = false;
    std::thread checkpointer_;
};
