#pragma once

#include "Store.h"
#include "StoreCall.h"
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
// acknowledged only after the commit that holds it has returned, with what
// came of it. The callbacks run on a second thread of the writer's, in the
// order of the commits, while the writer goes on to the next batch: the
// writer is what bounds the saves a server makes in a second, and answering
// a batch (waking the threads of its connections, freeing its snapshots)
// would otherwise be its to do between two commits.
//
// A write may come with its StoreCall: a batch must then be done by the
// earliest deadline among its writes. The writer checks the calls just
// before it commits and rolls the batch back when any of them has run out of
// time (its client is told it failed, so it must not be stored afterwards);
// a write whose deadline passes inside the commit is answered as unknown by
// the watch, and never acknowledged. Writes that expired while queued are
// dropped unwritten.
class WriteBatcher {
public:
    using Done = std::function<void(const WriteOutcome&)>;

    // Writes through the store's writer `lane`.
    explicit WriteBatcher(Store& store, unsigned lane = 0, std::size_t maxBatch = 512,
                          std::size_t maxBytes = 64u << 20);
    ~WriteBatcher();
    WriteBatcher(const WriteBatcher&) = delete;
    WriteBatcher& operator=(const WriteBatcher&) = delete;

    // Without a call the write waits as long as the store takes; with one,
    // done runs only if the call is still unanswered.
    void submit(WriteOp op, Done done, std::shared_ptr<StoreCall> call = nullptr);
    // Writes what is queued, then ends the writer; later writes fail.
    void stop();

    std::uint64_t commits() const { return commits_; }
    std::uint64_t written() const { return written_; }
    // Writes stored by a commit that ended after their deadline had been answered.
    std::uint64_t late() const { return late_; }

private:
    struct Pending {
        WriteOp op;
        Done done;
        std::shared_ptr<StoreCall> call;
    };

    // How far a transaction got, for what its failure means.
    struct Progress {
        bool begun = false;       // the store gave a transaction
        bool committing = false;  // the commit was asked for: its outcome is the store's
    };

    void run();
    // The answering thread: the callbacks of each batch written.
    void answer();
    std::vector<WriteOutcome> applyBatch(const std::vector<Pending>& batch);
    // One transaction holding the writes `which` of the batch, committed if
    // every one of them is still in time; their results go into `results`.
    // Throws what the store throws.
    void writeTogether(const std::vector<Pending>& batch, const std::vector<std::size_t>& which,
                       std::vector<WriteOutcome>& results, Progress& progress);
    // Marks the calls of `which` as committing; false (and none marked) when
    // the deadline has passed or the watch answered one of them already.
    static bool commitInTime(const std::vector<Pending>& batch, const std::vector<std::size_t>& which);
    static void commitNotMade(const std::vector<Pending>& batch, const std::vector<std::size_t>& which);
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
    std::atomic<std::uint64_t> late_{0};

    struct Written {
        std::vector<Pending> batch;
        std::vector<WriteOutcome> results;
    };
    std::mutex answerMutex_;
    std::condition_variable writtenQueued_;
    std::deque<Written> toAnswer_;
    bool answerStop_ = false;
    std::thread answerer_;
    std::thread thread_;
};
