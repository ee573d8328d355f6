#include "SqliteConnection.h"

#include "StoreError.h"

#include <sqlite3.h>

SqliteConnection::SqliteConnection(const std::string& path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError("cannot open the SQLite file " + path + ": " + why);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 10000);
    exec("PRAGMA journal_mode=WAL");
    // A commit returns only once the write-ahead log is on the disk.
    exec("PRAGMA synchronous=FULL");
    // The log file keeps its size between checkpoints (see SqliteStore), so a
    // commit overwrites it in place rather than growing it.
    exec("PRAGMA journal_size_limit=167772160");
}

SqliteConnection::~SqliteConnection() {
    statements_.clear();
    sqlite3_close(db_);
}

void SqliteConnection::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        throw StoreError("sqlite: " + why);
    }
}

SqliteStatement& SqliteConnection::statement(const char* sql) {
    auto& slot = statements_[sql];
    if (!slot) {
        slot = std::make_unique<SqliteStatement>(db_, sql);
    } else {
        slot->reset();
    }
    return *slot;
}

std::int64_t SqliteConnection::changes() const {
    return sqlite3_changes64(db_);
}

void SqliteConnection::resetAll() {
    for (auto& [sql, statement] : statements_) {
        statement->reset();
    }
}
