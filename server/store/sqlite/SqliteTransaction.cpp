#include "SqliteTransaction.h"

#include "SqliteConnection.h"

SqliteTransaction::SqliteTransaction(SqliteConnection& connection, std::unique_lock<std::mutex> lock)
    : db_(connection), lock_(std::move(lock)) {
    db_.exec("BEGIN IMMEDIATE");
    open_ = true;
}

SqliteTransaction::~SqliteTransaction() {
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
    auto& q = db_.statement("SELECT key_hash, rank, exp, listed, ranked_at FROM accounts WHERE id = ?1");
    q.bind(1, id);
    if (!q.step()) {
        return std::nullopt;
    }
    return AccountState{q.text(0), q.integer(1), q.integer(2), q.integer(3) != 0, q.integer(4)};
}

bool SqliteTransaction::createAccount(const std::string& id, const std::string& keyHash, std::int64_t now) {
    auto& q = db_.statement("INSERT OR IGNORE INTO accounts (id, key_hash, created_at) VALUES (?1, ?2, ?3)");
    q.bind(1, id).bind(2, keyHash).bind(3, now).run();
    return db_.changes() == 1;
}

void SqliteTransaction::storeSnapshot(const SnapshotWrite& w) {
    auto& q = db_.statement(
        "UPDATE accounts SET snapshot = ?2, last_seen = ?3, coins = ?4, rank = ?5, exp = ?6, name = ?7,"
        " listed = ?8, ranked_at = ?9, saved_at = ?10 WHERE id = ?1");
    q.bind(1, w.id).bind(2, w.snapshot).bind(3, w.lastSeen).bind(4, w.coins).bind(5, w.rank).bind(6, w.exp);
    q.bind(7, w.name).bind(8, std::int64_t{w.listed ? 1 : 0}).bind(9, w.rankedAt).bind(10, w.savedAt).run();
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

void SqliteTransaction::addAchievement(const std::string& id, const std::string& achievement,
                                       std::int64_t now) {
    auto& q = db_.statement(
        "INSERT OR IGNORE INTO achievements (account_id, achievement, unlocked_at) VALUES (?1, ?2, ?3)");
    q.bind(1, id).bind(2, achievement).bind(3, now).run();
}

void SqliteTransaction::commit() {
    db_.resetAll();
    db_.exec("COMMIT");
    open_ = false;
}
