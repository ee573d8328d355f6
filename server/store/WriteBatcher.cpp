#include "WriteBatcher.h"

#include "AccountRules.h"
#include "Metrics.h"
#include "ServerLog.h"
#include "StoreDeadline.h"
#include "TimeText.h"

#include <algorithm>
#include <numeric>

namespace {

constexpr std::chrono::milliseconds kCommitReserve{50};

}  // namespace

WriteBatcher::WriteBatcher(Store& store, unsigned lane, std::size_t maxBatch, std::size_t maxBytes)
    : store_(store),
      lane_(lane),
      maxBatch_(maxBatch),
      maxBytes_(maxBytes),
      answerer_([this] { answer(); }),
      thread_([this] { run(); }) {}

WriteBatcher::~WriteBatcher() {
    stop();
}

void WriteBatcher::submit(WriteOp op, Done done, std::shared_ptr<StoreCall> call) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back({std::move(op), std::move(done), std::move(call)});
            queued_.notify_one();
            return;
        }
    }
    if (!call || call->claim()) {
        done(WriteOutcome{});
    }
}

void WriteBatcher::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    queued_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
    // Every batch written has been handed over: the last ones are answered.
    {
        std::lock_guard lock(answerMutex_);
        answerStop_ = true;
    }
    writtenQueued_.notify_one();
    if (answerer_.joinable()) {
        answerer_.join();
    }
}

std::int64_t WriteBatcher::tick() {
    // Strictly increasing, so two accounts never reach a rank at the same time.
    lastTick_ = std::max(TimeText::nowMicros(), lastTick_ + 1);
    return lastTick_;
}

void WriteBatcher::run() {
    while (true) {
        std::vector<Pending> batch;
        {
            std::unique_lock lock(mutex_);
            queued_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) {
                return;  // stopping, and everything is written
            }
            std::size_t bytes = 0;
            while (!queue_.empty() && batch.size() < maxBatch_ && (batch.empty() || bytes < maxBytes_)) {
                Pending& next = queue_.front();
                // Answered by the watch while it waited here: its client was
                // told it failed, so it is not written at all.
                if (!next.call || !next.call->answered()) {
                    bytes += next.op.bytes();
                    batch.push_back(std::move(next));
                }
                queue_.pop_front();
            }
        }
        if (batch.empty()) {
            continue;
        }
        std::vector<WriteOutcome> results = applyBatch(batch);
        {
            std::lock_guard lock(answerMutex_);
            toAnswer_.push_back({std::move(batch), std::move(results)});
        }
        writtenQueued_.notify_one();
    }
}

void WriteBatcher::answer() {
    std::deque<Written> ready;
    while (true) {
        {
            std::unique_lock lock(answerMutex_);
            writtenQueued_.wait(lock, [&] { return answerStop_ || !toAnswer_.empty(); });
            if (toAnswer_.empty()) {
                return;  // stopping, and everything is answered
            }
            ready.swap(toAnswer_);
        }
        for (Written& w : ready) {
            std::size_t late = 0;
            for (std::size_t i = 0; i < w.batch.size(); ++i) {
                Pending& p = w.batch[i];
                if (!p.call || p.call->claim()) {
                    p.done(w.results[i]);
                } else if (w.results[i].result != WriteResult::Failed &&
                           w.results[i].result != WriteResult::TimedOut &&
                           w.results[i].result != WriteResult::Unknown) {
                    ++late;  // answered "unknown" at its deadline, and the commit did land
                }
            }
            if (late > 0) {
                late_ += late;
                ServerLog::line("store: a commit returned after its deadline; " + std::to_string(late) +
                                " writes answered as timed out are stored");
            }
        }
        ready.clear();
    }
}

bool WriteBatcher::commitInTime(const std::vector<Pending>& batch, const std::vector<std::size_t>& which) {
    // A commit begun in the last moments would most likely end past the
    // deadline, its outcome unknown to the client: better a clear failure.
    if (StoreDeadline::isSet() && StoreDeadline::left(std::chrono::milliseconds(0)) < kCommitReserve) {
        return false;
    }
    for (std::size_t n = 0; n < which.size(); ++n) {
        const auto& call = batch[which[n]].call;
        if (call && !call->beginCommit()) {
            commitNotMade(batch, std::vector<std::size_t>(which.begin(), which.begin() + n));
            return false;
        }
    }
    return true;
}

