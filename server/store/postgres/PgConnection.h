#pragma once

#include "PgResult.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <variant>

struct pg_conn;

// One libpq connection. Statements are prepared on first use and always run
// with bound parameters. Everything it sends and waits for is bounded by the
// thread's StoreDeadline (or by `budget` when the thread has none): the
// connect polls its socket, a statement is sent without blocking and its
// reply awaited with poll(). When the time runs out the statement is
// cancelled (from a thread of its own, as a cancel may itself hang on a
// database that stopped answering) and the connection closed at once: the
// database rolls back whatever transaction it held when it next runs, and
// the call throws StoreTimeout. TCP keepalives and a TCP user timeout of
// `budget` make a connection to a vanished host fail rather than wait.
class PgConnection {
public:
    using Param = std::variant<std::string_view, std::int64_t, bool>;

    PgConnection(const std::string& url, std::chrono::milliseconds budget);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // True while the connection is up and outside a transaction.
    bool usable();
    void exec(const char* sql);
    // Runs `sql` (a string that outlives the connection) as a prepared statement.
    PgResult run(const char* sql, std::initializer_list<Param> params);

private:
    // When the current call must be done by.
    std::chrono::steady_clock::time_point deadline() const;
    // Throws unless `sent` (what a PQsend* call returned) says it was queued.
    void sent(int sent, const char* what);
    // Flushes what was sent and waits for its result (the first failed one,
    // else the last).
    pg_result* result(const char* what);
    // Waits until the socket can be read (or written too, when `write`);
    // false when the deadline passed first.
    bool waitSocket(bool write, std::chrono::steady_clock::time_point until) const;
    // Cancels what runs, closes the connection and throws StoreTimeout.
    [[noreturn]] void abandon(const char* what);
    [[noreturn]] void broken(const char* what);

    pg_conn* conn_ = nullptr;
    std::chrono::milliseconds budget_;
    std::map<const char*, std::string> prepared_;
};
