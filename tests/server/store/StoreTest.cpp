// The storage classes themselves, on a real SQLite file and a real
// PostgreSQL database: what is committed comes back byte for byte, after a
// reopen too, a batch's writes to one account see each other, two servers
// can write to one database at once, and accounts looked up together (by
// many threads at once) come back as each looked up alone.

#include "AccountRules.h"
#include "KeyHash.h"
#include "ServerFixture.h"
#include "Store.h"
#include "StoreFactory.h"
#include "TimeText.h"
#include "Vault.h"
#include "WriteBatcher.h"

#include <algorithm>
#include <future>
#include <thread>

namespace {

// Each test runs once per backend, against the target that SetUp obtained. The tests reach the
// stores in three ways: through a WriteBatcher, as a server would; through a StoreTransaction
// driven by hand, where the order inside one transaction matters; and through a Vault for lookups
// from many threads. Results are then read back straight from a Store.
class StoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override { target_ = freshDatabase(GetParam(), dir_); }

    // Each call makes another store on the same target_. That is how a test reopens the database
    // after closing it, or has two stores on it at once.
    std::unique_ptr<Store> open() { return StoreFactory::open(target_, 2); }

    // Turns the writer's callback into a blocking call: it returns once the outcome has arrived,
    // so the reference to the local promise stays valid for the callback. Two calls in a row can't
    // share a batch, because the second is submitted after the first is answered. The outcome's
    // heldName is dropped here; the test that needs it applies its writes itself.
    static WriteResult write(WriteBatcher& writer, WriteOp op) {
        std::promise<WriteResult> done;
        writer.submit(std::move(op), [&](const WriteOutcome& outcome) { done.set_value(outcome.result); });
        return done.get_future().get();
    }

    // The key is given in plain and stored in the op as its hash, and the summary is read from the
    // same snapshot text, so the two can't disagree. codeHash and device stay at their defaults:
    // tests that issue or claim a code fill them in afterwards.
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

    // Declared in the fixture, so it outlives the stores and writers, which are locals of the test
    // bodies.
    TempDir dir_;
    std::string target_;
};

