/*
 * Copies a whole SQLite store to or from a backup file with SQLite's online backup, and turns each
 * outcome into a message and an exit status: 0 for done, 1 for refused or failed, 2 for a
 * PostgreSQL address. Both commands first check the paths, then open source and target as Database
 * handles, let copyPages do the work and count the accounts in the result. Failures inside travel
 * as StoreError to one catch per command, after the handles have closed, and files that the failed
 * run created are removed.
 */
#include "StoreBackup.h"

#include "Store.h"
#include "StoreError.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// How long a copy waits for a moment when the source is not locked by
// anyone else (only a server's recovery or a log restart takes that lock).
constexpr int kBusyTries = 300;
// Together 300 x 100 ms = 30 s: the busy timeout of each handle, and also the most that the pauses
// in copyPages add up to.
constexpr int kBusyPauseMs = 100;

// One SQLite handle, closed on the way out; every failure throws StoreError.
class Database {
public:
    // NOMUTEX turns off SQLite's own locking of the handle, so a Database must not be used by two
    // threads at once.
    Database(const std::string& path, int flags) : path_(path) {
        if (sqlite3_open_v2(path.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
            // A failed open usually still leaves a handle, which holds the reason and has to be
            // closed. The text is copied first because closing frees it; only without memory for a
            // handle is there none.
            const std::string why = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw StoreError("cannot open " + path + ": " + why);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, kBusyTries * kBusyPauseMs);
    }
    ~Database() { sqlite3_close(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* handle() const { return db_; }

    void exec(const char* sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
            // The message belongs to SQLite's allocator, so it is copied into `why` before it is
            // freed and the throw leaves.
            const std::string why = message != nullptr ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            throw StoreError(path_ + ": " + why);
        }
    }

    // The first column of the first row of `sql`, as text ("" without a row).
    std::string scalar(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            throw StoreError(path_ + ": " + sqlite3_errmsg(db_));
        }
        const int rc = sqlite3_step(stmt);
        std::string value;
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            // The text pointer is valid only until the statement is finalized, hence the copy. A
            // NULL column reads as "", the same as no row.
            value = text != nullptr ? text : "";
        }
        sqlite3_finalize(stmt);
        // Checked after the finalize, so that a failing step does not leave the statement behind
        // and keep the handle from closing.
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            throw StoreError(path_ + ": " + sqlite3_errstr(rc));
        }
        return value;
    }

    // The query must yield a whole number, as COUNT(*) does; no row counts as 0.
    std::int64_t count(const char* sql) {
        const std::string value = scalar(sql);
        return value.empty() ? 0 : std::stoll(value);
    }

    // The name goes between the quotes as it is, so it must not hold a quote itself; the callers
    // here pass fixed names. SQLite reads the file only at the first query, so a file that is no
    // database fails here rather than at the open.
    bool hasTable(const std::string& name) {
        const std::string sql =
            "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = '" + name + "'";
        return count(sql.c_str()) > 0;
    }

    // "ok", or the first damage SQLite finds.
    std::string check() { return scalar("PRAGMA quick_check"); }

private:
    std::string path_;
    sqlite3* db_ = nullptr;
};

// Copies every page of `from` into `to` in one step, so in one read
// transaction of `from`: the copy is one moment of the source.
void copyPages(Database& from, Database& to) {
    // Errors of a backup are kept on the target's handle, which is why the messages below ask `to`
    // and not `from`.
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (backup == nullptr) {
        throw StoreError(std::string("cannot start the copy: ") + sqlite3_errmsg(to.handle()));
    }
    int rc = SQLITE_OK;
    for (int tries = 0;; ++tries) {
        // -1 asks for all remaining pages in this one call. Busy or locked is worth another try,
        // at most 300 pauses and so 301 steps; any other result ends the loop.
        rc = sqlite3_backup_step(backup, -1);
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && tries < kBusyTries) {
            sqlite3_sleep(kBusyPauseMs);
            continue;
        }
        break;
    }
    // Called whatever the steps returned, since it frees the backup and ends its transaction on
    // the target. rc is looked at first because giving up on a busy source is not an error to
    // sqlite3_backup_finish, which would then report success.
    const int finished = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) {
        throw StoreError(std::string("the copy failed: ") + sqlite3_errstr(rc));
    }
    if (finished != SQLITE_OK) {
        throw StoreError(std::string("the copy failed: ") + sqlite3_errmsg(to.handle()));
    }
}

// Whatever SQLite leaves next to a database file.
void removeDatabaseFiles(const std::string& path) {
    // A missing file is the usual case for most of the suffixes and must not stop the cleanup.
    std::error_code ignored;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) {
        fs::remove(path + suffix, ignored);
    }
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// A store restored by root into a folder of the server's user belongs to that user, so the
// server can write to it.
void giveToFolderOwner(const std::string& path) {
    // Only root may give files away, and for anyone else the new file already belongs to the user
    // who ran the command.
    if (geteuid() != 0) {
        return;
    }
    // A bare name such as "store.db" has no parent in its text; made absolute, it gets the current
    // folder.
    const fs::path folder = fs::absolute(path).parent_path();
    struct stat info {};
    if (stat(folder.c_str(), &info) == 0 && (info.st_uid != 0 || info.st_gid != 0)) {
        if (chown(path.c_str(), info.st_uid, info.st_gid) != 0) {
            // The file stays root's; the operator is told how to fix it.
            throw StoreError("cannot give " + path + " to the owner of its folder");
        }
    }
}

}  // namespace

