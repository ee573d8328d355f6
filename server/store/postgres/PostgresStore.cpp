/*
 * Answers reads on connections borrowed from a pool and sends writes through a fixed set of writer
 * connections, each behind its own mutex. Construction creates the tables and, where there was no
 * `names` table yet, runs the backfill in the same transaction. A write locks a writer, gets its
 * connection through connection() and moves the lock into a PostgresTransaction, which keeps it
 * until it is destroyed. The single-row lookups give nullopt for a missing row, while a failed
 * statement surfaces as StoreError, except in ping().
 */
#include "PostgresStore.h"

#include "PgFetcher.h"
#include "PostgresTransaction.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Run at every start, so each statement has to be harmless when its table or index exists; for the
// same reason a column added to a CREATE TABLE here does not reach a database that already has the
// table. COLLATE "C" compares keys by bytes, whatever the database's locale. The accounts_board
// index has the sort order and the `listed` filter of leaderboard(), and should change with it.
// The primary key of `names` allows one holder per folded name, and that of `transfer_codes` one
// code per account.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id TEXT COLLATE "C" PRIMARY KEY,
    key_hash TEXT NOT NULL,
    rank BIGINT NOT NULL DEFAULT 0,
    exp BIGINT NOT NULL DEFAULT 0,
    name TEXT NOT NULL DEFAULT '',
    listed BOOLEAN NOT NULL DEFAULT FALSE,
    ranked_at BIGINT NOT NULL DEFAULT 0,
    created_at BIGINT NOT NULL,
    saved_at BIGINT NOT NULL DEFAULT 0,
    last_seen TEXT NOT NULL DEFAULT '',
    coins TEXT NOT NULL DEFAULT '',
    snapshot TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS accounts_board ON accounts (rank DESC, exp DESC, ranked_at, id) INCLUDE (name) WHERE listed;
CREATE TABLE IF NOT EXISTS achievements (
    account_id TEXT COLLATE "C" NOT NULL,
    achievement TEXT COLLATE "C" NOT NULL,
    unlocked_at BIGINT NOT NULL,
    PRIMARY KEY (account_id, achievement)
);
CREATE TABLE IF NOT EXISTS promotions (
    slot TEXT COLLATE "C" PRIMARY KEY,
    code TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS names (
    folded TEXT COLLATE "C" PRIMARY KEY,
    account_id TEXT COLLATE "C" NOT NULL,
    name TEXT NOT NULL,
    held_at BIGINT NOT NULL
);
CREATE INDEX IF NOT EXISTS names_account ON names (account_id);
CREATE TABLE IF NOT EXISTS transfer_codes (
    account_id TEXT COLLATE "C" PRIMARY KEY,
    code_hash TEXT COLLATE "C" NOT NULL,
    expires_at BIGINT NOT NULL,
    spent BOOLEAN NOT NULL DEFAULT FALSE
);
CREATE UNIQUE INDEX IF NOT EXISTS transfer_codes_hash ON transfer_codes (code_hash);
CREATE TABLE IF NOT EXISTS histories (
    account_id TEXT COLLATE "C" PRIMARY KEY,
    record TEXT NOT NULL,
    saved_at BIGINT NOT NULL
);
CREATE TABLE IF NOT EXISTS health (
    id INTEGER PRIMARY KEY,
    probed_at BIGINT NOT NULL
);
)sql";

}  // namespace

// A count of zero connections is raised to one for readers and writers alike. The pool's factory
// captures copies of `url` and `budget`, so it can open connections after the constructor's
// arguments are gone. If anything below throws, the transaction's destructor rolls the tables
// back.
PostgresStore::PostgresStore(const std::string& url, unsigned readConnections, unsigned writeConnections,
                             NamesBackfill backfill, std::chrono::milliseconds budget)
    : url_(url), budget_(budget), readers_(readConnections == 0 ? 1 : readConnections, [url, budget] {
          return std::make_unique<PgConnection>(url, budget);
      }) {
    for (unsigned i = 0; i < std::max(1u, writeConnections); ++i) {
        // Held by pointer because a std::mutex cannot be moved when the vector grows.
        writers_.push_back(std::make_unique<Writer>());
    }
    std::unique_lock lock(writers_[0]->mutex);
    PgConnection& db = connection(*writers_[0]);
    // Servers starting together create the tables one after the other; the
    // names of a database that had none come in the same transaction.
    PostgresTransaction tx(db, std::move(lock));
    db.exec("SELECT pg_advisory_xact_lock(72031015)");
    // Asked before kSchema runs, which creates the table: afterwards the count would be 1 on a
    // first start too.
    const bool hadNames =
        db.run(
              "SELECT COUNT(*) FROM pg_catalog.pg_tables WHERE schemaname = current_schema() AND tablename = "
              "'names'",
              {})
            .integer(0, 0) > 0;
    db.execScript(kSchema);
    if (!hadNames && backfill) {
        // Shares the transaction with the CREATE TABLE: if the backfill throws, the `names` table
        // goes as well, and the next start finds none and runs the backfill again.
        backfill(tx);
    }
    tx.commit();
}

