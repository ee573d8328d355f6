// The SQLite store's own ways: its write-ahead log under a steady stream of
// commits is copied back into the file and started over, so it stays within a
// bound instead of growing for as long as the stream lasts; and every thread
// reads through a connection of its own, to the store it asks, many threads at
// once while the writer commits, and one thread from stores opened one after
// another.

#include "AccountRules.h"
#include "SqliteStore.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string snapshotOf(int account, int round) {
    // About 7 KB, different on every round, so every save writes its pages.
    std::string s = "{\"rank\":1,\"exp\":" + std::to_string(round) + ",\"name\":\"P" +
                    std::to_string(account) + "\",\"fill\":\"";
    s.append(7000, static_cast<char>('a' + (account + round) % 26));
    return s + "\"}";
}

WriteOp saveOf(int account, int round, const std::string& snapshot) {
    WriteOp op;
    op.kind = WriteOp::Kind::Save;
    op.id = "LOG" + std::to_string(account);
    op.keyHash = "hash-of-" + op.id;
    op.snapshot = snapshot;
    op.lastSeen = std::to_string(round);
    op.coins = "0";
    op.summary = SnapshotSummary::read(op.snapshot);
    return op;
}

WriteOp saveOf(int account, int round) {
    return saveOf(account, round, snapshotOf(account, round));
}

void commitSaves(SqliteStore& store, const std::vector<WriteOp>& ops, std::int64_t& tick) {
    auto tx = store.begin(0);
    for (const WriteOp& op : ops) {
        ASSERT_EQ(AccountRules::apply(*tx, op, tick++).result, WriteResult::Saved) << op.id;
    }
    tx->commit();
}

TEST(SqliteStoreTest, TheLogStaysBoundedUnderAStreamOfCommits) {
    TempDir dir;
    const std::string path = dir.file("log.sqlite");
    constexpr int kAccounts = 120;
    constexpr int kRounds = 16;
    constexpr int kPerCommit = 20;
    constexpr int kCheckpointPages = 32;  // 128 KiB
    std::uintmax_t largestLog = 0;
    std::uintmax_t logged = 0;  // what the log would hold if it never started over
    std::int64_t tick = 1;
    {
        SqliteStore store(path, 1, {}, std::chrono::seconds(10), kCheckpointPages);
        for (int round = 0; round < kRounds; ++round) {
            for (int first = 0; first < kAccounts; first += kPerCommit) {
                auto tx = store.begin(0);
                for (int a = first; a < first + kPerCommit; ++a) {
                    const WriteOutcome outcome = AccountRules::apply(*tx, saveOf(a, round), tick++);
                    ASSERT_EQ(outcome.result, WriteResult::Saved) << "account " << a << " round " << round;
                    logged += 7100;
                }
                tx->commit();
                std::error_code ec;
                largestLog = std::max(largestLog, std::filesystem::file_size(path + "-wal", ec));
            }
        }
        for (int a = 0; a < kAccounts; ++a) {
            const auto record = store.account("LOG" + std::to_string(a));
            ASSERT_TRUE(record) << a;
            EXPECT_EQ(record->snapshot, snapshotOf(a, kRounds - 1)) << a;
        }
    }
    // Without starting over the log would hold every page written (about
    // 13 MB here); with it, a few checkpoints' worth.
    EXPECT_GT(logged, 12u << 20);
    EXPECT_LT(largestLog, 4u << 20) << "the log grew to " << largestLog << " bytes";
}

TEST(SqliteStoreTest, ManyThreadsReadWhileTheWriterCommitsEachSeeingWholeSaves) {
    TempDir dir;
    SqliteStore store(dir.file("readers.sqlite"), 2);
    constexpr int kAccounts = 8;
    constexpr int kRounds = 60;
    std::int64_t tick = 1;
    std::vector<WriteOp> first;
    for (int a = 0; a < kAccounts; ++a) {
        first.push_back(saveOf(a, 0));
    }
    commitSaves(store, first, tick);

    std::atomic<bool> done{false};
    std::atomic<int> reads{0};
    std::vector<std::string> wrong(12);
    std::vector<std::thread> readers;
    for (int t = 0; t < 12; ++t) {
        readers.emplace_back([&, t] {
            while (!done && wrong[t].empty()) {
                const int a = (t + reads) % kAccounts;
                const auto record = store.account("LOG" + std::to_string(a));
                const auto hash = store.keyHash("LOG" + std::to_string(a));
                if (!record || !hash || *hash != "hash-of-LOG" + std::to_string(a)) {
                    wrong[t] = "account " + std::to_string(a) + " not found whole";
                    break;
                }
                // Some round's save of this very account, never a mix of two.
                const std::size_t at = record->snapshot.find("\"exp\":");
                const int round = at == std::string::npos ? -1 : std::atoi(record->snapshot.c_str() + at + 6);
                if (round < 0 || record->snapshot != snapshotOf(a, round)) {
                    wrong[t] = "account " + std::to_string(a) + " read as " + record->snapshot.substr(0, 40);
                }
                ++reads;
            }
        });
    }
    for (int round = 1; round <= kRounds; ++round) {
        std::vector<WriteOp> ops;
        for (int a = 0; a < kAccounts; ++a) {
            ops.push_back(saveOf(a, round));
        }
        commitSaves(store, ops, tick);
    }
    done = true;
    for (auto& t : readers) {
        t.join();
    }
    for (int t = 0; t < 12; ++t) {
        EXPECT_EQ(wrong[t], "") << "reader " << t;
    }
    EXPECT_GT(reads, 0);
    // Once the writer is done, every thread reads the last round.
    std::vector<std::thread> late;
    std::atomic<int> current{0};
    for (int t = 0; t < 4; ++t) {
        late.emplace_back([&, t] {
            const auto record = store.account("LOG" + std::to_string(t));
            current += record && record->snapshot == snapshotOf(t, kRounds) ? 1 : 0;
        });
    }
    for (auto& t : late) {
        t.join();
    }
    EXPECT_EQ(current, 4);
}