TEST_P(StoreTest, WhatIsCommittedComesBackExactlyAfterAReopen) {
    std::string big = VaultCalls::snapshot(30, 7, "Большой игрок 大", 10000);  // about 1.5 MB
    // Guards the test itself: if the helper began to make smaller snapshots, the large-value case
    // would quietly stop being one.
    ASSERT_GT(big.size(), 1000000u);
    // Serves as both Id and snapshot below, so quotes, SQL text, control characters and a
    // four-byte UTF-8 character must survive in the key column as well as in the value.
    const std::string odd = "'; DROP TABLE accounts; -- \"\\\r\n\t 🎲";
    {
        // The inner scope ends before the reopen. Locals go in reverse order, so the writer is
        // gone before the store it refers to.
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
        // The refused save must leave both snapshot and key as they were; the checks on the
        // reopened record would show "stolen" or the hash of the wrong key otherwise.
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

// Slots are texts, not numbers: "015" and "15" are two entries with their own values.
TEST_P(StoreTest, PromotionsAreSeededOnlyIntoAnEmptyTable) {
    auto store = open();
    EXPECT_TRUE(store->seedPromotions({{"4", "FOUR"}, {"015", "ZERO-FIFTEEN"}, {"15", "FIFTEEN"}}));
    EXPECT_FALSE(store->seedPromotions({{"4", "OTHER"}}));
    // setPromotion works whether or not the slot exists: "4" is replaced and "99" is added, which
    // makes three seeded slots into four.
    store->setPromotion("4", "CHANGED");
    store->setPromotion("99", "NEW");
    EXPECT_EQ(store->promotion("4").value(), "CHANGED");
    EXPECT_EQ(store->promotion("015").value(), "ZERO-FIFTEEN");
    EXPECT_EQ(store->promotion("15").value(), "FIFTEEN");
    EXPECT_FALSE(store->promotion("5"));
    const auto all = store->promotions();
    ASSERT_EQ(all.size(), 4u);
    // Text order gives 015, 15, 4, 99. Sorted as numbers, "4" would come first and this check
    // would fail.
    EXPECT_EQ(all[0].slot, "015");
    EXPECT_EQ(all[3].slot, "99");
}

TEST_P(StoreTest, WritesToOneAccountInOneTransactionSeeEachOther) {
    // One transaction as the writer makes it for a batch: the accounts are
    // announced first (an Id may come several times), then each write is
    // applied in turn. What a write changes (rank, key, name, a new account)
    // must be what the next write to that account finds.
    const std::string weird = "W\"\\,{x} 'y'";
    auto store = open();
    {
        WriteBatcher writer(*store);
        ASSERT_EQ(write(writer, op(WriteOp::Kind::Save, "P", VaultCalls::key("p"),
                                   VaultCalls::snapshot(5, 10, "Alice"))),
                  WriteResult::Saved);
        ASSERT_EQ(write(writer, op(WriteOp::Kind::Save, "Q", VaultCalls::key("q"),
                                   VaultCalls::snapshot(7, 10, "Bob"))),
                  WriteResult::Saved);
        WriteOp issue = op(WriteOp::Kind::IssueCode, "P", VaultCalls::key("p"));
        // The code is issued in an earlier, committed transaction, so the claim in the steps below
        // has to find it in the database under the same hash.
        issue.codeHash = KeyHash::of("CODE-OF-P");
        ASSERT_EQ(write(writer, issue), WriteResult::Issued);
    }
    const std::string alice7 = VaultCalls::snapshot(7, 10, "Alice");
    const std::string bob7 = VaultCalls::snapshot(7, 10, "Bob");
    // Carries no snapshot and no name, which is how a held name is let go: the expected heldName
    // is an empty text.
    WriteOp release = op(WriteOp::Kind::Name, "P", VaultCalls::key("p"));
    WriteOp releaseQ = op(WriteOp::Kind::Name, "Q", VaultCalls::key("q"));
    WriteOp claim = op(WriteOp::Kind::ClaimCode, "P", VaultCalls::key("new device"));
    claim.codeHash = KeyHash::of("CODE-OF-P");
    claim.device = "DEVICE-N";
    struct Step {
        WriteOp op;
        WriteResult result;
        // Three cases to keep apart: a name means the account has just come to hold it, an empty
        // text means it holds none now, and nullopt means the write reports no change. P's first
        // save gives nullopt because P already holds Alice; after the release the same save gives
        // "Alice".
        std::optional<std::string> heldName;
    };
    const std::vector<Step> steps = {
        // P moves up from rank 5, to where Q is already: ranked now, after Q.
        {op(WriteOp::Kind::Save, "P", VaultCalls::key("p"), alice7), WriteResult::Saved, std::nullopt},
        // R is new, and reaches the rank last.
        {op(WriteOp::Kind::Save, "R", VaultCalls::key("r"), VaultCalls::snapshot(7, 10, "Carol")),
         WriteResult::Saved, "Carol"},
        // The same rank again: P keeps the time it reached it, between Q and R.
        {op(WriteOp::Kind::Save, "P", VaultCalls::key("p"), alice7), WriteResult::Saved, std::nullopt},
        {release, WriteResult::Named, ""},
        {op(WriteOp::Kind::Save, "P", VaultCalls::key("p"), alice7), WriteResult::Saved, "Alice"},
        {op(WriteOp::Kind::Save, "R", VaultCalls::key("r"), alice7), WriteResult::Saved, std::nullopt},
        {op(WriteOp::Kind::Register, "R", VaultCalls::key("r")), WriteResult::Exists, std::nullopt},
        {op(WriteOp::Kind::Register, "R", VaultCalls::key("p")), WriteResult::Mismatch, std::nullopt},
        // Bob is Q's: R is told so until Q lets it go.
        {op(WriteOp::Kind::Save, "R", VaultCalls::key("r"), bob7), WriteResult::Saved, std::nullopt},
        {op(WriteOp::Kind::Save, "R", VaultCalls::key("r"), bob7), WriteResult::Saved, std::nullopt},
        {releaseQ, WriteResult::Named, ""},
        {op(WriteOp::Kind::Save, "R", VaultCalls::key("r"), bob7), WriteResult::Saved, "Bob"},
        {claim, WriteResult::Moved, std::nullopt},
        {op(WriteOp::Kind::Save, "P", VaultCalls::key("p"), alice7), WriteResult::Mismatch, std::nullopt},
        {op(WriteOp::Kind::Save, "P", VaultCalls::key("new device"), alice7), WriteResult::Saved,
         std::nullopt},
        {op(WriteOp::Kind::Register, weird, VaultCalls::key("w")), WriteResult::Registered, std::nullopt},
        {op(WriteOp::Kind::Register, weird, VaultCalls::key("x")), WriteResult::Mismatch, std::nullopt},
    };
    {
        // Bypasses the writer so that all 17 steps surely fall into one transaction; a batcher
        // could split them, and later steps would then read committed data instead of their
        // predecessors' changes.
        std::unique_ptr<StoreTransaction> tx = store->begin(0);
        // Views into the Ids held by steps, which outlives the transaction.
        std::vector<std::string_view> ids;
        for (const Step& step : steps) {
            ids.push_back(step.op.id);
        }
        // Sorting brings repeats together but doesn't remove them: P and R are each announced
        // seven times.
        std::sort(ids.begin(), ids.end());
        tx->expectAccounts(ids);
        // Raised by one microsecond before each step, so no two steps share a time. The order of
        // equal ranks on the board depends on it.
        std::int64_t now = TimeText::nowMicros();
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const WriteOutcome outcome = AccountRules::apply(*tx, steps[i].op, ++now);
            EXPECT_EQ(outcome.result, steps[i].result) << "step " << i + 1;
            // Checked besides the result because a save is answered Saved even when its name
            // belongs to someone else; only heldName tells the two apart.
            EXPECT_EQ(outcome.heldName, steps[i].heldName) << "step " << i + 1;
        }
        tx->commit();
    }
    // All three end at rank 7 with exp 10, so the time they reached the rank decides: Q before the
    // transaction, P in step 1, R in step 2. Had P's later saves renewed its time, R would stand
    // before P. The weird account has registered but holds no snapshot, so it isn't listed.
    const Board board = store->leaderboard("R", 10);
    ASSERT_EQ(board.top.size(), 3u);
    EXPECT_EQ(board.top[0].id, "Q");
    EXPECT_EQ(board.top[1].id, "P");
    EXPECT_EQ(board.top[2].id, "R");
    EXPECT_EQ(board.self.value().position, 3);
    EXPECT_EQ(store->heldName("P").value().name, "Alice");
    EXPECT_FALSE(store->heldName("Q"));
    EXPECT_EQ(store->heldName("R").value().name, "Bob");
    // The claim in step 13 replaced P's key, which is why step 14 with the old key is a Mismatch
    // and step 15 with the new one is Saved.
    EXPECT_TRUE(KeyHash::equal(store->keyHash("P").value(), KeyHash::of(VaultCalls::key("new device"))));
    EXPECT_EQ(store->account("P").value().snapshot, alice7);
    EXPECT_TRUE(KeyHash::equal(store->keyHash(weird).value(), KeyHash::of(VaultCalls::key("w"))));
}

TEST_P(StoreTest, AWriteTheDatabaseRefusesSinksItsTransactionAndNothingAfterIt) {
    if (GetParam() != Backend::Postgres) {
        GTEST_SKIP() << "SQLite keeps a NUL byte in a text";
    }
    // PostgreSQL refuses a text with a NUL byte in it. The refusal of a
    // write sent without waiting comes out of the commit: nothing of the
    // transaction is kept, and the connection goes on working.
    const std::string refused("Delete\0and more", 15);
    auto store = open();
    {
        std::unique_ptr<StoreTransaction> tx = store->begin(0);
        std::int64_t now = TimeText::nowMicros();
        // Saved here means accepted into the transaction, not yet kept: A must vanish along with B
        // when the commit fails.
        EXPECT_EQ(AccountRules::apply(*tx, op(WriteOp::Kind::Save, "A", VaultCalls::key("a"), "kept?"), ++now)
                      .result,
                  WriteResult::Saved);
        // Both calls stand inside the check, since the refusal may surface only at the commit.
        EXPECT_THROW(
            {
                AccountRules::apply(*tx, op(WriteOp::Kind::Save, "B", VaultCalls::key("b"), refused), ++now);
                tx->commit();
            },
            StoreError);
    }
    EXPECT_FALSE(store->account("A"));
    EXPECT_FALSE(store->account("B"));
    WriteBatcher writer(*store);
    // The same refusal through the writer becomes an answer, Failed, not an exception, and the
    // writer must still serve the next save.
    EXPECT_EQ(write(writer, op(WriteOp::Kind::Save, "B", VaultCalls::key("b"), refused)),
              WriteResult::Failed);
    EXPECT_EQ(write(writer, op(WriteOp::Kind::Save, "A", VaultCalls::key("a"), "kept")), WriteResult::Saved);
    EXPECT_EQ(store->account("A").value().snapshot, "kept");
    EXPECT_FALSE(store->account("B"));
}

// Both writers save the same twelve accounts under the same keys, so no save has a reason to be a
// Mismatch and anything but Saved counts as a failure.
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
                // One writer goes 0 to 11 and the other 11 to 0. Locking rows in opposite orders
                // is the classic way to a deadlock between two transactions, so the test provokes
                // it.
                const int n = reverse ? kAccounts - 1 - i : i;
                const std::string id = "SHARED" + std::to_string(n);
                // Shared with the callback, which may run long after this turn of the loop has
                // ended.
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
        // The callbacks refer to the counters outside, so a thread doesn't finish before its 1800
        // saves are answered.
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
        // Which server writes last is open, but both end each account with round 149, so the final
        // snapshot is the same either way.
        EXPECT_EQ(first->account(id).value().snapshot, VaultCalls::snapshot(1, kRounds - 1, id));
    }
}

