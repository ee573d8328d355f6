#include "Store.h"

#include "AccountRules.h"
#include "PostgresStore.h"
#include "ServerLog.h"
#include "SqliteStore.h"
#include "TimeText.h"

#include <algorithm>

bool Store::isPostgresUrl(const std::string& target) {
    return target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0;
}

std::unique_ptr<Store> Store::open(const std::string& target, unsigned connections) {
    if (target.empty()) {
        throw StoreError("no database given");
    }
    // Before names were held, a player's name was whatever their last
    // snapshot chose: the earliest account to have saved a name keeps it.
    const NamesBackfill backfill = [](StoreTransaction& tx) {
        const std::size_t held = AccountRules::backfillNames(tx, TimeText::nowMicros());
        if (held > 0) {
            ServerLog::line("store: the names table is new; " + std::to_string(held) +
                            " names taken from the saved snapshots");
        }
    };
    if (isPostgresUrl(target)) {
        return std::make_unique<PostgresStore>(target, connections, std::clamp(connections / 2, 1u, 8u),
                                               backfill);
    }
    return std::make_unique<SqliteStore>(target, connections, backfill);
}

std::string Store::describe(const std::string& target) {
    if (!isPostgresUrl(target)) {
        return "sqlite " + target;
    }
    // postgresql://user:password@host/db: the password stays out of the log.
    std::string shown = target;
    const std::size_t scheme = shown.find("://") + 3;
    const std::size_t at = shown.find('@', scheme);
    if (at != std::string::npos) {
        const std::size_t colon = shown.find(':', scheme);
        if (colon != std::string::npos && colon < at) {
            shown.replace(colon + 1, at - colon - 1, "***");
        }
    }
    const std::size_t query = shown.find("password=");
    if (query != std::string::npos) {
        const std::size_t end = shown.find('&', query);
        shown.replace(query + 9, (end == std::string::npos ? shown.size() : end) - query - 9, "***");
    }
    return "postgresql " + shown;
}
