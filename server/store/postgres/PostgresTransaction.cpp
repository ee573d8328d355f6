#include "PostgresTransaction.h"

#include "PgConnection.h"

PostgresTransaction::PostgresTransaction(PgConnection& connection, std::unique_lock<std::mutex> lock)
    : db_(connection), lock_(std::move(lock)) {
    db_.exec("BEGIN");
    open_ = true;
}

PostgresTransaction::~PostgresTransaction() {
    if (open_) {
        try {
            db_.exec("ROLLBACK");
        } catch (const StoreError&) {
            // A broken connection has nothing left to roll back.
        }
    }
}

std::optional<AccountState> PostgresTransaction::lockAccount(const std::string& id) {
    PgResult r =
        db_.run("SELECT key_hash, rank, exp, listed, ranked_at FROM accounts WHERE id = $1 FOR UPDATE", {id});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return AccountState{r.text(0, 0), r.integer(0, 1), r.integer(0, 2), r.boolean(0, 3), r.integer(0, 4)};
}

bool PostgresTransaction::createAccount(const std::string& id, const std::string& keyHash, std::int64_t now) {
    PgResult r = db_.run(
        "INSERT INTO accounts (id, key_hash, created_at) VALUES ($1, $2, $3) ON CONFLICT (id) DO NOTHING",
        {id, keyHash, now});
    return r.affected() == 1;
}

void PostgresTransaction::storeSnapshot(const SnapshotWrite& w) {
    db_.run(
        "UPDATE accounts SET snapshot = $2, last_seen = $3, coins = $4, rank = $5, exp = $6, name = $7,"
        " listed = $8, ranked_at = $9, saved_at = $10 WHERE id = $1",
        {w.id, w.snapshot, w.lastSeen, w.coins, w.rank, w.exp, w.name, w.listed, w.rankedAt, w.savedAt});
}

bool PostgresTransaction::hasAchievement(const std::string& id, const std::string& achievement) {
    return db_.run("SELECT 1 FROM achievements WHERE account_id = $1 AND achievement = $2", {id, achievement})
               .rows() > 0;
}

std::int64_t PostgresTransaction::achievementCount(const std::string& id) {
    return db_.run("SELECT COUNT(*) FROM achievements WHERE account_id = $1", {id}).integer(0, 0);
}

void PostgresTransaction::addAchievement(const std::string& id, const std::string& achievement,
                                         std::int64_t now) {
    db_.run(
        "INSERT INTO achievements (account_id, achievement, unlocked_at) VALUES ($1, $2, $3)"
        " ON CONFLICT DO NOTHING",
        {id, achievement, now});
}

void PostgresTransaction::commit() {
    db_.exec("COMMIT");
    open_ = false;
}
