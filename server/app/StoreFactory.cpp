#include "StoreFactory.h"

#include "AccountRules.h"
#include "PostgresStore.h"
#include "ServerLog.h"
#include "SqliteStore.h"
#include "TimeText.h"

#include <algorithm>

std::unique_ptr<Store> StoreFactory::open(const std::string& target, unsigned connections) {
    Sizes sizes;
    sizes.readConnections = connections;
    sizes.writeConnections = std::clamp(connections / 2, 1u, 8u);
    return open(target, sizes);
}

std::unique_ptr<Store> StoreFactory::open(const std::string& target, const Sizes& sizes) {
    if (target.empty()) {
        throw StoreError("no database given");
    }
    // Before names were held, a player's name was whatever their last
    // snapshot chose: the earliest account to have saved a name keeps it.
    const Store::NamesBackfill backfill = [](StoreTransaction& tx) {
        const std::size_t held = AccountRules::backfillNames(tx, TimeText::nowMicros());
        if (held > 0) {
            ServerLog::line("store: the names table is new; " + std::to_string(held) +
                            " names taken from the saved snapshots");
        }
    };
    if (Store::isPostgresUrl(target)) {
        return std::make_unique<PostgresStore>(target, sizes.readConnections, sizes.writeConnections,
                                               backfill, sizes.budget);
    }
    // A lock another writer holds (a backup) is waited for a little longer than a statement.
    return std::make_unique<SqliteStore>(target, sizes.readConnections, backfill,
                                         std::max(sizes.budget, std::chrono::milliseconds(10000)));
}