PgConnection& PostgresStore::connection(Writer& w) {
    if (!w.connection || !w.connection->usable()) {
        // The broken connection is dropped before the new one is opened. If opening throws, the
        // pointer stays null and the next call tries again.
        w.connection.reset();
        w.connection = std::make_unique<PgConnection>(url_, budget_);
        // A writer's statements all find their rows by key: one plan each,
        // made once, rather than a plan for each batch's list of Ids.
        w.connection->exec("SET plan_cache_mode = force_generic_plan");
    }
    return *w.connection;
}

// A StoreError from getting a connection or from the query both count as a failed ping; other
// exceptions pass through.
bool PostgresStore::ping() {
    try {
        auto db = readers_.acquire();
        return db->run("SELECT 1", {}).rows() == 1;
    } catch (const StoreError&) {
        return false;
    }
}

std::optional<AccountRecord> PostgresStore::account(const std::string& id) {
    auto db = readers_.acquire();
    PgResult r = db->run("SELECT key_hash, snapshot FROM accounts WHERE id = $1", {id});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return AccountRecord{r.text(0, 0), r.text(0, 1)};
}

// The result has one slot per requested Id, in the order of the request. The database returns rows
// in no set order and one row for a repeated Id, so they are indexed by Id first. For {"b", "x",
// "b"} with only "b" stored, slots 0 and 2 get the record and slot 1 stays empty.
std::vector<std::optional<AccountRecord>> PostgresStore::accounts(const std::vector<std::string>& ids) {
    std::vector<std::optional<AccountRecord>> found(ids.size());
    if (ids.empty()) {
        return found;
    }
    auto db = readers_.acquire();
    PgResult r = db->run("SELECT id, key_hash, snapshot FROM accounts WHERE id = ANY($1)",
                         {PgConnection::Texts{&ids}});
    std::unordered_map<std::string, std::size_t> row;
    row.reserve(static_cast<std::size_t>(r.rows()));
    for (int i = 0; i < r.rows(); ++i) {
        row.emplace(r.text(i, 0), static_cast<std::size_t>(i));
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (auto at = row.find(ids[i]); at != row.end()) {
            const int k = static_cast<int>(at->second);
            found[i] = AccountRecord{r.text(k, 1), r.text(k, 2)};
        }
    }
    return found;
}

// The fetcher opens a connection of its own from the same URL, so its lookups take none from the
// pool.
std::unique_ptr<AccountFetcher> PostgresStore::fetcher(boost::asio::io_context& io) {
    return std::make_unique<PgFetcher>(io, url_, budget_);
}

std::optional<std::string> PostgresStore::keyHash(const std::string& id) {
    auto db = readers_.acquire();
    PgResult r = db->run("SELECT key_hash FROM accounts WHERE id = $1", {id});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return r.text(0, 0);
}

// Oldest first; achievements unlocked at the same time are ordered by name, so the list comes out
// the same on each call.
std::vector<Achievement> PostgresStore::achievements(const std::string& id) {
    auto db = readers_.acquire();
    PgResult r = db->run(
        "SELECT achievement, unlocked_at FROM achievements WHERE account_id = $1 ORDER BY unlocked_at, "
        "achievement",
        {id});
    std::vector<Achievement> list;
    for (int i = 0; i < r.rows(); ++i) {
        list.push_back({r.text(i, 0), r.integer(i, 1)});
    }
    return list;
}

Board PostgresStore::leaderboard(const std::string& id, int limit) {
    auto db = readers_.acquire();
    // One view of the table for the list and the caller's position.
    db->exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
    Board board;
    PgResult top = db->run(
        "SELECT a.id, COALESCE(n.name, ''), a.rank FROM accounts a LEFT JOIN names n ON n.account_id = a.id"
        " WHERE a.listed ORDER BY a.rank DESC, a.exp DESC, a.ranked_at, a.id LIMIT $1",
        {std::int64_t{limit}});
    for (int i = 0; i < top.rows(); ++i) {
        // The position is the row's place in the sort, so equal ranks still get different
        // positions. An account without a held name is listed with an empty one, thanks to the
        // LEFT JOIN.
        board.top.push_back({i + 1, top.text(i, 0), top.text(i, 1), top.integer(i, 2)});
    }
    PgResult self = db->run(
        "SELECT a.rank, a.exp, a.ranked_at, COALESCE(n.name, '') FROM accounts a"
        " LEFT JOIN names n ON n.account_id = a.id WHERE a.id = $1 AND a.listed",
        {id});
    // An account that is missing or not listed has no row here, and `board.self` is left as it
    // was.
    if (self.rows() == 1) {
        const std::int64_t rank = self.integer(0, 0);
        const std::int64_t exp = self.integer(0, 1);
        const std::int64_t rankedAt = self.integer(0, 2);
        // Counts the listed accounts that sort before this one, so the condition must spell out
        // the same order as the ORDER BY above. For rank 5, exp 10, ranked_at 100 and Id "b", the
        // accounts (5, 20, 300, "z"), (5, 10, 90, "z") and (5, 10, 100, "a") are ahead: the count
        // is 3 and the position 4.
        PgResult ahead = db->run(
            "SELECT COUNT(*) FROM accounts WHERE listed AND (rank > $1 OR (rank = $1 AND (exp > $2"
            " OR (exp = $2 AND (ranked_at < $3 OR (ranked_at = $3 AND id < $4))))))",
            {rank, exp, rankedAt, id});
        board.self = Board::Row{ahead.integer(0, 0) + 1, id, self.text(0, 3), rank};
    }
    db->exec("COMMIT");
    return board;
}

