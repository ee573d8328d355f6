#include "StoreFactory.h"

#include "PostgresStore.h"
#include "SqliteStore.h"

#include <algorithm>

std::unique_ptr<Store> StoreFactory::open(const std::string& target, unsigned connections) {
    if (target.empty()) {
        throw StoreError("no database given");
    }
    if (Store::isPostgresUrl(target)) {
        return std::make_unique<PostgresStore>(target, connections, std::clamp(connections / 2, 1u, 8u));
    }
    return std::make_unique<SqliteStore>(target, connections);
}
