/*
 * Runs one write transaction on a writer's connection and holds the writer's mutex for as long as
 * the object lives. Writes whose outcome is not reported go to defer(), while reads and writes
 * that return something go to run() or runTogether(). Three caches save queries: `expected_` has
 * the accounts locked in bulk, `held_` the name of the account last locked, and `holders_` the
 * holder met by a refused claim. A method that changes a cached value must update or drop it, or
 * later calls would answer from old data. Unless commit() succeeded, the destructor rolls back.
 */
#include "PostgresTransaction.h"

#include "PgConnection.h"

// If deferExec throws, this object's destructor does not run, but the `lock_` member is already
// built and still releases the mutex.
PostgresTransaction::PostgresTransaction(PgConnection& connection, std::unique_lock<std::mutex> lock)
    : db_(connection), lock_(std::move(lock)) {
    db_.deferExec("BEGIN");
    open_ = true;
}

// The rollback runs in the body, before the `lock_` member is destroyed, so the next user of the
// writer does not get the connection ahead of it. The catch matters because an exception leaving a
// destructor ends the process.
PostgresTransaction::~PostgresTransaction() {
    if (open_) {
        try {
            db_.exec("ROLLBACK");
        } catch (const StoreError&) {
            // A broken connection has nothing left to roll back.
        }
    }
}

namespace {

// Each of these two queries is used in two places that read the columns by position, so a change
// of column order has to be made in both.
constexpr const char* kHeldName = "SELECT name, folded FROM names WHERE account_id = $1 LIMIT 1";
constexpr const char* kNameHolder = "SELECT account_id, name FROM names WHERE folded = $1";

}  // namespace

// Called before each change to an account's names. All of `holders_` goes, because the change may
// free or take a key in it. The account's entry in `expected_` keeps its state, as the row is
// still locked, and only its name is marked unknown, so that heldName() asks the database again.
void PostgresTransaction::namesChanged(const std::string& account) {
    heldKnown_ = false;
    holders_.clear();
    if (auto e = expected_.find(account); e != expected_.end()) {
        e->second.heldKnown = false;
    }
}

// Locks several accounts at once and remembers their states and names, so that the lockAccount()
// calls that follow need no query. The fixed lock order keeps two transactions that want the same
// accounts from each holding one and waiting for the other. The Ids a and b"c become the literal
// {"a","b\"c"}.
void PostgresTransaction::expectAccounts(const std::vector<std::string_view>& ids) {
    if (ids.size() < 2) {
        return;  // lockAccount takes one in a round trip as well
    }
    // An array literal: every Id quoted, its quotes and backslashes escaped.
    std::string list = "{";
    for (const std::string_view id : ids) {
        // Size 1 means only the opening brace is there. Even an empty Id adds its two quotes, so
        // the comma is left out before the first Id alone.
        if (list.size() > 1) {
            list += ',';
        }
        list += '"';
        for (const char c : id) {
            if (c == '"' || c == '\\') {
                list += '\\';
            }
            list += c;
        }
        list += '"';
    }
    list += '}';
    // Locked in Id order, as one at a time would have; the names are read
    // once every row is held.
    std::vector<PgResult> r = db_.runTogether(
        {{"SELECT id, key_hash, rank, exp, listed, ranked_at FROM accounts WHERE id = ANY($1::text[])"
          " ORDER BY id FOR UPDATE",
          {std::string_view(list)}},
         {"SELECT DISTINCT ON (account_id) account_id, name, folded FROM names"
          " WHERE account_id = ANY($1::text[]) ORDER BY account_id",
          {std::string_view(list)}}});
    // An Id without a row gets an entry too: its state stays empty, and lockAccount() answers
    // nullopt from it.
    for (const std::string_view id : ids) {
        expected_.try_emplace(std::string(id));
    }
    const PgResult& rows = r[0];
    for (int i = 0; i < rows.rows(); ++i) {
        expected_[rows.text(i, 0)].state = AccountState{
            rows.text(i, 1), rows.integer(i, 2), rows.integer(i, 3), rows.boolean(i, 4), rows.integer(i, 5)};
    }
    const PgResult& names = r[1];
    for (int i = 0; i < names.rows(); ++i) {
        const std::string account = names.text(i, 0);
        expected_[account].held = HeldName{account, names.text(i, 1), names.text(i, 2)};
    }
}

