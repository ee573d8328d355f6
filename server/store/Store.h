#pragma once

#include "StoreTransaction.h"
#include "AccountFetcher.h"
#include "AccountRecord.h"
#include "Achievement.h"
#include "Board.h"
#include "HeldName.h"
#include "Promotion.h"
#include "StoreError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace boost::asio {
class io_context;
}

// Where the accounts, snapshots, achievements and promotions live: SQLite in
// a file, or PostgreSQL. Reads may run on any number of threads at once;
// write transactions are begun by one writer at a time. Every call throws
// StoreError when the store fails.
class Store {
public:
    // Runs in the transaction that adds the names table to a database that
    // had none, to fill it from what the database holds already.
    using NamesBackfill = std::function<void(StoreTransaction&)>;

    virtual ~Store() = default;

    // A postgresql:// (or postgres://) URL names PostgreSQL, anything else an
    // SQLite file (StoreFactory opens either).
    static bool isPostgresUrl(const std::string& target);
    // The target as it may be logged (a URL without its password).
    static std::string describe(const std::string& target);

    virtual std::string kind() const = 0;
    // True when a read takes no longer than a local file's (SQLite): quick
    // reads may then run on the thread that asks for them rather than wait
    // for a read thread (two thread switches per request).
    virtual bool localReads() const { return false; }
    // True when the store answers.
    virtual bool ping() = 0;

    virtual std::optional<AccountRecord> account(const std::string& id) = 0;
    // Several accounts at once, in the order of `ids` (an Id may come twice):
    // a store that answers each call over the network looks them up in one.
    virtual std::vector<std::optional<AccountRecord>> accounts(const std::vector<std::string>& ids);
    // A fetcher of accounts for the network thread that runs `io`, on a
    // connection of its own; none (the default) when the store's lookups are
    // better made by the read threads.
    virtual std::unique_ptr<AccountFetcher> fetcher(boost::asio::io_context& io);
    // The key hash of an account, without its snapshot.
    virtual std::optional<std::string> keyHash(const std::string& id) = 0;
    // Oldest first.
    virtual std::vector<Achievement> achievements(const std::string& id) = 0;
    // The best `limit` listed accounts and the caller's own row.
    virtual Board leaderboard(const std::string& id, int limit) = 0;
    // The name an account holds, and the account that holds a folded key.
    virtual std::optional<HeldName> heldName(const std::string& account) = 0;
    virtual std::optional<HeldName> nameHolder(const std::string& folded) = 0;
    // The account a transfer code's hash was issued to (spent, expired or not).
    virtual std::optional<std::string> transferAccount(const std::string& codeHash) = 0;
    // The account's opening history, as it was stored.
    virtual std::optional<std::string> history(const std::string& id) = 0;

    virtual std::optional<std::string> promotion(const std::string& slot) = 0;
    virtual std::vector<Promotion> promotions() = 0;
    virtual void setPromotion(const std::string& slot, const std::string& code) = 0;
    // Fills the promotions table only when it is empty; true when it did.
    virtual bool seedPromotions(const std::vector<Promotion>& initial) = 0;

    // How many writers may write at once, each on its own connection (SQLite
    // has one writer; PostgreSQL takes several, and commits them together).
    virtual unsigned writeLanes() const { return 1; }
    // A write transaction of writer `lane` (below writeLanes()).
    virtual std::unique_ptr<StoreTransaction> begin(unsigned lane) = 0;
};
