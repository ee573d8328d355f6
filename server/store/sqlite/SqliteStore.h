#pragma once

#include "SqliteConnection.h"
#include "Store.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The store in one SQLite file in write-ahead-log mode. One connection
// writes (the batch writer's transactions); every thread that reads (the
// network threads for the quick reads, the read threads for the others) has
// a connection of its own, opened on its first read, so that reads never
// wait for one another; and a background thread copies the log back into the
// file (checkpoints) so that commits never wait for it.
class SqliteStore : public Store {
public:
    // The log is copied back into the file once it holds this many pages (4 KiB
    // each, 128 MiB). A page saved many times is copied once per checkpoint, so
    // rare large checkpoints write far less than frequent small ones, and leave
    // the disk to the commits (frequent ones doubled the slowest saves).
    static constexpr int kCheckpointPages = 32768;

    // `budget`: how long a statement waits for another writer's lock when it
    // has no StoreDeadline of its own.
    SqliteStore(const std::string& path, unsigned readConnections, NamesBackfill backfill = {},
                std::chrono::milliseconds budget = std::chrono::seconds(10),
                int checkpointPages = kCheckpointPages);
    ~SqliteStore() override;

    std::string kind() const override { return "sqlite"; }
    bool localReads() const override { return true; }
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
    // The calling thread's reading connection to this store.
    SqliteConnection& reader();
    static int onWalCommit(void* self, struct sqlite3* db, const char* name, int pages);
    void checkpointLoop();

    std::string path_;
    int checkpointPages_;
    SqliteConnection writer_;
    std::mutex writerMutex_;
    std::chrono::milliseconds budget_;
    std::uint64_t serial_;  // which store a thread's reading connection belongs to
    std::mutex readersMutex_;
    std::vector<std::unique_ptr<SqliteConnection>> readers_;

    std::mutex checkpointMutex_;
    std::condition_variable checkpointWanted_;
    int walPages_ = 0;
    // Who copies the log back next: nobody yet (it is short), the
    // checkpointer, or the writer (the last pages, after the checkpointer).
    enum class Copy { None, Checkpointer, WriterLeft };
    std::atomic<Copy> copy_{Copy::None};
    bool stopping_ = false;
    std::thread checkpointer_;
};
