#include "WriteBatcher.h"

#include "AccountRules.h"
#include "Metrics.h"
#include "ServerLog.h"
#include "TimeText.h"

#include <algorithm>
#include <numeric>

WriteBatcher::WriteBatcher(Store& store, unsigned lane, std::size_t maxBatch, std::size_t maxBytes)
    : store_(store), lane_(lane), maxBatch_(maxBatch), maxBytes_(maxBytes), thread_([this] { run(); }) {}

WriteBatcher::~WriteBatcher() {
    stop();
}

void WriteBatcher::submit(WriteOp op, Done done) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            queue_.push_back({std::move(op), std::move(done)});
            queued_.notify_one();
            return;
        }
    }
    done(WriteOutcome{});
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
                bytes += queue_.front().op.bytes();
                batch.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        const std::vector<WriteOutcome> results = applyBatch(batch);
        for (std::size_t i = 0; i < batch.size(); ++i) {
            batch[i].done(results[i]);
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
    std::unique_ptr<StoreTransaction> tx;
    try {
        tx = store_.begin(lane_);
    } catch (const std::exception& e) {
        // The store is away: nothing to gain from trying each write alone.
        ServerLog::line("store: cannot write a batch of " + std::to_string(batch.size()) + ": " + e.what());
        return results;
    }
    try {
        for (const std::size_t i : order) {
            results[i] = AccountRules::apply(*tx, batch[i].op, tick());
        }
        tx->commit();
        ++commits_;
        written_ += batch.size();
        std::size_t snapshotBytes = 0;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            if (results[i].result == WriteResult::Saved) {
                snapshotBytes += batch[i].op.snapshot.size();
            }
        }
        Metrics::get().commit(batch.size(), snapshotBytes);
        return results;
    } catch (const std::exception& e) {
        tx.reset();
        ServerLog::line("store: a batch of " + std::to_string(batch.size()) + " writes failed: " + e.what());
    }
    // One write the store refuses must not sink the others: each alone.
    std::fill(results.begin(), results.end(), WriteOutcome{});
    if (batch.size() == 1) {
        return results;
    }
    for (const std::size_t i : order) {
        try {
            auto single = store_.begin(lane_);
            WriteOutcome r = AccountRules::apply(*single, batch[i].op, tick());
            single->commit();
            ++commits_;
            ++written_;
            Metrics::get().commit(1, r.result == WriteResult::Saved ? batch[i].op.snapshot.size() : 0);
            results[i] = std::move(r);
        } catch (const std::exception& e) {
            ServerLog::line("store: a write for " + ServerLog::clean(batch[i].op.id) +
                            " failed: " + e.what());
        }
    }
    return results;
}
