#include "SqliteStore.h"

#include "SqliteTransaction.h"

#include <sqlite3.h>

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts (
    id TEXT PRIMARY KEY NOT NULL,
    key_hash TEXT NOT NULL,
    rank INTEGER NOT NULL DEFAULT 0,
    exp INTEGER NOT NULL DEFAULT 0,
    name TEXT NOT NULL DEFAULT '',
    listed INTEGER NOT NULL DEFAULT 0,
    ranked_at INTEGER NOT NULL DEFAULT 0,
    created_at INTEGER NOT NULL,
    saved_at INTEGER NOT NULL DEFAULT 0,
    last_seen TEXT NOT NULL DEFAULT '',
    coins TEXT NOT NULL DEFAULT '',
    snapshot TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS accounts_board ON accounts (rank DESC, exp DESC, ranked_at, id, name) WHERE listed = 1;
CREATE TABLE IF NOT EXISTS achievements (
    account_id TEXT NOT NULL,
    achievement TEXT NOT NULL,
    unlocked_at INTEGER NOT NULL,
    PRIMARY KEY (account_id, achievement)
);
CREATE TABLE IF NOT EXISTS promotions (
    slot TEXT PRIMARY KEY NOT NULL,
    code TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS names (
    folded TEXT PRIMARY KEY NOT NULL,
    account_id TEXT NOT NULL,
    name TEXT NOT NULL,
    held_at INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS names_account ON names (account_id);
CREATE TABLE IF NOT EXISTS transfer_codes (
    account_id TEXT PRIMARY KEY NOT NULL,
    code_hash TEXT NOT NULL,
    expires_at INTEGER NOT NULL,
    spent INTEGER NOT NULL DEFAULT 0
);
CREATE UNIQUE INDEX IF NOT EXISTS transfer_codes_hash ON transfer_codes (code_hash);
CREATE TABLE IF NOT EXISTS histories (
    account_id TEXT PRIMARY KEY NOT NULL,
    record TEXT NOT NULL,
    saved_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS health (
    id INTEGER PRIMARY KEY NOT NULL,
    probed_at INTEGER NOT NULL
);
)sql";

std::atomic<std::uint64_t> nextSerial{1};
std::mutex liveMutex;
std::unordered_set<std::uint64_t> liveStores;

// The connections a thread reads through, one per store it has read from.
struct ThreadReader {
    std::uint64_t store;
    SqliteConnection* connection;
};
thread_local std::vector<ThreadReader> threadReaders;
// The checkpointer makes another pass while the one before it let this many
// pages or more be committed meanwhile (1 MiB), up to this many passes.
constexpr int kLeftToTheWriter = 256;
constexpr int kMostPasses = 4;

// A thread holding this many looks for stores that are gone.
constexpr std::size_t kKeptStores = 8;

// A read transaction: every query inside sees one state of the file.
class ReadTransaction {
public:
    explicit ReadTransaction(SqliteConnection& db) : db_(db) { db_.exec("BEGIN"); }
    ~ReadTransaction() {
        try {
            db_.resetAll();
            db_.exec("COMMIT");
        } catch (const StoreError&) {
        }
    }

private:
    SqliteConnection& db_;
};

}  // namespace

SqliteStore::SqliteStore(const std::string& path, unsigned readConnections, NamesBackfill backfill,
                         std::chrono::milliseconds budget, int checkpointPages)
    : path_(path),
      checkpointPages_(std::max(checkpointPages, 1)),
      writer_(path, budget),
      budget_(budget),
      serial_(nextSerial.fetch_add(1)) {
    readers_.reserve(readConnections);
    {
        std::lock_guard lock(liveMutex);
        liveStores.insert(serial_);
    }
    {
        // The tables and the names of a database that had none, all or nothing.
        SqliteTransaction tx(writer_, std::unique_lock(writerMutex_));
        auto& had =
            writer_.statement("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'names'");
        const bool hadNames = had.step() && had.integer(0) > 0;
        had.reset();
        writer_.exec(kSchema);
        if (!hadNames && backfill) {
            backfill(tx);
        }
        tx.commit();
    }
    // Replaces the automatic checkpoint, which would run inside a commit.
    sqlite3_wal_hook(writer_.handle(), &SqliteStore::onWalCommit, this);
    checkpointer_ = std::thread([this] { checkpointLoop(); });
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(liveMutex);
        liveStores.erase(serial_);
    }
    {
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWanted_.notify_all();
    checkpointer_.join();
    sqlite3_wal_hook(writer_.handle(), nullptr, nullptr);
}

int SqliteStore::onWalCommit(void* self, sqlite3* db, const char* name, int pages) {
    auto* store = static_cast<SqliteStore*>(self);
    if (pages < store->checkpointPages_) {
        return SQLITE_OK;
    }
    const Copy copy = store->copy_.load();
    if (copy == Copy::WriterLeft) {
        // The checkpointer has copied the log back as far as it was when it
        // began its last pass; the writer copies the few pages committed
        // since, on its own thread, where no commit can come in between. The
        // whole log is then in the file, and the next commit starts the log
        // over from its beginning, overwriting it in place. Without this the
        // checkpointer never catches up with a steady stream of commits, and
        // the log grows for as long as the stream lasts, each commit paying
        // for a longer file.
        store->copy_ = Copy::None;
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        return SQLITE_OK;
    }
    if (copy == Copy::None) {
        store->copy_ = Copy::Checkpointer;
        std::lock_guard lock(store->checkpointMutex_);
        store->walPages_ = pages;
        store->checkpointWanted_.notify_one();
    }
    return SQLITE_OK;  // the checkpointer is at it
}

void SqliteStore::checkpointLoop() {
    std::unique_ptr<SqliteConnection> db;
    std::unique_lock lock(checkpointMutex_);
    while (true) {
        checkpointWanted_.wait(lock, [&] { return stopping_ || walPages_ > 0; });
        if (stopping_) {
            break;
        }
        walPages_ = 0;
        lock.unlock();
        bool copied = false;
        try {
            if (!db) {
                db = std::make_unique<SqliteConnection>(path_);
            }
            // Copies what readers no longer need; never blocks the writer.
            // Again while the commits made during a pass were many, so that
            // what is left to the writer is little.
            int before = -1;
            for (int pass = 0; pass < kMostPasses; ++pass) {
                int logged = 0;
                int done = 0;
                if (sqlite3_wal_checkpoint_v2(db->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged,
                                              &done) != SQLITE_OK) {
                    copied = false;
                    break;
                }
                copied = true;
                if (before >= 0 && logged - before < kLeftToTheWriter) {
                    break;
                }
                before = logged;
            }
            if (copied) {
                // What the passes wrote into the file goes to the disk here,
                // not in the sync that ends the writer's share of the copy.
                sqlite3_file* file = nullptr;
                if (sqlite3_file_control(db->handle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) ==
                        SQLITE_OK &&
                    file != nullptr && file->pMethods != nullptr) {
                    file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
                }
            }
        } catch (const StoreError&) {
            db.reset();  // tried again after the next commits
            copied = false;
        }
        copy_ = copied ? Copy::WriterLeft : Copy::None;
        lock.lock();
    }
    lock.unlock();
    if (db) {
        sqlite3_wal_checkpoint_v2(db->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
}

SqliteConnection& SqliteStore::reader() {
    for (const ThreadReader& r : threadReaders) {
        if (r.store == serial_) {
            return *r.connection;
        }
    }
    if (threadReaders.size() >= kKeptStores) {
        // Entries of stores closed since (a store's serial is never reused,
        // so such an entry is never taken for a later store's).
        std::lock_guard lock(liveMutex);
        std::erase_if(threadReaders, [](const ThreadReader& r) { return liveStores.count(r.store) == 0; });
    }
    auto made = std::make_unique<SqliteConnection>(path_, budget_, true);
    SqliteConnection* connection = made.get();
    {
        std::lock_guard lock(readersMutex_);
        readers_.push_back(std::move(made));
    }
    threadReaders.push_back({serial_, connection});
    return *connection;
}

bool SqliteStore::ping() {
    try {
        auto& q = reader().statement("SELECT COUNT(*) FROM promotions");
        const bool answered = q.step();
        q.reset();
        return answered;
    } catch (const StoreError&) {
        return false;
    }
}

std::optional<AccountRecord> SqliteStore::account(const std::string& id) {
    SqliteConnection& db = reader();
    auto& q = db.statement("SELECT key_hash, snapshot FROM accounts WHERE id = ?1");
    q.bind(1, id);
    if (!q.step()) {
        return std::nullopt;
    }
    AccountRecord record{q.text(0), q.text(1)};
    q.reset();
    return record;
}

std::optional<std::string> SqliteStore::keyHash(const std::string& id) {
    SqliteConnection& db = reader();
    auto& q = db.statement("SELECT key_hash FROM accounts WHERE id = ?1");
    q.bind(1, id);
    if (!q.step()) {
        return std::nullopt;
    }
    std::string hash = q.text(0);
    q.reset();
    return hash;
}

std::vector<Achievement> SqliteStore::achievements(const std::string& id) {
    SqliteConnection& db = reader();
    auto& q = db.statement(
        "SELECT achievement, unlocked_at FROM achievements WHERE account_id = ?1"
        " ORDER BY unlocked_at, achievement");
    q.bind(1, id);
    std::vector<Achievement> list;
    while (q.step()) {
        list.push_back({q.text(0), q.integer(1)});
    }
    return list;
}

Board SqliteStore::leaderboard(const std::string& id, int limit) {
    SqliteConnection& db = reader();
    ReadTransaction snapshot(db);
    Board board;
    auto& top = db.statement(
        "SELECT a.id, COALESCE(n.name, ''), a.rank FROM accounts a LEFT JOIN names n ON n.account_id = a.id"
        " WHERE a.listed = 1 ORDER BY a.rank DESC, a.exp DESC, a.ranked_at, a.id LIMIT ?1");
    top.bind(1, std::int64_t{limit});
    while (top.step()) {
        board.top.push_back(
            {static_cast<std::int64_t>(board.top.size()) + 1, top.text(0), top.text(1), top.integer(2)});
    }
    auto& self = db.statement(
        "SELECT a.rank, a.exp, a.ranked_at, COALESCE(n.name, '') FROM accounts a"
        " LEFT JOIN names n ON n.account_id = a.id WHERE a.id = ?1 AND a.listed = 1");
    self.bind(1, id);
    if (self.step()) {
        const std::int64_t rank = self.integer(0);
        const std::int64_t exp = self.integer(1);
        const std::int64_t rankedAt = self.integer(2);
        Board::Row row{0, id, self.text(3), rank};
        auto& ahead = db.statement(
            "SELECT COUNT(*) FROM accounts WHERE listed = 1 AND (rank > ?1 OR (rank = ?1 AND (exp > ?2"
            " OR (exp = ?2 AND (ranked_at < ?3 OR (ranked_at = ?3 AND id < ?4))))))");
        ahead.bind(1, rank).bind(2, exp).bind(3, rankedAt).bind(4, id);
        row.position = (ahead.step() ? ahead.integer(0) : 0) + 1;
        board.self = row;
    }
    return board;
}

std::optional<HeldName> SqliteStore::heldName(const std::string& account) {
    SqliteConnection& db = reader();
    auto& q = db.statement("SELECT name, folded FROM names WHERE account_id = ?1 LIMIT 1");
    q.bind(1, account);
    if (!q.step()) {
        return std::nullopt;
    }
    HeldName held{account, q.text(0), q.text(1)};
    q.reset();
    return held;
}

std::optional<HeldName> SqliteStore::nameHolder(const std::string& folded) {
    SqliteConnection& db = reader();
    auto& q = db.statement("SELECT account_id, name FROM names WHERE folded = ?1");
    q.bind(1, folded);
    if (!q.step()) {
        return std::nullopt;
    }
    HeldName held{q.text(0), q.text(1), folded};
    q.reset();
    return held;
}

std::optional<std::string> SqliteStore::transferAccount(const std::string& codeHash) {
    SqliteConnection& db = reader();
    auto& q = db.statement("SELECT account_id FROM transfer_codes WHERE code_hash = ?1");
    q.bind(1, codeHash);
    if (!q.step()) {
        return std::nullopt;
    }
    std::string account = q.text(0);
    q.reset();
    return account;
}

std::optional<std::string> SqliteStore::history(const std::string& id) {
    SqliteConnection& db = reader();
    auto& q = db.statement("SELECT record FROM histories WHERE account_id = ?1");
    q.bind(1, id);
    if (!q.step()) {
        return std::nullopt;
    }
    std::string record = q.text(0);
    q.reset();
    return record;
}

std::optional<std::string> SqliteStore::promotion(const std::string& slot) {
    SqliteConnection& db = reader();
    auto& q = db.statement("SELECT code FROM promotions WHERE slot = ?1");
    q.bind(1, slot);
    if (!q.step()) {
        return std::nullopt;
    }
    std::string code = q.text(0);
    q.reset();
    return code;
}

std::vector<Promotion> SqliteStore::promotions() {
    SqliteConnection& db = reader();
    auto& q = db.statement("SELECT slot, code FROM promotions ORDER BY slot");
    std::vector<Promotion> list;
    while (q.step()) {
        list.push_back({q.text(0), q.text(1)});
    }
    return list;
}

void SqliteStore::setPromotion(const std::string& slot, const std::string& code) {
    std::unique_lock lock(writerMutex_);
    SqliteTransaction tx(writer_, std::move(lock));
    writer_
        .statement(
            "INSERT INTO promotions (slot, code) VALUES (?1, ?2) ON CONFLICT (slot) DO UPDATE SET code = ?2")
        .bind(1, slot)
        .bind(2, code)
        .run();
    tx.commit();
}

bool SqliteStore::seedPromotions(const std::vector<Promotion>& initial) {
    std::unique_lock lock(writerMutex_);
    SqliteTransaction tx(writer_, std::move(lock));
    auto& count = writer_.statement("SELECT COUNT(*) FROM promotions");
    if (count.step() && count.integer(0) > 0) {
        return false;
    }
    for (const auto& p : initial) {
        writer_.statement("INSERT OR IGNORE INTO promotions (slot, code) VALUES (?1, ?2)")
            .bind(1, p.slot)
            .bind(2, p.code)
            .run();
    }
    tx.commit();
    return true;
}

std::unique_ptr<StoreTransaction> SqliteStore::begin(unsigned) {
    std::unique_lock lock(writerMutex_);
    return std::make_unique<SqliteTransaction>(writer_, std::move(lock));
}
