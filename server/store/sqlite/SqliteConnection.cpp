#include "SqliteConnection.h"

#include "StoreDeadline.h"
#include "StoreError.h"

#include <sqlite3.h>

#include <algorithm>
#include <thread>

namespace {

// How many virtual machine steps run between two looks at the deadline.
constexpr int kStepsPerCheck = 1000;
// How much of the file a reading connection maps.
constexpr const char* kReaderMap = "PRAGMA mmap_size=1073741824";

// Once, before the first connection: SQLite keeps no count of the memory it
// holds, which it would otherwise guard with one lock shared by every
// connection, taken on each of its allocations.
void configureOnce() {
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);  // refused (and harmless) once SQLite is in use
        return true;
    }();
    (void)configured;
}

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, std::chrono::milliseconds budget, bool reading)
    : budget_(budget) {
    configureOnce();
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError("cannot open the SQLite file " + path + ": " + why);
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_handler(db_, &SqliteConnection::onBusy, this);
    sqlite3_progress_handler(db_, kStepsPerCheck, &SqliteConnection::onProgress, this);
    exec("PRAGMA journal_mode=WAL");
    // A commit returns only once the write-ahead log is on the disk.
    exec("PRAGMA synchronous=FULL");
    // The log file keeps its size between checkpoints (see SqliteStore), so a
    // commit overwrites it in place rather than growing it.
    exec("PRAGMA journal_size_limit=167772160");
    if (reading) {
        exec(kReaderMap);
    }
}

SqliteConnection::~SqliteConnection() {
    statements_.clear();
    sqlite3_close(db_);
}

int SqliteConnection::onBusy(void* self, int count) {
    auto* c = static_cast<SqliteConnection*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (count == 0) {
        c->busySince_ = now;
    }
    const auto until = StoreDeadline::isSet() ? StoreDeadline::current() : c->busySince_ + c->budget_;
    if (now >= until) {
        return 0;  // SQLITE_BUSY
    }
    const auto pause = std::chrono::milliseconds(std::clamp(count, 1, 25));
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(pause, until - now));
    return 1;
}

int SqliteConnection::onProgress(void*) {
    return StoreDeadline::passed() ? 1 : 0;  // SQLITE_INTERRUPT
}

void SqliteConnection::exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        std::string why = error ? error : sqlite3_errmsg(db_);
        sqlite3_free(error);
        const int code = sqlite3_errcode(db_) & 0xff;
        if (code == SQLITE_INTERRUPT || (code == SQLITE_BUSY && StoreDeadline::passed())) {
            throw StoreTimeout("sqlite: " + why + " (past the deadline)");
        }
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
