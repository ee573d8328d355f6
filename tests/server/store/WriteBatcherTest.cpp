// The batch writer: writes that queue up while a commit is under way go into
// the next transaction together; nothing is acknowledged before its commit;
// one bad write does not sink the others.

#include "DeadlineWatch.h"
#include "WriteBatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <future>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

// A store in memory that records its transactions, can hold the writer in
// begin(), refuses writes to chosen Ids and fails chosen commits (counted
// from 1, in the order the writer makes them).
class FakeStore : public Store {
public:
    struct Tx : StoreTransaction {
        explicit Tx(FakeStore& s) : store(s) {}
        std::optional<AccountState> lockAccount(const std::string& id) override {
            const auto it = store.accounts.find(id);
            if (it == store.accounts.end()) {
                return std::nullopt;
            }
            return it->second;
        }
        bool createAccount(const std::string& id, const std::string& hash, std::int64_t) override {
            staged[id] = AccountState{hash};
            store.accounts[id] = AccountState{hash};
            return true;
        }
        void storeSnapshot(const SnapshotWrite& w) override {
            if (store.poisoned.count(w.id)) {
                throw StoreError("refused " + w.id);
            }
            snapshots[w.id] = w.snapshot;
        }
        bool hasAchievement(const std::string&, const std::string&) override { return false; }
        std::int64_t achievementCount(const std::string&) override { return 0; }
        std::int64_t snapshotBytes(const std::string&) override { return 0; }
        std::int64_t achievementBytes(const std::string&) override { return 0; }
        void addAchievement(const std::string&, const std::string&, std::int64_t) override {}
        std::optional<std::string> keyHashOf(const std::string&) override { return std::nullopt; }
        void rebindKey(const std::string&, const std::string&) override {}
        std::optional<HeldName> heldName(const std::string&) override { return std::nullopt; }
        std::optional<HeldName> nameHolder(const std::string&) override { return std::nullopt; }
        bool insertName(const HeldName&, std::int64_t) override { return true; }
        void renameHeld(const HeldName&) override {}
        std::int64_t releaseNames(const std::string&, const std::string&) override { return 0; }
        std::vector<std::pair<std::string, std::string>> chosenNames() override { return {}; }
        std::optional<StoredCode> transferCode(const std::string&) override { return std::nullopt; }
        void storeTransferCode(const std::string&, const std::string&, std::int64_t) override {}
        void spendTransferCode(const std::string&) override {}
        void storeHistory(const std::string&, const std::string&, std::int64_t) override {}
        void recordProbe(std::int64_t) override {}
        void commit() override {
            std::unique_lock lock(store.mutex);
            ++store.commitsTried;
            store.changed.notify_all();
            store.changed.wait(lock, [&] { return !store.commitHeld; });
            if (store.failAllCommits || store.failingCommits.count(store.commitsTried)) {
                throw StoreError("the disk is full");
            }
            for (auto& [id, s] : snapshots) {
                store.committed[id] = s;
            }
            store.batchSizes.push_back(snapshots.size());
            committed = true;
        }
        ~Tx() override {
            if (!committed) {
                for (auto& [id, a] : staged) {
                    store.accounts.erase(id);
                }
            }
        }
        FakeStore& store;
        std::map<std::string, AccountState> staged;
        std::map<std::string, std::string> snapshots;
        bool committed = false;
    };

    std::string kind() const override { return "fake"; }
    bool ping() override { return true; }
    std::optional<AccountRecord> account(const std::string&) override { return std::nullopt; }
    std::optional<std::string> keyHash(const std::string&) override { return std::nullopt; }
    std::vector<Achievement> achievements(const std::string&) override { return {}; }
    Board leaderboard(const std::string&, int) override { return {}; }
    std::optional<HeldName> heldName(const std::string&) override { return std::nullopt; }
    std::optional<HeldName> nameHolder(const std::string&) override { return std::nullopt; }
    std::optional<std::string> transferAccount(const std::string&) override { return std::nullopt; }
    std::optional<std::string> history(const std::string&) override { return std::nullopt; }
    std::optional<std::string> promotion(const std::string&) override { return std::nullopt; }
    std::vector<Promotion> promotions() override { return {}; }
    void setPromotion(const std::string&, const std::string&) override {}
    bool seedPromotions(const std::vector<Promotion>&) override { return false; }

    std::unique_ptr<StoreTransaction> begin(unsigned) override {
        std::unique_lock lock(mutex);
        ++begun;
        changed.notify_all();
        changed.wait(lock, [&] { return !held; });
        if (down) {
            throw StoreError("the store is down");
        }
        return std::make_unique<Tx>(*this);
    }

