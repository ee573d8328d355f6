#pragma once

#include "Store.h"

#include <memory>
#include <string>

// Opens the store a --db target names: a file path opens SQLite, a
// postgresql:// (or postgres://) URL opens PostgreSQL. The tables are created
// when missing; a database that had no names table gets the names its
// accounts' snapshots chose (AccountRules::backfillNames). `connections` bounds the reading connections; PostgreSQL also
// gets a writer per two of them (at most eight). The program chooses its
// store here, as it chooses its chat relay, so the store's own module knows
// neither backend.
class StoreFactory {
public:
    static std::unique_ptr<Store> open(const std::string& target, unsigned connections);
};
