#pragma once

#include "PgResult.h"

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <variant>
#include <vector>

struct pg_conn;

// One libpq connection, in pipeline mode: a statement whose result nobody
// needs at once (an UPDATE, BEGIN) is sent behind the others without waiting,
// and goes to the database with the next one that is waited for, so a batch
// of writes costs one round trip per answer it needs and not one per
// statement. A deferred statement that fails makes the next wait throw (the
// database then refuses the rest of the transaction). Statements are prepared
// on first use and always run with bound binary parameters, so a snapshot is
// sent as it is, never copied or escaped. Everything it sends and waits for is bounded by the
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
    // A list of texts, bound as one text[] (for `= ANY($1)`); it must outlive the call.
    struct Texts {
        const std::vector<std::string>* items;
    };
    using Param = std::variant<std::string_view, std::int64_t, bool, Texts>;

    PgConnection(const std::string& url, std::chrono::milliseconds budget);
    // Begins a connect (PQconnectStartParams) with the settings every
    // connection of the server uses; throws StoreError when it cannot.
    static pg_conn* startConnect(const std::string& url, std::chrono::milliseconds budget);
    // A text[] in the binary format of the wire.
    static std::string binaryTexts(const std::vector<std::string>& items);
    // Has what runs on `conn` cancelled, from the thread that sends cancels.
    static void cancelSoon(pg_conn* conn);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // One statement of a pipeline: `sql` is a string that outlives the connection.
    struct Statement {
        const char* sql;
        std::initializer_list<Param> params;
    };

    // True while the connection is up and outside a transaction.
    bool usable();
    // Runs one statement without parameters, and what was deferred before it.
    void exec(const char* sql);
    // Runs several statements in one string (outside the pipeline).
    void execScript(const char* sql);
    // Runs `sql` as a prepared statement, and what was deferred before it.
    PgResult run(const char* sql, std::initializer_list<Param> params);
    // Sends the statements in one go and returns their results, in order.
    std::vector<PgResult> runTogether(std::initializer_list<Statement> statements);
    // Sends a statement without waiting for it (see above).
    void defer(const char* sql, std::initializer_list<Param> params);
    void deferExec(const char* sql);

private:
    // What was sent and not read yet: one entry per statement.
    struct Sent {
        bool keep;             // its result is returned
        const char* prepares;  // the statement it prepares, or null
    };

    void sendPrepared(const char* sql, std::initializer_list<Param> params, bool keep);
    void sendPlain(const char* sql, bool keep);
    // Ends the pipeline with a sync, flushes it and reads every result up to
    // the sync; returns the kept ones, or throws the first failure.
    std::vector<PgResult> collect(const char* what);
    // Forgets what was sent on a connection that is gone.
    void lost();
    // When the current call must be done by.
    std::chrono::steady_clock::time_point deadline() const;
    // Throws unless `sent` (what a PQsend* call returned) says it was queued.
    void sent(int sent, const char* what);
    // Flushes what was sent and waits for its result (the first failed one,
    // else the last); outside the pipeline only.
    pg_result* result(const char* what);
    void flush(const char* what, std::chrono::steady_clock::time_point until);
    // Waits until the socket can be read (or written too, when `write`);
    // false when the deadline passed first.
    bool waitSocket(bool write, std::chrono::steady_clock::time_point until) const;
    // Cancels what runs, closes the connection and throws StoreTimeout.
    [[noreturn]] void abandon(const char* what);
    [[noreturn]] void broken(const char* what);

    pg_conn* conn_ = nullptr;
    std::chrono::milliseconds budget_;
    std::map<const char*, std::string> prepared_;
    std::vector<Sent> sent_;
    unsigned names_ = 0;
};
