#pragma once

#include "AccountFetcher.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/posix/stream_descriptor.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

// The account lookups of one network thread, on a PostgreSQL connection of
// its own that never blocks the thread: the lookups asked for while the
// connection is busy go out together as one prepared `WHERE id = ANY($1)`,
// in pipeline mode (two such queries in flight at most), and each is
// answered on this thread as its rows arrive (the socket is watched by the
// io_context). The connection is made on first need and made
// again after it broke (the database restarted, say); a query with no answer
// by the deadline of its lookups has its connection cancelled and closed,
// and the lookups it held are answered as failed unless the deadline watch
// answered them already. The lookups of a connection that broke go once more
// on a new one; a lookup whose connect fails is answered as failed at once.
class PgFetcher : public AccountFetcher {
public:
    PgFetcher(boost::asio::io_context& io, std::string url, std::chrono::milliseconds budget);
    ~PgFetcher() override;
    PgFetcher(const PgFetcher&) = delete;
    PgFetcher& operator=(const PgFetcher&) = delete;

    void fetch(std::string id, std::shared_ptr<StoreCall> call, std::shared_ptr<Done> answer) override;

private:
    using Clock = StoreCall::Clock;
    struct Lookup {
        std::string id;
        std::shared_ptr<StoreCall> call;
        std::shared_ptr<Done> answer;
        bool retried = false;
    };
    // What was sent up to one sync: the settings after a connect (no
    // lookups), or one query.
    struct Batch {
        std::vector<Lookup> lookups;
        Clock::time_point deadline;
        bool failed = false;
        bool query = false;  // a query of lookups (not the settings)
    };
    enum class State { Closed, Connecting, Ready };

    // The most lookups that one query takes.
    static constexpr std::size_t kBatch = 64;
    // Queries of lookups in flight at once: the lookups asked for meanwhile
    // wait and go together in the next, so that the database runs few
    // queries of many rows rather than one per lookup.
    static constexpr unsigned kDepth = 2;
    unsigned queries_ = 0;  // queries of lookups in flight

    void connect();
    void pollConnect();
    // The connection is up: its settings and the lookup's statement go first.
    void connected();
    void sendWaiting();
    void flush();
    void waitReadable();
    void readResults();
    // Answers the batch's lookups from a query's rows.
    void answer(Batch& batch, pg_result* rows);
    void armTimer();
    void onTimer();
    enum class Cause {
        ConnectFailed,  // every lookup is answered as failed
        Lost,           // the connection broke: its lookups go again once, on a new one
        TimedOut,       // a query had no answer by its deadline: cancelled, its lookups failed
    };
    // Closes the connection and answers its lookups as `cause` says; the
    // lookups left waiting make it connect again.
    void close(const std::string& why, Cause cause);
    static void fail(std::vector<Lookup>& lookups);
    // The socket the io_context watches follows the connection's.
    void followSocket();
    // At most one line a second: a database that is away fails every lookup.
    void log(const std::string& why);
    // A handler for the io_context that runs `then` unless the fetcher or
    // its connection has gone meanwhile.
    template <class Then>
    auto guarded(Then then);

    boost::asio::io_context& io_;
    std::string url_;
    std::chrono::milliseconds budget_;
    pg_conn* conn_ = nullptr;
    State state_ = State::Closed;
    boost::asio::posix::stream_descriptor socket_;
    boost::asio::steady_timer timer_;
    Clock::time_point connectUntil_{};
    bool sendQueued_ = false;
    bool reading_ = false;
    bool writing_ = false;
    bool timerSet_ = false;
    Clock::time_point timerAt_{};
    Clock::time_point loggedAt_{};
    int socketFd_ = -1;
    // Counts the connections made; a handler of an earlier one does nothing.
    unsigned generation_ = 0;
    std::vector<Lookup> waiting_;
    std::deque<Batch> inFlight_;
    // Kept alive while the io_context holds handlers that point at it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
