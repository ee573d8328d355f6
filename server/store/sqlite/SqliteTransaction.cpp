/*
 * Runs one write transaction on the writer's SQLite connection. The constructor opens it, the
 * methods in between read and change rows through statements of the shared db_, and it ends with
 * commit() or, when that did not succeed, with a rollback in the destructor. The writer's mutex
 * stays in lock_ for the whole life of the object, so the connection serves one transaction at a
 * time. lockAccount, createAccount and storeSnapshot also share locked_, which decides how much of
 * an account's row a save rewrites.
 */
#include "SqliteTransaction.h"

#include "SqliteConnection.h"

// If BEGIN throws, no object exists and the destructor does not run; lock_ is already built by
// then and gives the mutex back by itself.
SqliteTransaction::SqliteTransaction(SqliteConnection& connection, std::unique_lock<std::mutex> lock)
    : db_(connection), lock_(std::move(lock)) {
    // Taking the write lock here means that a method may read a row and then change it without
    // another writer getting in between, and without a read lock that SQLite might refuse to raise
    // to a write lock later.
    db_.exec("BEGIN IMMEDIATE");
    open_ = true;
}

SqliteTransaction::~SqliteTransaction() {
    // open_ is also still true when COMMIT itself threw, so a failed commit ends in a rollback
    // attempt. The body runs before the members are destroyed, so the mutex is still held here.
    if (open_) {
        try {
            db_.resetAll();
            db_.exec("ROLLBACK");
        } catch (const StoreError&) {
            // The connection rolls back by itself when the statement failed.
        }
    }
}

std::optional<AccountState> SqliteTransaction::lockAccount(const std::string& id) {
    auto& q =
        db_.statement("SELECT key_hash, rank, exp, listed, ranked_at, name FROM accounts WHERE id = ?1");
    q.bind(1, id);
    if (!q.step()) {
        // Forgets the account read before, so that a later storeSnapshot has nothing old to
        // compare with and writes the full row.
        locked_.reset();
        return std::nullopt;
    }
    AccountState state{q.text(0), q.integer(1), q.integer(2), q.integer(3) != 0, q.integer(4)};
    // The name is read only for this comparison copy; the state handed to the caller is built
    // without it.
    locked_ = Locked{id, state.rank, state.exp, q.text(5), state.listed, state.rankedAt};
    return state;
}

// An Id that exists already is no error: the insert is ignored, no row changes and the result is
// false. Dropping locked_ makes the first save after a creation write all columns, since the new
// row's own values were not read.
bool SqliteTransaction::createAccount(const std::string& id, const std::string& keyHash, std::int64_t now) {
    locked_.reset();
    auto& q = db_.statement("INSERT OR IGNORE INTO accounts (id, key_hash, created_at) VALUES (?1, ?2, ?3)");
    q.bind(1, id).bind(2, keyHash).bind(3, now).run();
    return db_.changes() == 1;
}

void SqliteTransaction::storeSnapshot(const SnapshotWrite& w) {
    // All six values must match for the short update. With rank 5 and exp 120 locked, a save with
    // rank 5 and exp 120 skips the board's columns, while one with exp 130 takes the full update
    // below.
    if (locked_ && locked_->id == w.id && locked_->rank == w.rank && locked_->exp == w.exp &&
        locked_->name == w.name && locked_->listed == w.listed && locked_->rankedAt == w.rankedAt) {
        db_.statement(
               "UPDATE accounts SET snapshot = ?2, last_seen = ?3, coins = ?4, saved_at = ?5 WHERE id = ?1")
            .bind(1, w.id)
            .bind(2, w.snapshot)
            .bind(3, w.lastSeen)
            .bind(4, w.coins)
            .bind(5, w.savedAt)
            .run();
        return;
    }
    auto& q = db_.statement(
        "UPDATE accounts SET snapshot = ?2, last_seen = ?3, coins = ?4, rank = ?5, exp = ?6, name = ?7,"
        " listed = ?8, ranked_at = ?9, saved_at = ?10 WHERE id = ?1");
    q.bind(1, w.id).bind(2, w.snapshot).bind(3, w.lastSeen).bind(4, w.coins).bind(5, w.rank).bind(6, w.exp);
    q.bind(7, w.name).bind(8, std::int64_t{w.listed ? 1 : 0}).bind(9, w.rankedAt).bind(10, w.savedAt).run();
    // Remembers what was just written, so a second save of the same account in this transaction is
    // compared with the row as it now stands.
    locked_ = Locked{w.id, w.rank, w.exp, w.name, w.listed, w.rankedAt};
}

