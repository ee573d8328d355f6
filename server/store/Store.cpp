#include "Store.h"

bool Store::isPostgresUrl(const std::string& target) {
    return target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0;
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

std::vector<std::optional<AccountRecord>> Store::accounts(const std::vector<std::string>& ids) {
    std::vector<std::optional<AccountRecord>> found;
    found.reserve(ids.size());
    for (const std::string& id : ids) {
        found.push_back(account(id));
    }
    return found;
}

std::unique_ptr<AccountFetcher> Store::fetcher(boost::asio::io_context&) {
    return nullptr;
}
