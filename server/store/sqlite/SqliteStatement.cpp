/*
 * Carries a prepared statement through binding, stepping, reading columns and resetting, with
 * failed prepares, binds and steps all ending in fail(). Columns are readable only after step()
 * returns true, until the next step or reset.
 */
#include "SqliteStatement.h"

#include "StoreDeadline.h"
#include "StoreError.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK) {
        fail("prepare");
    }
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(stmt_);
}

void SqliteStatement::fail(const char* what) const {
    // The connection turns extended codes on, so the low byte gives the primary code:
    // SQLITE_BUSY_SNAPSHOT, 517, becomes 5, SQLITE_BUSY.
    const int code = sqlite3_errcode(db_) & 0xff;
    if (code == SQLITE_INTERRUPT || (code == SQLITE_BUSY && StoreDeadline::passed())) {
        throw StoreTimeout(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_) +
                           " (past the deadline)");
    }
    throw StoreError(std::string("sqlite ") + what + ": " + sqlite3_errmsg(db_));
}

SqliteStatement& SqliteStatement::bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT has SQLite copy the text, so the caller's view need not outlive this call.
    if (sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8) !=
        SQLITE_OK) {
        fail("bind");
    }
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) {
        fail("bind");
    }
    return *this;
}

bool SqliteStatement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) {
        return true;
    }
    if (rc == SQLITE_DONE) {
        return false;
    }
    fail("step");
}

void SqliteStatement::run() {
    while (step()) {
    }
}

std::string SqliteStatement::text(int column) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // Asked after the text, since fetching that may convert the value and change its byte count.
    const int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

std::int64_t SqliteStatement::integer(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

void SqliteStatement::reset() {
    // Resetting alone would keep the old bindings for the next use.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}
