#include "StoreFactory.h"

#include "AccountRules.h"
#include "PostgresStore.h"
#include "ServerLog.h"
#include "SqliteStore.h"
#include "TimeText.h"

#include <algorithm>

std::unique_ptr<Store> StoreFactory::open(const std::string& target, unsigned connections) {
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
        return std::make_unique<PostgresStore>(target, connections, std::clamp(connections / 2, 1u, 8u),
                                               backfill);
    }
    return std::make_unique<SqliteStore>(target, connections, backfill);
}