int StoreBackup::backup(const std::string& db, const std::string& file, std::ostream& out,
                        std::ostream& err) {
    if (Store::isPostgresUrl(db)) {
        err << "vault-server: backup copies SQLite stores; a PostgreSQL store is backed up with pg_dump"
               " (see the operator's guide)\n";
        return 2;
    }
    if (!exists(db)) {
        err << "vault-server: there is no store at " << db << "\n";
        return 1;
    }
    if (exists(file)) {
        err << "vault-server: " << file << " already exists; a backup never writes over a file\n";
        return 1;
    }
    std::int64_t accounts = 0;
    // Tells the catch whether the target came from this run. Without it, a failure before the
    // target was opened could delete a file that is not ours.
    bool created = false;
    try {
        // Read and write where allowed, as the servers open it, so that the last
        // connection to close tidies the log away as usual; nothing is written.
        Database from(db, SQLITE_OPEN_READWRITE);
        if (!from.hasTable("accounts")) {
            err << "vault-server: " << db << " is not a vault-server store\n";
            return 1;
        }
        Database to(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        created = true;
        copyPages(from, to);
        // One file that needs no log beside it.
        to.exec("PRAGMA journal_mode=DELETE");
        // The copy is checked, not the source, so success is reported only for a file that can be
        // read back.
        const std::string check = to.check();
        if (check != "ok") {
            throw StoreError("the copy is damaged: " + check);
        }
        // Counted in the copy, because the source may have gained accounts since.
        accounts = to.count("SELECT COUNT(*) FROM accounts");
    } catch (const StoreError& e) {
        if (created) {
            removeDatabaseFiles(file);
        }
        err << "vault-server: backup of " << db << " failed: " << e.what() << "\n";
        return 1;
    }
    out << "backup: " << accounts << " accounts copied from " << db << " to " << file << "\n";
    return 0;
}

int StoreBackup::restore(const std::string& file, const std::string& db, std::ostream& out,
                         std::ostream& err) {
    if (Store::isPostgresUrl(db)) {
        err << "vault-server: restore copies into SQLite stores; a PostgreSQL store is restored with"
               " pg_restore (see the operator's guide)\n";
        return 2;
    }
    if (!exists(file)) {
        err << "vault-server: there is no backup at " << file << "\n";
        return 1;
    }
    const bool existed = exists(db);
    // The log left behind may hold the last commits of the lost store. A new file under the same
    // name would stand next to a log that is not its own.
    if (!existed && (exists(db + "-wal") || exists(db + "-journal"))) {
        err << "vault-server: " << db << " is gone but its log is still there; move " << db
            << "-wal away first\n";
        return 1;
    }
    std::int64_t accounts = 0;
    try {
        Database from(file, SQLITE_OPEN_READONLY);
        std::string check;
        // A file that is no database throws at its first query. Catching it here reports it as a
        // wrong backup file instead of a failed restore.
        try {
            check = from.hasTable("accounts") ? from.check() : "no accounts table";
        } catch (const StoreError& e) {
            check = e.what();
        }
        if (check != "ok") {
            err << "vault-server: " << file << " is not a vault-server backup (" << check << ")\n";
            return 1;
        }
        if (existed) {
            Database target(db, SQLITE_OPEN_READWRITE);
            std::int64_t held = 0;
            std::int64_t unlocked = 0;
            try {
                // A file without the two tables is accepted only if it has no schema entries at
                // all, such as a file of 0 bytes; held and unlocked then stay 0.
                if (!target.hasTable("accounts") || !target.hasTable("achievements")) {
                    if (target.count("SELECT COUNT(*) FROM sqlite_master") > 0) {
                        err << "vault-server: " << db << " is not a vault-server store; nothing restored\n";
                        return 1;
                    }
                } else {
                    held = target.count("SELECT COUNT(*) FROM accounts");
                    unlocked = target.count("SELECT COUNT(*) FROM achievements");
                }
            } catch (const StoreError& e) {
                err << "vault-server: " << db << " is not an empty store (" << e.what()
                    << "); nothing restored\n";
                return 1;
            }
            // Both counts must be 0, since the copy replaces the target's whole content and does
            // not merge rows.
            if (held > 0 || unlocked > 0) {
                err << "vault-server: the store at " << db << " is not empty (" << held << " accounts, "
                    << unlocked << " achievements); restore only goes into an empty store: stop its servers"
                    << " and move the file away, or give another --db\n";
                return 1;
            }
        }
        try {
            Database target(db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            copyPages(from, target);
            // The mode is stored in the file, so the copy arrives with the backup's DELETE mode
            // and is set back to the write-ahead log that the store runs in.
            target.exec("PRAGMA journal_mode=WAL");
            accounts = target.count("SELECT COUNT(*) FROM accounts");
        } catch (const StoreError&) {
            // Only a file that this run created is removed; a store that was there before stays in
            // place. The rethrow leaves the message to the outer catch.
            if (!existed) {
                removeDatabaseFiles(db);
            }
            throw;
        }
        // `target` is closed by now, and SQLite normally takes the log files away at the last
        // close, so the database file is the one left to hand over.
        if (!existed) {
            giveToFolderOwner(db);
        }
    } catch (const StoreError& e) {
        err << "vault-server: restore into " << db << " failed: " << e.what() << "\n";
        return 1;
    }
    out << "restore: " << accounts << " accounts restored from " << file << " into " << db << "\n";
    return 0;
}