bool SqliteTransaction::hasAchievement(const std::string& id, const std::string& achievement) {
    auto& q = db_.statement("SELECT 1 FROM achievements WHERE account_id = ?1 AND achievement = ?2");
    q.bind(1, id).bind(2, achievement);
    return q.step();
}

std::int64_t SqliteTransaction::achievementCount(const std::string& id) {
    auto& q = db_.statement("SELECT COUNT(*) FROM achievements WHERE account_id = ?1");
    q.bind(1, id);
    return q.step() ? q.integer(0) : 0;
}

// length() of a text counts characters, so the casts to BLOB are what make this a count of bytes:
// "é" in UTF-8 adds 2, not 1. An unknown Id gives 0.
std::int64_t SqliteTransaction::snapshotBytes(const std::string& id) {
    auto& q = db_.statement(
        "SELECT length(CAST(snapshot AS BLOB)) + length(CAST(last_seen AS BLOB)) + length(CAST(coins AS "
        "BLOB))"
        " FROM accounts WHERE id = ?1");
    q.bind(1, id);
    return q.step() ? q.integer(0) : 0;
}

std::int64_t SqliteTransaction::achievementBytes(const std::string& id) {
    // SUM over no rows is NULL; COALESCE turns it into 0 for an account without achievements.
    auto& q = db_.statement(
        "SELECT COALESCE(SUM(length(CAST(achievement AS BLOB))), 0) FROM achievements WHERE account_id = ?1");
    q.bind(1, id);
    return q.step() ? q.integer(0) : 0;
}

void SqliteTransaction::addAchievement(const std::string& id, const std::string& achievement,
                                       std::int64_t now) {
    // On a conflict the row that is there stays as it is, so a repeated unlock keeps the time of
    // the first.
    auto& q = db_.statement(
        "INSERT OR IGNORE INTO achievements (account_id, achievement, unlocked_at) VALUES (?1, ?2, ?3)");
    q.bind(1, id).bind(2, achievement).bind(3, now).run();
}

std::optional<std::string> SqliteTransaction::keyHashOf(const std::string& id) {
    auto& q = db_.statement("SELECT key_hash FROM accounts WHERE id = ?1");
    q.bind(1, id);
    if (!q.step()) {
        return std::nullopt;
    }
    return q.text(0);
}

void SqliteTransaction::rebindKey(const std::string& id, const std::string& keyHash) {
    db_.statement("UPDATE accounts SET key_hash = ?2 WHERE id = ?1").bind(1, id).bind(2, keyHash).run();
}

std::optional<HeldName> SqliteTransaction::heldName(const std::string& account) {
    auto& q = db_.statement("SELECT name, folded FROM names WHERE account_id = ?1 LIMIT 1");
    q.bind(1, account);
    if (!q.step()) {
        return std::nullopt;
    }
    return HeldName{account, q.text(0), q.text(1)};
}

std::optional<HeldName> SqliteTransaction::nameHolder(const std::string& folded) {
    auto& q = db_.statement("SELECT account_id, name FROM names WHERE folded = ?1");
    q.bind(1, folded);
    if (!q.step()) {
        return std::nullopt;
    }
    return HeldName{q.text(0), q.text(1), folded};
}