TEST(SqliteStoreTest, OneThreadReadsEachOfManyStoresOpenedOneAfterAnother) {
    // More stores than a thread keeps connections for before it lets go of
    // those of closed stores: each read must reach the store it asks, never
    // one that was closed before it.
    TempDir dir;
    std::int64_t tick = 1;
    for (int n = 0; n < 20; ++n) {
        SCOPED_TRACE("store " + std::to_string(n));
        const std::string path = dir.file("store" + std::to_string(n) + ".sqlite");
        SqliteStore store(path, 1);
        EXPECT_FALSE(store.account("LOG0"));
        commitSaves(store, {saveOf(0, n)}, tick);
        const auto record = store.account("LOG0");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->snapshot, snapshotOf(0, n));
        // Two stores open at once, on one file each.
        if (n % 5 == 4) {
            SqliteStore other(dir.file("other" + std::to_string(n) + ".sqlite"), 1);
            EXPECT_FALSE(other.account("LOG0"));
            commitSaves(other, {saveOf(0, 100 + n)}, tick);
            EXPECT_EQ(other.account("LOG0")->snapshot, snapshotOf(0, 100 + n));
            EXPECT_EQ(store.account("LOG0")->snapshot, snapshotOf(0, n));
        }
    }
}

TEST(SqliteStoreTest, TheBoardFollowsEverySaveWhetherItsRankChangesOrNot) {
    // Saves that leave rank, experience and name as they were store only the
    // rest of the row; the others store everything. Either way the board,
    // the name the account chose and the snapshot follow each save.
    TempDir dir;
    SqliteStore store(dir.file("board.sqlite"), 1);
    std::int64_t tick = 1;
    const auto save = [&](const std::string& id, const std::string& snapshot) {
        WriteOp op;
        op.kind = WriteOp::Kind::Save;
        op.id = id;
        op.keyHash = "hash-of-" + id;
        op.snapshot = snapshot;
        op.lastSeen = "seen" + std::to_string(tick);
        op.coins = std::to_string(tick);
        op.summary = SnapshotSummary::read(snapshot);
        commitSaves(store, {op}, tick);
    };
    const auto snapshot = [](int rank, int exp, const std::string& name, int n) {
        return "{\"rank\":" + std::to_string(rank) + ",\"exp\":" + std::to_string(exp) + ",\"name2\":\"" +
               name + "\",\"n\":" + std::to_string(n) + "}";
    };
    const auto chosenName = [&](const std::string& id) {
        auto tx = store.begin(0);
        for (const auto& [account, name] : tx->chosenNames()) {
            if (account == id) {
                return name;
            }
        }
        return std::string("(none)");
    };
    save("OTHER", snapshot(5, 50, "Zed", 0));
    struct Step {
        const char* what;
        std::string snapshot;
        std::optional<std::int64_t> rank;  // on the board; nullopt: not listed
        std::int64_t position;
        std::string name;  // as the account chose it in its last save
    };
    const std::vector<Step> steps = {
        {"first save", snapshot(3, 10, "Ann", 1), 3, 2, "Ann"},
        {"the same rank again", snapshot(3, 10, "Ann", 2), 3, 2, "Ann"},
        {"a higher rank", snapshot(5, 10, "Ann", 3), 5, 2, "Ann"},
        {"more experience than the other", snapshot(5, 60, "Ann", 4), 5, 1, "Ann"},
        {"the same again", snapshot(5, 60, "Ann", 5), 5, 1, "Ann"},
        {"another name", snapshot(5, 60, "Bea", 6), 5, 1, "Bea"},
        {"less experience", snapshot(5, 40, "Bea", 7), 5, 2, "Bea"},
        {"no snapshot", "not json", std::nullopt, 0, "(none)"},
        {"no snapshot again", "still not json", std::nullopt, 0, "(none)"},
        {"a snapshot once more", snapshot(5, 40, "Bea", 8), 5, 2, "Bea"},
        {"no name", snapshot(5, 40, "", 9), 5, 2, "(none)"},
        {"no snapshot after one without a name", "nor this", std::nullopt, 0, "(none)"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        save("ANN", step.snapshot);
        const auto record = store.account("ANN");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->snapshot, step.snapshot);
        const Board board = store.leaderboard("ANN", 10);
        ASSERT_EQ(board.self.has_value(), step.rank.has_value());
        EXPECT_EQ(board.top.size(), step.rank ? 2u : 1u);
        if (step.rank) {
            EXPECT_EQ(board.self->rank, *step.rank);
            EXPECT_EQ(board.self->position, step.position);
        }
        EXPECT_EQ(chosenName("ANN"), step.name);
    }
}

}  // namespace