void WriteBatcher::commitNotMade(const std::vector<Pending>& batch, const std::vector<std::size_t>& which) {
    for (const std::size_t i : which) {
        if (batch[i].call) {
            batch[i].call->commitNotMade();
        }
    }
}

std::vector<WriteOutcome> WriteBatcher::applyBatch(const std::vector<Pending>& batch) {
    // Accounts are locked in Id order, so servers sharing a database never
    // wait on each other in a circle; writes to one account keep their order.
    std::vector<std::size_t> order(batch.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return batch[a].op.id < batch[b].op.id; });

    std::vector<WriteOutcome> results(batch.size());
    auto deadline = StoreDeadline::Clock::time_point::max();
    for (const Pending& p : batch) {
        if (p.call) {
            deadline = std::min(deadline, p.call->deadline());
        }
    }
    const std::string what = "a batch of " + std::to_string(batch.size()) + " writes";
    {
        StoreDeadline inTime(deadline);
        Progress progress;
        try {
            writeTogether(batch, order, results, progress);
            ++commits_;
            written_ += batch.size();
            return results;
        } catch (const StoreTimeout& e) {
            // Out of time: nothing left to try alone. Before the commit the
            // transaction is rolled back; inside it, nobody knows yet.
            std::fill(results.begin(), results.end(),
                      WriteOutcome{progress.committing ? WriteResult::Unknown : WriteResult::TimedOut, {}});
            ServerLog::line("store: " + what + " ran out of time" +
                            (progress.committing ? " inside its commit (stored or not: unknown)" : "") +
                            ": " + e.what());
            return results;
        } catch (const std::exception& e) {
            std::fill(results.begin(), results.end(), WriteOutcome{});
            if (!progress.begun) {
                // The store is away: nothing to gain from trying each write alone.
                ServerLog::line("store: cannot write " + what + ": " + e.what());
                return results;
            }
            ServerLog::line("store: " + what + " failed: " + e.what());
        }
    }
    // One write the store refuses must not sink the others: each alone, each
    // by its own deadline.
    if (batch.size() == 1) {
        return results;
    }
    for (const std::size_t i : order) {
        StoreDeadline inTime(batch[i].call ? batch[i].call->deadline()
                                           : StoreDeadline::Clock::time_point::max());
        Progress progress;
        try {
            writeTogether(batch, {i}, results, progress);
            ++commits_;
            ++written_;
        } catch (const StoreTimeout&) {
            results[i] = WriteOutcome{progress.committing ? WriteResult::Unknown : WriteResult::TimedOut, {}};
        } catch (const std::exception& e) {
            results[i] = WriteOutcome{};
            ServerLog::line("store: a write for " + ServerLog::clean(batch[i].op.id) +
                            " failed: " + e.what());
        }
    }
    return results;
}

void WriteBatcher::writeTogether(const std::vector<Pending>& batch, const std::vector<std::size_t>& which,
                                 std::vector<WriteOutcome>& results, Progress& progress) {
    if (StoreDeadline::passed()) {
        throw StoreTimeout("the deadline passed while the writes waited for the writer");
    }
    std::unique_ptr<StoreTransaction> tx = store_.begin(lane_);
    progress.begun = true;
    std::vector<std::string_view> ids;
    ids.reserve(which.size());
    for (const std::size_t i : which) {
        if (batch[i].op.kind != WriteOp::Kind::Probe) {
            ids.push_back(batch[i].op.id);
        }
    }
    tx->expectAccounts(ids);
    std::vector<WriteOutcome> staged(which.size());
    for (std::size_t n = 0; n < which.size(); ++n) {
        staged[n] = AccountRules::apply(*tx, batch[which[n]].op, tick());
    }
    if (!commitInTime(batch, which)) {
        throw StoreTimeout("the deadline passed before the commit");  // rolled back as tx goes
    }
    progress.committing = true;
    try {
        tx->commit();
    } catch (const StoreTimeout&) {
        throw;
    } catch (...) {
        // A commit the store refused is known not to have happened.
        commitNotMade(batch, which);
        progress.committing = false;
        throw;
    }
    std::size_t snapshotBytes = 0;
    for (std::size_t n = 0; n < which.size(); ++n) {
        if (staged[n].result == WriteResult::Saved) {
            snapshotBytes += batch[which[n]].op.snapshot.size();
        }
        results[which[n]] = std::move(staged[n]);
    }
    Metrics::get().commit(which.size(), snapshotBytes);
}
