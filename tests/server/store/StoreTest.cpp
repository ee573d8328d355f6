// The storage classes themselves, on a real SQLite file and a real
// PostgreSQL database: what is committed comes back byte for byte, after a
// reopen too, and two servers can write to one database at once.

#include "KeyHash.h"
#include "ServerFixture.h"
#include "Store.h"
#include "StoreFactory.h"
#include "WriteBatcher.h"

#include <future>
#include <thread>

namespace {

class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { target_ = freshDatabase(GetParam(), dir_); }

    std::unique_ptr<Store> open() { return StoreFactory::open(target_, 2); }

    static WriteResult write(WriteBatcher& writer, WriteOp op) {
        std::promise<WriteResult> done;
        writer.submit(std::move(op), [&](const WriteOutcome& outcome) { done.set_value(outcome.result); });
        return done.get_future().get();
    }

    static WriteOp op(WriteOp::Kind kind, const std::string& id, const std::string& key,
                      const std::string& snapshot = "") {
        WriteOp o;
        o.kind = kind;
        o.id = id;
        o.keyHash = KeyHash::of(key);
        o.snapshot = snapshot;
        o.summary = SnapshotSummary::read(snapshot);
        return o;
    }

    TempDir dir_;
    std::string target_;
};

TEST_P(StoreTest, WhatIsCommittedComesBackExactlyAfterAReopen) {
    std::string big = VaultCalls::snapshot(30, 7, "Большой игрок 大", 10000);  // about 1.5 MB
    ASSERT_GT(big.size(), 1000000u);
    const std::string odd = "'; DROP TABLE accounts; -- \"\\\r\n\t 🎲";
    {
        auto store = open();
        WriteBatcher writer(*store);
        EXPECT_EQ(write(writer, op(WriteOp::Kind::Register, "BIG", VaultCalls::key("big"))),
                  WriteResult::Registered);
        EXPECT_EQ(write(writer, op(WriteOp::Kind::Register, "BIG", VaultCalls::key("bad"))),
                  WriteResult::Mismatch);
        EXPECT_EQ(write(writer, op(WriteOp::Kind::Save, "BIG", VaultCalls::key("big"), big)),
                  WriteResult::Saved);
        // Holding a snapshot, the account is no new player's any more.
        EXPECT_EQ(write(writer, op(WriteOp::Kind::Register, "BIG", VaultCalls::key("big"))),
                  WriteResult::Exists);
        EXPECT_EQ(write(writer, op(WriteOp::Kind::Save, odd, VaultCalls::key("odd"), odd)),
                  WriteResult::Saved);
        EXPECT_EQ(write(writer, op(WriteOp::Kind::Save, "BIG", VaultCalls::key("bad"), "stolen")),
                  WriteResult::Mismatch);
    }
    auto store = open();
    const auto record = store->account("BIG");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->snapshot, big);
    EXPECT_TRUE(KeyHash::equal(record->keyHash, KeyHash::of(VaultCalls::key("big"))));
    EXPECT_EQ(store->account(odd).value().snapshot, odd);
    EXPECT_FALSE(store->account("NOBODY"));
    const Board board = store->leaderboard("BIG", 50);
    ASSERT_EQ(board.top.size(), 1u);  // the odd save is not a snapshot
    EXPECT_EQ(board.top[0].name, "Большой игрок 大");
    EXPECT_EQ(board.top[0].rank, 30);
    EXPECT_TRUE(store->ping());
}

TEST_P(StoreTest, PromotionsAreSeededOnlyIntoAnEmptyTable) {
    auto store = open();
    EXPECT_TRUE(store->seedPromotions({{"4", "FOUR"}, {"015", "ZERO-FIFTEEN"}, {"15", "FIFTEEN"}}));
    EXPECT_FALSE(store->seedPromotions({{"4", "OTHER"}}));
    store->setPromotion("4", "CHANGED");
    store->setPromotion("99", "NEW");
    EXPECT_EQ(store->promotion("4").value(), "CHANGED");
    EXPECT_EQ(store->promotion("015").value(), "ZERO-FIFTEEN");
    EXPECT_EQ(store->promotion("15").value(), "FIFTEEN");
    EXPECT_FALSE(store->promotion("5"));
    const auto all = store->promotions();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].slot, "015");
    EXPECT_EQ(all[3].slot, "99");
}

TEST_P(StoreTest, TwoServersWriteOneDatabaseAtOnce) {
    auto first = open();
    auto second = open();
    WriteBatcher a(*first);
    WriteBatcher b(*second);
    constexpr int kRounds = 150;
    constexpr int kAccounts = 12;
    std::atomic<int> saved{0};
    std::atomic<int> other{0};
    const auto run = [&](WriteBatcher& writer, bool reverse) {
        std::vector<std::future<void>> waits;
        for (int round = 0; round < kRounds; ++round) {
            for (int i = 0; i < kAccounts; ++i) {
                const int n = reverse ? kAccounts - 1 - i : i;
                const std::string id = "SHARED" + std::to_string(n);
                auto p = std::make_shared<std::promise<void>>();
                waits.push_back(p->get_future());
                writer.submit(
                    op(WriteOp::Kind::Save, id, VaultCalls::key(id), VaultCalls::snapshot(1, round, id)),
                    [&, p](const WriteOutcome& outcome) {
                        (outcome.result == WriteResult::Saved ? saved : other)++;
                        p->set_value();
                    });
            }
        }
        for (auto& w : waits) {
            w.get();
        }
    };
    std::thread t1([&] { run(a, false); });
    std::thread t2([&] { run(b, true); });
    t1.join();
    t2.join();
    EXPECT_EQ(other, 0);
    EXPECT_EQ(saved, 2 * kRounds * kAccounts);
    for (int i = 0; i < kAccounts; ++i) {
        const std::string id = "SHARED" + std::to_string(i);
        EXPECT_EQ(first->account(id).value().snapshot, VaultCalls::snapshot(1, kRounds - 1, id));
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