    void hold() {
        std::lock_guard lock(mutex);
        held = true;
    }
    void release() {
        std::lock_guard lock(mutex);
        held = false;
        changed.notify_all();
    }
    void holdCommits(bool on) {
        std::lock_guard lock(mutex);
        commitHeld = on;
        changed.notify_all();
    }
    void waitCommitsTried(int n) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return commitsTried >= n; });
    }
    void waitBegun(int n) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return begun >= n; });
    }
    std::string committedSnapshot(const std::string& id) {
        std::lock_guard lock(mutex);
        const auto it = committed.find(id);
        return it == committed.end() ? "" : it->second;
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool commitHeld = false;  // commits wait inside until released
    bool down = false;
    int begun = 0;
    std::map<std::string, AccountState> accounts;
    std::map<std::string, std::string> committed;
    std::vector<std::size_t> batchSizes;
    std::set<std::string> poisoned;
    int commitsTried = 0;
    std::set<int> failingCommits;
    bool failAllCommits = false;
};

WriteOp saveOf(const std::string& id, const std::string& snapshot) {
    WriteOp op;
    op.kind = WriteOp::Kind::Save;
    op.id = id;
    op.keyHash = "hash-of-" + id;
    op.snapshot = snapshot;
    op.summary = SnapshotSummary::read(snapshot);
    return op;
}

TEST(WriteBatcherTest, WritesQueuedDuringACommitShareTheNextOne) {
    FakeStore store;
    WriteBatcher writer(store);
    std::vector<std::future<WriteResult>> results;
    std::vector<std::shared_ptr<std::promise<WriteResult>>> promises;
    const auto submit = [&](WriteOp op) {
        auto p = std::make_shared<std::promise<WriteResult>>();
        results.push_back(p->get_future());
        const std::string id = op.id;
        const std::string snapshot = op.snapshot;
        writer.submit(std::move(op), [p, &store, id, snapshot](const WriteOutcome& outcome) {
            // Acknowledged only once the commit holding it has returned.
            EXPECT_EQ(store.committedSnapshot(id), snapshot);
            p->set_value(outcome.result);
        });
    };
    store.hold();
    submit(saveOf("FIRST", "one"));
    store.waitBegun(1);  // the writer is inside the first transaction
    for (int i = 0; i < 20; ++i) {
        submit(saveOf("P" + std::to_string(i), "s" + std::to_string(i)));
    }
    store.release();
    for (auto& f : results) {
        EXPECT_EQ(f.get(), WriteResult::Saved);
    }
    EXPECT_EQ(writer.commits(), 2u);
    EXPECT_EQ(store.batchSizes, (std::vector<std::size_t>{1, 20}));
}

TEST(WriteBatcherTest, AnswersComeInTheOrderOfTheWritesAndAllBeforeStopReturns) {
    // The answers run on a thread of their own while the writer goes on:
    // those of one account still come in the order its writes were made,
    // each after its commit, and none is left when the writer has stopped.
    FakeStore store;
    auto writer = std::make_unique<WriteBatcher>(store, 0, 7);  // batches of at most 7: many commits
    std::mutex mutex;
    std::map<std::string, std::vector<int>> heard;
    int answered = 0;
    constexpr int kWrites = 300;
    for (int n = 0; n < kWrites; ++n) {
        const std::string id = "P" + std::to_string(n % 3);
        const std::string snapshot = "s" + std::to_string(n);
        writer->submit(saveOf(id, snapshot), [&, id, n](const WriteOutcome& outcome) {
            EXPECT_EQ(outcome.result, WriteResult::Saved);
            std::lock_guard lock(mutex);
            heard[id].push_back(n);
            ++answered;
        });
    }
    writer->stop();
    std::lock_guard lock(mutex);
    EXPECT_EQ(answered, kWrites);
    for (const auto& [id, order] : heard) {
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << id;
        EXPECT_EQ(order.size(), static_cast<std::size_t>(kWrites / 3)) << id;
    }
    EXPECT_GE(writer->commits(), static_cast<std::uint64_t>(kWrites / 7));
    EXPECT_EQ(store.committedSnapshot("P2"), "s" + std::to_string(kWrites - 1));
}

TEST(WriteBatcherTest, LaterWritesToOneAccountWinWithinABatch) {
    FakeStore store;
    WriteBatcher writer(store);
    store.hold();
    std::promise<void> first;
    writer.submit(saveOf("Z", "z"), [&](const WriteOutcome&) { first.set_value(); });
    store.waitBegun(1);
    std::promise<void> last;
    for (int i = 1; i <= 5; ++i) {
        writer.submit(saveOf(i % 2 ? "B" : "A", "v" + std::to_string(i)), [&, i](const WriteOutcome&) {
            if (i == 5) {
                last.set_value();
            }
        });
    }
    store.release();
    first.get_future().get();
    last.get_future().get();
    EXPECT_EQ(store.committedSnapshot("A"), "v4");
    EXPECT_EQ(store.committedSnapshot("B"), "v5");
}

