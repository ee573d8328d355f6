#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "SqliteStatement.h"

struct sqlite3;

// A connection to the SQLite file, with its statements prepared once. A
// statement stops when the thread's StoreDeadline passes (a progress handler
// interrupts it, and a wait for another writer's lock gives up), throwing
// StoreTimeout; without a deadline a lock is waited for up to `budget`.
class SqliteConnection {
public:
    // A `reading` connection maps the file into memory, so that the pages it
    // reads from the file are not copied through a system call each.
    explicit SqliteConnection(const std::string& path,
                              std::chrono::milliseconds budget = std::chrono::seconds(10),
                              bool reading = false);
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
    static int onBusy(void* self, int count);
    static int onProgress(void* self);

    sqlite3* db_ = nullptr;
    std::chrono::milliseconds budget_;
    std::chrono::steady_clock::time_point busySince_;
    std::map<const char*, std::unique_ptr<SqliteStatement>> statements_;
};
