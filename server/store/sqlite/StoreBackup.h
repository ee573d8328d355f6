#pragma once

#include <ostream>
#include <string>

// Copies of an SQLite store for the admin commands `backup` and `restore`.
// A backup goes through SQLite's online backup in one read transaction, so
// the copy is the store as it was at one moment, whatever the servers write
// to it meanwhile, and a save is in it whole or not at all. A restore copies
// such a file into a store that holds no accounts yet (a new file, or one a
// server created and nobody has saved to). PostgreSQL stores are refused with
// the way to do it there (pg_dump and pg_restore).
class StoreBackup {
public:
    // Each returns the exit status of its command: what it did goes to `out`,
    // why it did nothing to `err`.
    static int backup(const std::string& db, const std::string& file, std::ostream& out, std::ostream& err);
    static int restore(const std::string& file, const std::string& db, std::ostream& out, std::ostream& err);
};