std::optional<HeldName> PostgresStore::heldName(const std::string& account) {
    auto db = readers_.acquire();
    PgResult r = db->run("SELECT name, folded FROM names WHERE account_id = $1 LIMIT 1", {account});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return HeldName{account, r.text(0, 0), r.text(0, 1)};
}

std::optional<HeldName> PostgresStore::nameHolder(const std::string& folded) {
    auto db = readers_.acquire();
    PgResult r = db->run("SELECT account_id, name FROM names WHERE folded = $1", {folded});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return HeldName{r.text(0, 0), r.text(0, 1), folded};
}

std::optional<std::string> PostgresStore::transferAccount(const std::string& codeHash) {
    auto db = readers_.acquire();
    PgResult r = db->run("SELECT account_id FROM transfer_codes WHERE code_hash = $1", {codeHash});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return r.text(0, 0);
}

std::optional<std::string> PostgresStore::history(const std::string& id) {
    auto db = readers_.acquire();
    PgResult r = db->run("SELECT record FROM histories WHERE account_id = $1", {id});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return r.text(0, 0);
}

std::optional<std::string> PostgresStore::promotion(const std::string& slot) {
    auto db = readers_.acquire();
    PgResult r = db->run("SELECT code FROM promotions WHERE slot = $1", {slot});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return r.text(0, 0);
}

std::vector<Promotion> PostgresStore::promotions() {
    auto db = readers_.acquire();
    PgResult r = db->run("SELECT slot, code FROM promotions ORDER BY slot", {});
    std::vector<Promotion> list;
    for (int i = 0; i < r.rows(); ++i) {
        list.push_back({r.text(i, 0), r.text(i, 1)});
    }
    return list;
}

// Goes through writer 0, which begin() also hands out, so it waits while a transaction of that
// lane is alive.
void PostgresStore::setPromotion(const std::string& slot, const std::string& code) {
    std::unique_lock lock(writers_[0]->mutex);
    PgConnection& db = connection(*writers_[0]);
    PostgresTransaction tx(db, std::move(lock));
    db.run("INSERT INTO promotions (slot, code) VALUES ($1, $2) ON CONFLICT (slot) DO UPDATE SET code = $2",
           {slot, code});
    tx.commit();
}

// Fills the table only while it is empty, and tells whether it did. The advisory lock lasts until
// the transaction ends, so of two servers starting together the second counts after the first has
// committed. Its number differs from the constructor's, so seeding does not wait for table
// creation.
bool PostgresStore::seedPromotions(const std::vector<Promotion>& initial) {
    std::unique_lock lock(writers_[0]->mutex);
    PgConnection& db = connection(*writers_[0]);
    PostgresTransaction tx(db, std::move(lock));
    db.exec("SELECT pg_advisory_xact_lock(72031016)");
    if (db.run("SELECT COUNT(*) FROM promotions", {}).integer(0, 0) > 0) {
        // Leaving without a commit rolls back, which also releases the advisory lock.
        return false;
    }
    for (const auto& p : initial) {
        db.run("INSERT INTO promotions (slot, code) VALUES ($1, $2) ON CONFLICT DO NOTHING",
               {p.slot, p.code});
    }
    tx.commit();
    return true;
}

// Lanes beyond the number of writers wrap around: with 2 writers, lanes 0 and 2 share the first
// one. The second caller then blocks until the first transaction is destroyed, not merely
// committed. A thread must therefore end its transaction before it begins another on the same
// writer, and must destroy it itself, since a std::mutex is unlocked by the thread that locked it.
std::unique_ptr<StoreTransaction> PostgresStore::begin(unsigned lane) {
    Writer& w = *writers_[lane % writers_.size()];
    std::unique_lock lock(w.mutex);
    PgConnection& db = connection(w);
    return std::make_unique<PostgresTransaction>(db, std::move(lock));
}