TEST(WriteBatcherTest, OneRefusedWriteDoesNotSinkTheBatch) {
    FakeStore store;
    store.poisoned.insert("BAD");
    WriteBatcher writer(store);
    store.hold();
    std::vector<std::future<WriteResult>> results;
    const std::vector<std::string> ids = {"FIRST", "A", "BAD", "C"};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        auto p = std::make_shared<std::promise<WriteResult>>();
        results.push_back(p->get_future());
        writer.submit(saveOf(ids[i], "x"),
                      [p](const WriteOutcome& outcome) { p->set_value(outcome.result); });
        if (i == 0) {
            store.waitBegun(1);
        }
    }
    store.release();
    EXPECT_EQ(results[0].get(), WriteResult::Saved);
    EXPECT_EQ(results[1].get(), WriteResult::Saved);
    EXPECT_EQ(results[2].get(), WriteResult::Failed);
    EXPECT_EQ(results[3].get(), WriteResult::Saved);
    EXPECT_EQ(store.committedSnapshot("C"), "x");
    EXPECT_EQ(store.committedSnapshot("BAD"), "");
}

// A commit the store could not make durable (a full disk, a lost connection)
// fails every write it held, whether the write was alone in its transaction or
// shared it; a batch whose shared commit failed is tried again write by write.
TEST(WriteBatcherTest, AWriteWhoseCommitFailedIsNeverAcknowledged) {
    struct Case {
        const char* what;
        // Commit 1 is FIRST's, alone; 2 is the batch of A, B and C; then A, B, C alone (3, 4, 5).
        std::set<int> failing;
        bool all;                    // every commit fails
        std::set<std::string> lost;  // the writes that must come back failed
    };
    const Case cases[] = {
        {"every commit fails", {}, true, {"FIRST", "A", "B", "C"}},
        {"the lone write's commit fails", {1}, false, {"FIRST"}},
        {"the batch's commit fails, the writes alone succeed", {2}, false, {}},
        {"the batch's commit and B's own fail", {2, 4}, false, {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeStore store;
        store.failingCommits = c.failing;
        store.failAllCommits = c.all;
        WriteBatcher writer(store);
        std::vector<std::future<WriteResult>> results;
        const std::vector<std::string> ids = {"FIRST", "A", "B", "C"};
        store.hold();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            auto p = std::make_shared<std::promise<WriteResult>>();
            results.push_back(p->get_future());
            writer.submit(saveOf(ids[i], "x"), [p](const WriteOutcome& r) { p->set_value(r.result); });
            if (i == 0) {
                store.waitBegun(1);  // FIRST is alone in its transaction; A, B and C queue behind it
            }
        }
        store.release();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            SCOPED_TRACE(ids[i]);
            const bool lost = c.lost.count(ids[i]) > 0;
            EXPECT_EQ(results[i].get(), lost ? WriteResult::Failed : WriteResult::Saved);
            EXPECT_EQ(store.committedSnapshot(ids[i]), lost ? "" : "x");
        }
        if (!c.all) {
            // The writer goes on after a failed commit.
            std::promise<WriteResult> later;
            writer.submit(saveOf("LATER", "y"), [&](const WriteOutcome& r) { later.set_value(r.result); });
            EXPECT_EQ(later.get_future().get(), WriteResult::Saved);
        }
    }
}

TEST(WriteBatcherTest, AStoreThatIsDownFailsTheWritesAndStoppingDrainsTheQueue) {
    FakeStore store;
    store.down = true;
    auto writer = std::make_unique<WriteBatcher>(store);
    std::promise<WriteResult> failed;
    writer->submit(saveOf("A", "x"), [&](const WriteOutcome& outcome) { failed.set_value(outcome.result); });
    EXPECT_EQ(failed.get_future().get(), WriteResult::Failed);

    store.down = false;
    store.hold();
    std::promise<WriteResult> queued;
    writer->submit(saveOf("B", "y"), [&](const WriteOutcome& outcome) { queued.set_value(outcome.result); });
    store.waitBegun(2);
    std::thread stopper([&] { writer->stop(); });
    store.release();
    stopper.join();
    EXPECT_EQ(queued.get_future().get(), WriteResult::Saved);
    std::promise<WriteResult> late;
    writer->submit(saveOf("C", "z"), [&](const WriteOutcome& outcome) { late.set_value(outcome.result); });
    EXPECT_EQ(late.get_future().get(), WriteResult::Failed);
}