TEST_P(StoreTest, AccountsLookedUpTogetherAreEachAsLookedUpAlone) {
    // Ids that a list of texts must carry as they are: separators and quotes
    // of the database's array syntax, its NULL, spaces, other scripts, the
    // longest an Id may be.
    const std::vector<std::string> stored = {
        "PLAIN",      "with,comma",  "{braced}",
        "quo\"ted",   "back\\slash", "NULL",
        "  spaced  ", "Игрок 大 🎲",  std::string(AccountRules::kMaxIdBytes, 'L')};
    {
        auto store = open();
        WriteBatcher writer(*store);
        for (const std::string& id : stored) {
            ASSERT_EQ(write(writer, op(WriteOp::Kind::Save, id, VaultCalls::key(id), "snapshot of " + id)),
                      WriteResult::Saved)
                << id;
        }
    }
    auto store = open();
    struct Case {
        const char* what;
        std::vector<std::string> ids;
    };
    std::vector<std::string> reversed(stored.rbegin(), stored.rend());
    // The near misses are what a wrongly split, trimmed or case-folded list would look up: "with"
    // and "comma" from "with,comma", or "null" for "NULL". None of them is stored, so each must
    // come back empty.
    const Case cases[] = {
        {"none", {}},
        {"one", {"PLAIN"}},
        {"one missing", {"NOBODY"}},
        {"all, backwards", reversed},
        {"missing among them, twice over",
         {"NOBODY", "NULL", "plain", "NULL", "{braced}", "NOBODY", "PLAIN"}},
        {"near misses", {"with", "comma", "braced", "quo", "spaced", "  spaced", "null"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Answers go by position: entry i belongs to ids[i], a repeated Id is answered at each of
        // its places, and a missing one leaves an empty entry instead of shortening the list.
        const std::vector<std::optional<AccountRecord>> found = store->accounts(c.ids);
        ASSERT_EQ(found.size(), c.ids.size());
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            SCOPED_TRACE(c.ids[i]);
            const std::optional<AccountRecord> alone = store->account(c.ids[i]);
            // Worked out from the test's own list, so the joint and the single lookup can't agree
            // on the same wrong answer unnoticed.
            const bool known = std::find(stored.begin(), stored.end(), c.ids[i]) != stored.end();
            ASSERT_EQ(found[i].has_value(), known);
            ASSERT_EQ(alone.has_value(), known);
            if (known) {
                EXPECT_EQ(found[i]->snapshot, "snapshot of " + c.ids[i]);
                EXPECT_EQ(found[i]->snapshot, alone->snapshot);
                EXPECT_EQ(found[i]->keyHash, alone->keyHash);
                EXPECT_TRUE(KeyHash::equal(found[i]->keyHash, KeyHash::of(VaultCalls::key(c.ids[i]))));
            }
        }
    }
}

TEST_P(StoreTest, LookupsFromManyThreadsAtOnceEachGetTheirOwnAccount) {
    // Two read threads for sixteen callers: on PostgreSQL the lookups that
    // wait go to the database together, and each answer must still reach
    // the caller that asked for it.
    constexpr int kAccounts = 40;
    const auto id = [](int n) { return "LOOK" + std::to_string(n); };
    {
        auto store = open();
        WriteBatcher writer(*store);
        for (int n = 0; n < kAccounts; ++n) {
            ASSERT_EQ(write(writer, op(WriteOp::Kind::Save, id(n), VaultCalls::key(id(n)),
                                       VaultCalls::snapshot(1, n, id(n)))),
                      WriteResult::Saved);
        }
    }
    // The vault takes over a newly opened store; the one that saved the accounts is closed by
    // then.
    Vault vault(open(), 2);
    constexpr int kCallers = 16;
    constexpr int kRounds = 60;
    std::atomic<int> right{0};
    std::vector<std::string> wrong[kCallers];
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            std::vector<std::future<void>> waits;
            for (int r = 0; r < kRounds; ++r) {
                // Every fifth one asks for an account nobody saved.
                const int n = (c * 7 + r * 3) % (kAccounts + kAccounts / 4);
                auto p = std::make_shared<std::promise<void>>();
                waits.push_back(p->get_future());
                vault.readAccount(id(n), [&, c, n, p](std::optional<std::optional<AccountRecord>> found) {
                    // The outer optional is empty when the lookup failed, the inner one when there
                    // is no such account. For an unsaved Id only the second is right; a failure
                    // counts as wrong.
                    const bool ok = found && (n < kAccounts ? *found && (*found)->snapshot ==
                                                                            VaultCalls::snapshot(1, n, id(n))
                                                            : !*found);
                    if (ok) {
                        ++right;
                    } else {
                        wrong[c].push_back(
                            id(n) +
                            (found ? (*found ? " came back as another" : " came back missing") : " failed"));
                    }
                    p->set_value();
                });
            }
            // The callbacks write to the test's locals, so a caller waits for all its answers
            // before it ends.
            for (auto& w : waits) {
                w.get();
            }
        });
    }
    for (auto& t : callers) {
        t.join();
    }
    for (int c = 0; c < kCallers; ++c) {
        // The message is built only when the check fails, so wrong[c][0] isn't read from an empty
        // list.
        EXPECT_TRUE(wrong[c].empty()) << wrong[c].size() << " wrong answers, the first: " << wrong[c][0];
    }
    // 16 callers with 60 rounds make 960 right answers, the lookups of unsaved accounts included.
    EXPECT_EQ(right, kCallers * kRounds);
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
