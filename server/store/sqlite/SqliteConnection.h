#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "SqliteStatement.h"

struct sqlite3;

// A connection to the SQLite file, with its statements prepared once.
class SqliteConnection {
public:
    explicit SqliteConnection(const std::string& path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    sqlite3* handle() const { return db_; }
    bool usable() const { return true; }
    void exec(const char* sql);
    // The statement for `sql` (a string that outlives the connection), ready to bind.
    SqliteStatement& statement(const char* sql);
    std::int64_t changes() const;
    // Ends every statement still stepping (before COMMIT or ROLLBACK).
    void resetAll();

private:
    sqlite3* db_ = nullptr;
    std::map<const char*, std::unique_ptr<SqliteStatement>> statements_;
};