// False means that the folded name has a row already, whoever holds it, this account included.
// nameHolder tells which of the two it is.
bool SqliteTransaction::insertName(const HeldName& name, std::int64_t now) {
    db_.statement(
           "INSERT INTO names (folded, account_id, name, held_at) VALUES (?1, ?2, ?3, ?4)"
           " ON CONFLICT (folded) DO NOTHING")
        .bind(1, name.folded)
        .bind(2, name.account)
        .bind(3, name.name)
        .bind(4, now)
        .run();
    return db_.changes() == 1;
}

// Changes only the spelling shown, not the folded key. Both key and account must match, so a name
// held by another account stays untouched.
void SqliteTransaction::renameHeld(const HeldName& name) {
    db_.statement("UPDATE names SET name = ?3 WHERE folded = ?1 AND account_id = ?2")
        .bind(1, name.folded)
        .bind(2, name.account)
        .bind(3, name.name)
        .run();
}

// Deletes the account's names except the one whose folded form is `keep`, and returns how many
// went.
std::int64_t SqliteTransaction::releaseNames(const std::string& account, const std::string& keep) {
    db_.statement("DELETE FROM names WHERE account_id = ?1 AND folded <> ?2")
        .bind(1, account)
        .bind(2, keep)
        .run();
    return db_.changes();
}

std::vector<std::pair<std::string, std::string>> SqliteTransaction::chosenNames() {
    // Oldest accounts come first, and the Id settles equal creation times, so the order is the
    // same on each run.
    auto& q = db_.statement("SELECT id, name FROM accounts WHERE name <> '' ORDER BY created_at, id");
    std::vector<std::pair<std::string, std::string>> list;
    while (q.step()) {
        list.emplace_back(q.text(0), q.text(1));
    }
    return list;
}

std::optional<StoredCode> SqliteTransaction::transferCode(const std::string& account) {
    auto& q = db_.statement("SELECT code_hash, expires_at, spent FROM transfer_codes WHERE account_id = ?1");
    q.bind(1, account);
    if (!q.step()) {
        return std::nullopt;
    }
    return StoredCode{q.text(0), q.integer(1), q.integer(2) != 0};
}

// An account has one row here, so a new code replaces the last one. Setting spent back to 0
// matters: without it a fresh code would inherit the used mark of its predecessor.
void SqliteTransaction::storeTransferCode(const std::string& account, const std::string& hash,
                                          std::int64_t expiresAt) {
    db_.statement(
           "INSERT INTO transfer_codes (account_id, code_hash, expires_at, spent) VALUES (?1, ?2, ?3, 0)"
           " ON CONFLICT (account_id) DO UPDATE SET code_hash = ?2, expires_at = ?3, spent = 0")
        .bind(1, account)
        .bind(2, hash)
        .bind(3, expiresAt)
        .run();
}

void SqliteTransaction::spendTransferCode(const std::string& account) {
    db_.statement("UPDATE transfer_codes SET spent = 1 WHERE account_id = ?1").bind(1, account).run();
}

void SqliteTransaction::storeHistory(const std::string& account, const std::string& record,
                                     std::int64_t now) {
    db_.statement(
           "INSERT INTO histories (account_id, record, saved_at) VALUES (?1, ?2, ?3)"
           " ON CONFLICT (account_id) DO UPDATE SET record = ?2, saved_at = ?3")
        .bind(1, account)
        .bind(2, record)
        .bind(3, now)
        .run();
}

// Writes the same row with id 1 each time, so probing does not make the table grow.
void SqliteTransaction::recordProbe(std::int64_t now) {
    db_.statement(
           "INSERT INTO health (id, probed_at) VALUES (1, ?1) ON CONFLICT (id) DO UPDATE SET probed_at = ?1")
        .bind(1, now)
        .run();
}

void SqliteTransaction::commit() {
    // Several reads above step once and stop on their row. A statement left active would keep its
    // read transaction open past the COMMIT and hold back the log's checkpoints.
    db_.resetAll();
    db_.exec("COMMIT");
    // Set only after COMMIT came back, because this flag is what keeps the destructor from rolling
    // back. The mutex is not released here but with the object.
    open_ = false;
}