// Returns the account's state with its row locked until the transaction ends, or nullopt if there
// is no such account. An account from expectAccounts() is locked already and answered from memory.
// Either way the account's name is kept for heldName() when it is known.
std::optional<AccountState> PostgresTransaction::lockAccount(const std::string& id) {
    heldKnown_ = false;
    if (auto e = expected_.find(id); e != expected_.end()) {
        // After namesChanged() the remembered name no longer counts: the state is still returned,
        // but `heldKnown_` stays false and heldName() reads the table.
        if (e->second.state && e->second.heldKnown) {
            heldFor_ = id;
            held_ = e->second.held;
            heldKnown_ = true;
        }
        return e->second.state;
    }
    std::vector<PgResult> r = db_.runTogether(
        {{"SELECT key_hash, rank, exp, listed, ranked_at FROM accounts WHERE id = $1 FOR UPDATE", {id}},
         {kHeldName, {id}}});
    const PgResult& row = r[0];
    // FOR UPDATE locks nothing when no row matches, so another transaction may still create this
    // account; createAccount() reports that case by returning false.
    if (row.rows() == 0) {
        return std::nullopt;
    }
    // Read once the row was locked: nobody changes its names before it is let go.
    heldFor_ = id;
    held_ = r[1].rows() == 0 ? std::nullopt : std::optional(HeldName{id, r[1].text(0, 0), r[1].text(0, 1)});
    heldKnown_ = true;
    return AccountState{row.text(0, 0), row.integer(0, 1), row.integer(0, 2), row.boolean(0, 3),
                        row.integer(0, 4)};
}

// Returns false, and changes nothing, when the Id is taken. The remembered entry has to go: an
// empty one from expectAccounts() would make lockAccount() deny an account that now exists.
bool PostgresTransaction::createAccount(const std::string& id, const std::string& keyHash, std::int64_t now) {
    expected_.erase(id);  // read again when locked again
    PgResult r = db_.run(
        "INSERT INTO accounts (id, key_hash, created_at) VALUES ($1, $2, $3) ON CONFLICT (id) DO NOTHING",
        {id, keyHash, now});
    return r.affected() == 1;
}