// What a write with a deadline hears when the store does not answer in time:
// "timed out" while the writer was still before the commit (and then the
// write is never stored: its transaction is rolled back, or it is dropped
// from the queue unwritten), "unknown" once its commit had begun (and the
// commit that lands later is counted). Each answer comes while the store is
// still held, and comes once.
TEST(WriteBatcherTest, AWriteOutOfTimeIsAnsweredWhileTheStoreHangsAndNeverStoredAfterATimeout) {
    enum class Hang { InBegin, InCommit };
    struct Case {
        const char* what;
        Hang hang;
        bool queuedBehind;  // the timed write waits behind another in the queue
        WriteResult heard;
        bool stored;  // what the store holds of the timed write in the end
    };
    const Case cases[] = {
        {"the store hangs before the transaction starts", Hang::InBegin, false, WriteResult::TimedOut, false},
        {"the write waits in the queue behind a hung one", Hang::InBegin, true, WriteResult::TimedOut, false},
        {"the commit hangs, and lands later", Hang::InCommit, false, WriteResult::Unknown, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeStore store;
        DeadlineWatch watch;
        WriteBatcher writer(store);
        std::atomic<int> answers{0};
        std::promise<WriteResult> heard;
        const auto timed = [&](const std::string& id) {
            auto call = std::make_shared<StoreCall>(std::chrono::milliseconds(200), [&](bool committing) {
                ++answers;
                heard.set_value(committing ? WriteResult::Unknown : WriteResult::TimedOut);
            });
            watch.watch(call);
            writer.submit(
                saveOf(id, "late"),
                [&](const WriteOutcome& outcome) {
                    ++answers;
                    heard.set_value(outcome.result);
                },
                call);
        };
        std::promise<WriteResult> first;
        if (c.hang == Hang::InBegin) {
            store.hold();
        } else {
            store.holdCommits(true);
        }
        if (c.queuedBehind) {
            writer.submit(saveOf("FIRST", "x"), [&](const WriteOutcome& r) { first.set_value(r.result); });
            store.waitBegun(1);
        }
        timed("TIMED");
        EXPECT_EQ(heard.get_future().get(), c.heard);  // the store is still held here
        if (c.hang == Hang::InCommit) {
            store.waitCommitsTried(1);
        }
        store.release();
        store.holdCommits(false);
        if (c.queuedBehind) {
            EXPECT_EQ(first.get_future().get(), WriteResult::Saved);
        }
        // A later write goes through once the store answers again; by then the timed one is settled.
        std::promise<WriteResult> later;
        writer.submit(saveOf("LATER", "y"), [&](const WriteOutcome& r) { later.set_value(r.result); });
        EXPECT_EQ(later.get_future().get(), WriteResult::Saved);
        EXPECT_EQ(store.committedSnapshot("TIMED"), c.stored ? "late" : "");
        EXPECT_EQ(writer.late(), c.stored ? 1u : 0u);
        EXPECT_EQ(answers.load(), 1) << "answered once";
    }
}

// Writes that queue behind a hung one and run out of time are dropped, while
// those that still have time share the next commit.
TEST(WriteBatcherTest, OnlyTheWritesStillInTimeAreWrittenOnceTheStoreAnswers) {
    FakeStore store;
    DeadlineWatch watch;
    WriteBatcher writer(store);
    store.hold();
    std::promise<void> first;
    writer.submit(saveOf("FIRST", "x"), [&](const WriteOutcome&) { first.set_value(); });
    store.waitBegun(1);
    std::vector<std::future<WriteResult>> results;
    const auto submit = [&](const std::string& id, std::chrono::milliseconds span) {
        auto p = std::make_shared<std::promise<WriteResult>>();
        results.push_back(p->get_future());
        auto call = std::make_shared<StoreCall>(span, [p](bool committing) {
            p->set_value(committing ? WriteResult::Unknown : WriteResult::TimedOut);
        });
        watch.watch(call);
        writer.submit(
            saveOf(id, "v"), [p](const WriteOutcome& r) { p->set_value(r.result); }, call);
    };
    submit("SHORT1", std::chrono::milliseconds(100));
    submit("LONG", std::chrono::seconds(60));
    submit("SHORT2", std::chrono::milliseconds(100));
    EXPECT_EQ(results[0].get(), WriteResult::TimedOut);
    EXPECT_EQ(results[2].get(), WriteResult::TimedOut);
    store.release();
    first.get_future().get();
    EXPECT_EQ(results[1].get(), WriteResult::Saved);
    EXPECT_EQ(store.committedSnapshot("LONG"), "v");
    EXPECT_EQ(store.committedSnapshot("SHORT1"), "");
    EXPECT_EQ(store.committedSnapshot("SHORT2"), "");
    EXPECT_EQ(store.batchSizes, (std::vector<std::size_t>{1, 1}));
    EXPECT_EQ(watch.expired(), 2u);
}

}  // namespace
