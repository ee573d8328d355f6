#pragma once

#include "ConnectionPool.h"
#include "PgConnection.h"
#include "Store.h"

#include <chrono>
#include <mutex>

// The store in a PostgreSQL database: a few writer connections (one per
// batch writer; the database flushes their commits together) and a pool for
// the reads. Several servers may share the database. `budget` bounds a
// connect, statement or commit made without a StoreDeadline of its own (the
// start, the admin commands), and sets the connections' keepalives, TCP user
// timeout and statement_timeout.
class PostgresStore : public Store {
public:
    PostgresStore(const std::string& url, unsigned readConnections, unsigned writeConnections,
                  NamesBackfill backfill = {}, std::chrono::milliseconds budget = std::chrono::seconds(5));

    std::string kind() const override { return "postgresql"; }
    bool ping() override;
    std::optional<AccountRecord> account(const std::string& id) override;
    std::vector<std::optional<AccountRecord>> accounts(const std::vector<std::string>& ids) override;
    std::unique_ptr<AccountFetcher> fetcher(boost::asio::io_context& io) override;
    std::optional<std::string> keyHash(const std::string& id) override;
    std::vector<Achievement> achievements(const std::string& id) override;
    Board leaderboard(const std::string& id, int limit) override;
    std::optional<HeldName> heldName(const std::string& account) override;
    std::optional<HeldName> nameHolder(const std::string& folded) override;
    std::optional<std::string> transferAccount(const std::string& codeHash) override;
    std::optional<std::string> history(const std::string& id) override;
    std::optional<std::string> promotion(const std::string& slot) override;
    std::vector<Promotion> promotions() override;
    void setPromotion(const std::string& slot, const std::string& code) override;
    bool seedPromotions(const std::vector<Promotion>& initial) override;
    unsigned writeLanes() const override { return static_cast<unsigned>(writers_.size()); }
    std::unique_ptr<StoreTransaction> begin(unsigned lane) override;

private:
    struct Writer {
        std::mutex mutex;
        std::unique_ptr<PgConnection> connection;
    };
    // The connection of a writer (its mutex held), opened again when it broke.
    PgConnection& connection(Writer& w);

    std::string url_;
    std::chrono::milliseconds budget_;
    std::vector<std::unique_ptr<Writer>> writers_;
    ConnectionPool<PgConnection> readers_;
};