void PostgresTransaction::storeSnapshot(const SnapshotWrite& w) {
    // Keeps the remembered state in step with the write, so that locking the account again in this
    // transaction gives the new rank and not the one first read. The name written below goes to
    // the accounts table, not to `names`, so the cached held names stay valid.
    if (auto e = expected_.find(w.id); e != expected_.end() && e->second.state) {
        AccountState& state = *e->second.state;
        state.rank = w.rank;
        state.exp = w.exp;
        state.listed = w.listed;
        state.rankedAt = w.rankedAt;
    }
    db_.defer(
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

// Counts bytes, not characters: an "é" stored as UTF-8 adds 2. Texts of 100, 10 and 5 bytes give
// 115, and a missing account gives 0.
std::int64_t PostgresTransaction::snapshotBytes(const std::string& id) {
    const PgResult r = db_.run(
        "SELECT octet_length(snapshot) + octet_length(last_seen) + octet_length(coins) FROM accounts"
        " WHERE id = $1",
        {id});
    return r.rows() > 0 ? r.integer(0, 0) : 0;
}

// SUM over no rows is NULL, which COALESCE turns into 0 for an account without achievements.
std::int64_t PostgresTransaction::achievementBytes(const std::string& id) {
    return db_
        .run("SELECT COALESCE(SUM(octet_length(achievement)), 0) FROM achievements WHERE account_id = $1",
             {id})
        .integer(0, 0);
}

// Adding an achievement again keeps its first unlock time, and the caller is not told.
void PostgresTransaction::addAchievement(const std::string& id, const std::string& achievement,
                                         std::int64_t now) {
    db_.defer(
        "INSERT INTO achievements (account_id, achievement, unlocked_at) VALUES ($1, $2, $3)"
        " ON CONFLICT DO NOTHING",
        {id, achievement, now});
}

std::optional<std::string> PostgresTransaction::keyHashOf(const std::string& id) {
    PgResult r = db_.run("SELECT key_hash FROM accounts WHERE id = $1", {id});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return r.text(0, 0);
}

void PostgresTransaction::rebindKey(const std::string& id, const std::string& keyHash) {
    // Without this, a later lockAccount() in this transaction would still return the old key hash.
    if (auto e = expected_.find(id); e != expected_.end() && e->second.state) {
        e->second.state->keyHash = keyHash;
    }
    db_.defer("UPDATE accounts SET key_hash = $2 WHERE id = $1", {id, keyHash});
}

// Only the account locked last is answered from memory; a name read for another account is not
// kept, since its row may not be locked.
std::optional<HeldName> PostgresTransaction::heldName(const std::string& account) {
    if (heldKnown_ && heldFor_ == account) {
        return held_;
    }
    PgResult r = db_.run(kHeldName, {account});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return HeldName{account, r.text(0, 0), r.text(0, 1)};
}

// Only a refused insertName() fills `holders_`; a row read here is not remembered.
std::optional<HeldName> PostgresTransaction::nameHolder(const std::string& folded) {
    if (auto known = holders_.find(folded); known != holders_.end()) {
        return known->second;
    }
    PgResult r = db_.run(kNameHolder, {folded});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return HeldName{r.text(0, 0), r.text(0, 1), folded};
}

// Claims a name and returns true only if the row was inserted; a key that the account itself
// already holds is refused too. Since namesChanged() empties `holders_` first, the map has at most
// the key refused last: a second try for that key fails without a query, while a try for another
// key forgets it.
bool PostgresTransaction::insertName(const HeldName& name, std::int64_t now) {
    // A key this transaction saw held, and left alone since: still held, by
    // the same account, as far as this transaction can tell.
    if (holders_.count(name.folded) > 0) {
        return false;
    }
    namesChanged(name.account);
    // A claim of the same key by another server waits here for that
    // transaction, then finds the key taken: never two holders.
    std::vector<PgResult> r = db_.runTogether({{"INSERT INTO names (folded, account_id, name, held_at) VALUES"
                                                " ($1, $2, $3, $4) ON CONFLICT (folded) DO NOTHING",
                                                {name.folded, name.account, name.name, now}},
                                               {kNameHolder, {name.folded}}});
    const bool inserted = r[0].affected() == 1;
    // The holder may have let go between the two statements; then there is nothing to remember,
    // and a new try asks the database again.
    if (!inserted && r[1].rows() > 0) {
        holders_[name.folded] = HeldName{r[1].text(0, 0), r[1].text(0, 1), name.folded};
    }
    return inserted;
}

// Changes the name as written while the folded key stays. Matching the account as well leaves a
// key held by someone else untouched.
void PostgresTransaction::renameHeld(const HeldName& name) {
    namesChanged(name.account);
    db_.defer("UPDATE names SET name = $3 WHERE folded = $1 AND account_id = $2",
              {name.folded, name.account, name.name});
}

// Deletes the account's names except the one with the key `keep` and returns how many went:
// holding "ann" and "bob" and keeping "bob" gives 1.
std::int64_t PostgresTransaction::releaseNames(const std::string& account, const std::string& keep) {
    namesChanged(account);
    return db_.run("DELETE FROM names WHERE account_id = $1 AND folded <> $2", {account, keep}).affected();
}

// Reads the names in the accounts table, not the held ones. The oldest account comes first, and
// the Id settles equal creation times.
std::vector<std::pair<std::string, std::string>> PostgresTransaction::chosenNames() {
    PgResult r = db_.run("SELECT id, name FROM accounts WHERE name <> '' ORDER BY created_at, id", {});
    std::vector<std::pair<std::string, std::string>> list;
    for (int i = 0; i < r.rows(); ++i) {
        list.emplace_back(r.text(i, 0), r.text(i, 1));
    }
    return list;
}

// The row lock makes a second transaction wait here until the first ends, so two of them cannot
// both read the same code as unspent. Expiry and `spent` are only returned; the caller has to
// check them.
std::optional<StoredCode> PostgresTransaction::transferCode(const std::string& account) {
    PgResult r =
        db_.run("SELECT code_hash, expires_at, spent FROM transfer_codes WHERE account_id = $1 FOR UPDATE",
                {account});
    if (r.rows() == 0) {
        return std::nullopt;
    }
    return StoredCode{r.text(0, 0), r.integer(0, 1), r.boolean(0, 2)};
}

// An account has one code: a new one replaces the old and is unspent again. The conflict clause
// covers the account only, so a hash already stored for another account breaks the unique index
// and fails the statement.
void PostgresTransaction::storeTransferCode(const std::string& account, const std::string& hash,
                                            std::int64_t expiresAt) {
    db_.defer(
        "INSERT INTO transfer_codes (account_id, code_hash, expires_at, spent) VALUES ($1, $2, $3, FALSE)"
        " ON CONFLICT (account_id) DO UPDATE SET code_hash = $2, expires_at = $3, spent = FALSE",
        {account, hash, expiresAt});
}

void PostgresTransaction::spendTransferCode(const std::string& account) {
    db_.defer("UPDATE transfer_codes SET spent = TRUE WHERE account_id = $1", {account});
}

void PostgresTransaction::storeHistory(const std::string& account, const std::string& record,
                                       std::int64_t now) {
    db_.defer(
        "INSERT INTO histories (account_id, record, saved_at) VALUES ($1, $2, $3)"
        " ON CONFLICT (account_id) DO UPDATE SET record = $2, saved_at = $3",
        {account, record, now});
}

// The fixed Id 1 makes each probe overwrite the same row, so the table does not grow.
void PostgresTransaction::recordProbe(std::int64_t now) {
    db_.defer(
        "INSERT INTO health (id, probed_at) VALUES (1, $1) ON CONFLICT (id) DO UPDATE SET probed_at = $1",
        {now});
}

// `open_` is cleared only after COMMIT succeeded, so a failed one still leads to a ROLLBACK in the
// destructor. An exception does not prove that nothing was written: the connection may break after
// the database has committed. The writer's mutex stays locked until the object is destroyed.
void PostgresTransaction::commit() {
    db_.exec("COMMIT");
    open_ = false;
}
