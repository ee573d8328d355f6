#pragma once

#include "Store.h"

#include <chrono>
#include <memory>
#include <string>

// Opens the store a --db target names: a file path opens SQLite, a
// postgresql:// (or postgres://) URL opens PostgreSQL. The tables are created
// when missing; a database that had no names table gets the names its
// accounts' snapshots chose (AccountRules::backfillNames). The program
// chooses its store here, as it chooses its chat relay, so the store's own
// module knows neither backend.
class StoreFactory {
public:
    struct Sizes {
        unsigned readConnections = 8;
        unsigned writeConnections = 4;  // PostgreSQL only: SQLite has one writer
        // How long a store call made without a deadline of its own (the start,
        // the admin commands) may wait.
        std::chrono::milliseconds budget{5000};
    };
    static std::unique_ptr<Store> open(const std::string& target, const Sizes& sizes);
    // `connections` reading connections and, on PostgreSQL, a writer per two of them.
    static std::unique_ptr<Store> open(const std::string& target, unsigned connections);
};
