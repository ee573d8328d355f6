#pragma once

#include "Store.h"
#include "WriteOp.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A writer of a server (one per writer lane of the store; with SQLite the
// only one). Writes queue up while the previous commit is being made
// durable, and then all of them go into the next transaction, so a disk
// flush is paid once per batch and not once per request. Every write is
// acknowledged (its callback runs, on the writer's thread) only after the
// commit that holds it has returned, with what came of it.
class WriteBatcher {
public:
    using Done = std::function<void(const WriteOutcome&)>;

    // Writes through the store's writer `lane`.
    explicit WriteBatcher(Store& store, unsigned lane = 0, std::size_t maxBatch = 512,
                          std::size_t maxBytes = 64u << 20);
    ~WriteBatcher();
    WriteBatcher(const WriteBatcher&) = delete;
    WriteBatcher& operator=(const WriteBatcher&) = delete;

    void submit(WriteOp op, Done done);
    // Writes what is queued, then ends the writer; later writes fail.
    void stop();

    std::uint64_t commits() const { return commits_; }
    std::uint64_t written() const { return written_; }

private:
    struct Pending {
        WriteOp op;
        Done done;
    };

    void run();
    std::vector<WriteOutcome> applyBatch(const std::vector<Pending>& batch);
    std::int64_t tick();

    Store& store_;
    unsigned lane_;
    std::size_t maxBatch_;
    std::size_t maxBytes_;
    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<Pending> queue_;
    bool stopping_ = false;
    std::int64_t lastTick_ = 0;
    std::atomic<std::uint64_t> commits_{0};
    std::atomic<std::uint64_t> written_{0};
    std::thread thread_;
};
