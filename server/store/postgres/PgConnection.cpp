/*
 * Drives libpq without blocking calls and puts a deadline on each wait. Statements are queued in
 * libpq's pipeline and noted in sent_, one entry each; collect() then closes the pipeline with a
 * sync, flushes it, and matches the results to sent_ by position. The sockets are waited on in
 * waitSocket(); a wait that runs out ends in abandon(), which closes the connection, while libpq's
 * own errors end in broken(). Prepared statement names live in prepared_ and are forgotten with
 * the connection, so sent_ and prepared_ must be cleared whenever conn_ is.
 */
#include "PgConnection.h"

#include "StoreDeadline.h"
#include "StoreError.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// libpq ends its messages with a newline; a message of nothing but newlines and spaces comes out
// empty.
std::string trimmed(std::string why) {
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) {
        why.pop_back();
    }
    return why;
}

// A message of the database on one line of the log (its context comes on lines of its own).
std::string oneLine(std::string why) {
    // Trimmed first, so the final newline does not become a trailing "; ": "a\nb\n" gives "a; b".
    why = trimmed(std::move(why));
    for (std::size_t at = why.find('\n'); at != std::string::npos; at = why.find('\n', at)) {
        why.replace(at, 1, "; ");
    }
    return why;
}

// Sends the cancel requests of abandoned statements. PQcancel opens a
// connection of its own and waits for the database to close it, which a
// database that stopped answering never does: so one thread sends them, one
// after the other, and a backlog beyond a few dozen is dropped (closing the
// connection already ends the statement when the database runs again).
class Canceller {
public:
    // Takes ownership of `cancel`: it is freed after it was sent, or at once when the backlog is
    // full.
    static void send(PGcancel* cancel) {
        // Never destroyed: its thread may be inside a cancel as the program ends.
        static Canceller* instance = new Canceller;
        instance->push(cancel);
    }

private:
    static constexpr std::size_t kBacklog = 64;

    Canceller() {
        std::thread([this] { run(); }).detach();
    }

    // The local pointer says who owns the cancel: it is set to null once the queue has it, so what
    // is still set after the lock was dropped and is freed here.
    void push(PGcancel* cancel) {
        {
            std::lock_guard lock(mutex_);
            if (queue_.size() < kBacklog) {
                queue_.push_back(cancel);
                cancel = nullptr;
            }
        }
        if (cancel != nullptr) {
            PQfreeCancel(cancel);
        } else {
            queued_.notify_one();
        }
    }

    // Runs for the life of the program. The lock is held just to take the next cancel, not during
    // PQcancel, so a hanging database does not block the threads that call send().
    void run() {
        while (true) {
            PGcancel* cancel = nullptr;
            {
                std::unique_lock lock(mutex_);
                // The predicate covers a cancel queued before the thread began to wait, as well as
                // spurious wakeups.
                queued_.wait(lock, [&] { return !queue_.empty(); });
                cancel = queue_.front();
                queue_.pop_front();
            }
            char error[256];
            PQcancel(cancel, error, sizeof error);
            PQfreeCancel(cancel);
        }
    }

    std::mutex mutex_;
    std::condition_variable queued_;
    std::deque<PGcancel*> queue_;
};

// Writes the highest byte first, as the wire protocol wants: 258 becomes 0, 0, 1, 2.
void putInt32(std::string& out, std::uint32_t v) {
    for (int b = 3; b >= 0; --b) {
        out.push_back(static_cast<char>(v >> (8 * b)));
    }
}

// A text[] in the binary format of the wire: dimensions, no NULLs, the
// element type (text), then each element's length and bytes.
std::string textArray(const std::vector<std::string>& items) {
    // Five header integers of 4 bytes, then 4 bytes of length before each text: {"ab", "c"} takes
    // 20 + 6 + 5 = 31 bytes. An empty list writes just the first three integers, so 20 is then
    // more than it needs.
    std::size_t size = 20;
    for (const std::string& t : items) {
        size += 4 + t.size();
    }
    std::string out;
    out.reserve(size);
    // An empty array has zero dimensions on the wire, and so carries neither a count nor a lower
    // bound.
    putInt32(out, items.empty() ? 0 : 1);
    putInt32(out, 0);
    putInt32(out, 25);
    if (!items.empty()) {
        putInt32(out, static_cast<std::uint32_t>(items.size()));
        // The lower bound: PostgreSQL arrays count from 1 by default.
        putInt32(out, 1);
    }
    for (const std::string& t : items) {
        putInt32(out, static_cast<std::uint32_t>(t.size()));
        out += t;
    }
    return out;
}

// Rounds up, so a budget is not cut short: 1500 ms gives "2". `least` keeps a tiny budget from
// becoming 0, which libpq reads as "no limit" or "the system's default" rather than as a short
// time.
std::string seconds(std::chrono::milliseconds ms, long least) {
    return std::to_string(std::max<long>(least, static_cast<long>((ms.count() + 999) / 1000)));
}

}  // namespace

pg_conn* PgConnection::startConnect(const std::string& url, std::chrono::milliseconds budget) {
    const std::string connectTimeout = seconds(budget, 2);
    const std::string keepIdle = seconds(budget, 1);
    const std::string userTimeout = std::to_string(std::max<long>(1000, static_cast<long>(budget.count())));
    // The URL's own settings come last and win.
    const char* keys[] = {
        "connect_timeout",  "application_name", "keepalives",      "keepalives_idle", "keepalives_interval",
        "keepalives_count", "tcp_user_timeout", "client_encoding", "dbname",          nullptr};
    // Parallel to `keys`: the two must stay in the same order and both end in a null pointer.
    const char* values[] = {connectTimeout.c_str(), "vault-server", "1",         keepIdle.c_str(), "1", "3",
                            userTimeout.c_str(),    "UTF8",         url.c_str(), nullptr};
    // The last argument makes libpq expand `dbname` as a connection string, which is how the whole
    // URL gets in through that key.
    pg_conn* conn = PQconnectStartParams(keys, values, 1);
    // Null means just that no memory was left. Other failures give a connection in state
    // CONNECTION_BAD, which the caller has to check and finish.
    if (conn == nullptr) {
        throw StoreError("cannot connect to PostgreSQL: out of memory");
    }
    return conn;
}

std::string PgConnection::binaryTexts(const std::vector<std::string>& items) {
    return textArray(items);
}

// PQgetCancel copies what a cancel needs out of the connection, so the caller may finish `conn`
// right after this. When it gives nothing, no cancel is sent.
void PgConnection::cancelSoon(pg_conn* conn) {
    if (PGcancel* cancel = PQgetCancel(conn)) {
        Canceller::send(cancel);
    }
}

// Polls the connect to its end, then sets the session up. The destructor does not run when a
// constructor throws, so the connect's failure paths finish conn_ themselves.
PgConnection::PgConnection(const std::string& url, std::chrono::milliseconds budget) : budget_(budget) {
    conn_ = startConnect(url, budget_);
    // Taken once, so that all the steps of the connect share one deadline instead of starting a
    // new budget each.
    const Clock::time_point until = deadline();
    // libpq asks for a new connect to be treated as if its last poll had said "writing": the first
    // wait is for a writable socket.
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (PQstatus(conn_) != CONNECTION_BAD && state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
        if (!waitSocket(state == PGRES_POLLING_WRITING, until)) {
            PQfinish(conn_);
            conn_ = nullptr;
            throw StoreTimeout("PostgreSQL did not answer the connect in time");
        }
        state = PQconnectPoll(conn_);
    }
    if (PQstatus(conn_) != CONNECTION_OK) {
        // The message belongs to the connection, so it is copied before PQfinish frees it.
        const std::string why = trimmed(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw StoreError("cannot connect to PostgreSQL: " + why);
    }
    // Without this a large send could block inside libpq, where no deadline reaches it; from here
    // on flush() does the waiting.
    PQsetnonblocking(conn_, 1);
    // "relation already exists, skipping" and the like are not for the log.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    if (PQenterPipelineMode(conn_) != 1) {
        broken("pipeline");
    }
    // A commit returns only once it is on the disk, whatever the server's default.
    deferExec("SET synchronous_commit = on");
    // The database's own limit, for a statement still running once we gave up on it.
    const std::string limit = "SET statement_timeout = " + std::to_string(budget_.count());
    sendPlain(limit.c_str(), false);
    // Both settings go out together and are answered in one round trip.
    collect("settings");
    // A snapshot is a few KB of JSON that the database compresses as it
    // stores it: lz4 does that several times faster than the default, and a
    // database built without it (or older than 14) keeps its own.
    try {
        // Sent on its own, after the settings above were confirmed: in one pipeline with them, its
        // failure would make collect() throw for them all.
        exec("SET default_toast_compression = lz4");
    } catch (const StoreTimeout&) {
        // A timeout is passed on, as abandon() has closed the connection by then; a plain refusal
        // of the setting is let go.
        throw;
    } catch (const StoreError&) {
    }
}

PgConnection::~PgConnection() {
    if (conn_ != nullptr) {
        PQfinish(conn_);
    }
}

// Without a thread deadline each call here starts a fresh budget, so callers take the value once
// per wait and hand it down.
Clock::time_point PgConnection::deadline() const {
    return StoreDeadline::isSet() ? StoreDeadline::current() : Clock::now() + budget_;
}

bool PgConnection::waitSocket(bool write, Clock::time_point until) const {
    // Reading is watched even while writing: the database may have to get rid of its answers
    // before it takes more input. The socket is asked for on each call, as libpq may change it
    // during a connect.
    pollfd fd{PQsocket(conn_), static_cast<short>(POLLIN | (write ? POLLOUT : 0)), 0};
    if (fd.fd < 0) {
        return true;  // libpq finds out what is wrong on its next call
    }
    while (true) {
        // Rounded up, so that a remaining 0.4 ms waits 1 ms and does not count as expired.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        // Slices of at most a minute keep the value within poll()'s int; the loop goes on until
        // the deadline itself.
        const int ready = ::poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
        // An interrupted poll is tried again with the time that is left. Another error counts as
        // ready, so that libpq's next call reports it.
        if (ready > 0 || (ready < 0 && errno != EINTR)) {
            return true;
        }
    }
}

bool PgConnection::usable() {
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
        return false;
    }
    // Pending results are read first, because the transaction state is settled just when they are
    // in. A failed statement alone does not rule the connection out: the ROLLBACK below can still
    // put it in order.
    if (!sent_.empty()) {
        try {
            collect("statement");  // what a caller sent and left
        } catch (const StoreError&) {
            if (conn_ == nullptr) {
                return false;
            }
        }
    }
    const PGTransactionStatusType tx = PQtransactionStatus(conn_);
    if (tx == PQTRANS_IDLE) {
        return true;
    }
    // A caller left its transaction open, or it failed midway; rolled back, the connection can
    // serve the next caller.
    if (tx == PQTRANS_INTRANS || tx == PQTRANS_INERROR) {
        try {
            exec("ROLLBACK");
        } catch (const StoreError&) {
            return false;
        }
        return conn_ != nullptr && PQstatus(conn_) == CONNECTION_OK &&
               PQtransactionStatus(conn_) == PQTRANS_IDLE;
    }
    // Still active or unknown: there is nothing to roll back reliably, so the connection is
    // reported as not usable.
    return false;
}

void PgConnection::sent(int sent, const char* what) {
    if (sent != 1) {
        broken(what);
    }
}

// Prepared statements belong to the database session, so their names mean nothing on another
// connection.
void PgConnection::lost() {
    prepared_.clear();
    sent_.clear();
}

// Closes the connection only if libpq calls it bad; after another error it stays open and usable()
// decides. The message is read before PQfinish frees it.
void PgConnection::broken(const char* what) {
    std::string why = conn_ != nullptr ? trimmed(PQerrorMessage(conn_)) : "the connection was closed";
    if (conn_ != nullptr && PQstatus(conn_) == CONNECTION_BAD) {
        PQfinish(conn_);
        conn_ = nullptr;
        lost();
    }
    throw StoreError(std::string("postgresql ") + what + ": " + why);
}

void PgConnection::abandon(const char* what) {
    // Before PQfinish, as the cancel is made from the live connection.
    cancelSoon(conn_);
    PQfinish(conn_);
    conn_ = nullptr;
    lost();
    throw StoreTimeout(std::string("postgresql ") + what + ": no answer in time; the connection is closed");
}

void PgConnection::flush(const char* what, Clock::time_point until) {
    while (true) {
        // 0 means all is sent, 1 that the socket took just a part, and -1 that it failed.
        const int flushed = PQflush(conn_);
        if (flushed == 0) {
            return;
        }
        if (flushed < 0) {
            broken(what);
        }
        if (!waitSocket(true, until)) {
            abandon(what);
        }
        // Takes in what has arrived while sending. If both sides did nothing but write, each would
        // wait for the other to read.
        if (PQconsumeInput(conn_) == 0) {
            broken(what);
        }
    }
}

// Reads until PQgetResult returns null, which outside the pipeline marks the end of the whole
// query and leaves the connection free for the next one.
pg_result* PgConnection::result(const char* what) {
    const Clock::time_point until = deadline();
    flush(what, until);
    pg_result* kept = nullptr;
    while (true) {
        while (PQisBusy(conn_) != 0) {
            if (!waitSocket(false, until)) {
                PQclear(kept);
                abandon(what);
            }
            if (PQconsumeInput(conn_) == 0) {
                PQclear(kept);
                broken(what);
            }
        }
        pg_result* next = PQgetResult(conn_);
        if (next == nullptr) {
            return kept;
        }
        // With nothing kept yet the status counts as good, so the first result is taken; PQclear
        // accepts the null pointer in that case.
        const ExecStatusType status = kept ? PQresultStatus(kept) : PGRES_COMMAND_OK;
        if (kept != nullptr && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            PQclear(next);  // the first failure is the one that tells
        } else {
            PQclear(kept);
            kept = next;
        }
    }
}

// Returns one result per sent_ entry marked `keep`, in the order sent. After a failure it still
// reads on to the sync, which leaves the pipeline empty and ready for more statements, and throws
// afterwards.
std::vector<PgResult> PgConnection::collect(const char* what) {
    sent(PQpipelineSync(conn_), what);
    const Clock::time_point until = deadline();
    flush(what, until);
    // Every statement sent has one result; the sync closes the list.
    std::vector<pg_result*> kept;
    std::string failure;
    std::size_t index = 0;
    const auto drop = [&] {
        for (pg_result* r : kept) {
            PQclear(r);
        }
    };
    while (true) {
        while (PQisBusy(conn_) != 0) {
            if (!waitSocket(false, until)) {
                drop();
                abandon(what);
            }
            if (PQconsumeInput(conn_) == 0) {
                drop();
                broken(what);
            }
        }
        pg_result* next = PQgetResult(conn_);
        if (next == nullptr) {
            // A dead connection also gives null, again and again; without this check the loop
            // would not end.
            if (PQstatus(conn_) == CONNECTION_BAD) {
                drop();
                broken(what);
            }
            continue;  // the end of one statement's results
        }
        const ExecStatusType status = PQresultStatus(next);
        if (status == PGRES_PIPELINE_SYNC) {
            PQclear(next);
            break;
        }
        const bool ok = status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
        // Statements behind a failed one come back as aborted, which says nothing of the cause, so
        // the first real error is the one reported.
        if (!ok && failure.empty() && status != PGRES_PIPELINE_ABORTED) {
            failure = oneLine(PQresultErrorMessage(next));
        }
        // The n-th result belongs to the n-th entry. A first run() of a statement sends two, the
        // prepare {false, sql} and the query {true, null}, so two results come and one is kept.
        const Sent item = index < sent_.size() ? sent_[index] : Sent{false, nullptr};
        ++index;
        // This also covers a prepare that was skipped after an earlier error: the database does
        // not know the name, so it must not be reused.
        if (!ok && item.prepares != nullptr) {
            prepared_.erase(item.prepares);  // prepared again on its next use
        }
        if (ok && item.keep) {
            kept.push_back(next);
        } else {
            PQclear(next);
        }
    }
    // Cleared before the throw below, or the next collect() would match its results to these old
    // entries.
    sent_.clear();
    if (!failure.empty() || index == 0) {
        drop();
        throw StoreError(std::string("postgresql ") + what + ": " +
                         (failure.empty() ? "no result" : failure));
    }
    std::vector<PgResult> results;
    results.reserve(kept.size());
    for (pg_result* r : kept) {
        results.emplace_back(r, what);
    }
    return results;
}

// PQsendQuery is not allowed in pipeline mode, so even a statement without parameters goes through
// PQsendQueryParams, which takes a single statement per string.
void PgConnection::sendPlain(const char* sql, bool keep) {
    if (conn_ == nullptr) {
        broken("statement");
    }
    sent(PQsendQueryParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 0), "statement");
    sent_.push_back({keep, nullptr});
}

// Queues the prepare, when needed, and the query behind it; nothing is waited for until collect().
// The types are fixed by the first call, so later calls with the same `sql` must bind the same
// types in the same order.
void PgConnection::sendPrepared(const char* sql, std::initializer_list<Param> params, bool keep) {
    if (conn_ == nullptr) {
        broken("query");
    }
    // The key is the pointer and not the text: the same text at another address is prepared again,
    // and a pointer reused for other text would run the old statement.
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        // Typed by what is bound to them, and sent in the binary format.
        std::vector<unsigned> types;
        types.reserve(params.size());
        for (const Param& p : params) {
            types.push_back(std::holds_alternative<std::string_view>(p) ? 25u  // text
                            : std::holds_alternative<std::int64_t>(p)   ? 20u  // int8
                            : std::holds_alternative<bool>(p)           ? 16u  // bool
                                                                        : 1009u);        // text[]
        }
        // The number keeps rising, so a statement prepared again after a failure gets a new name,
        // such as "s2" after "s1".
        std::string name(1, 's');
        name += std::to_string(++names_);
        sent(PQsendPrepare(conn_, name.c_str(), sql, static_cast<int>(params.size()), types.data()),
             "prepare");
        // Remembered before the database has confirmed it, so the query below can use it in the
        // same round trip; collect() takes it out again if the prepare fails.
        found = prepared_.emplace(sql, std::move(name)).first;
        sent_.push_back({false, sql});
    }
    const std::size_t n = params.size();
    std::vector<const char*> values(n);
    std::vector<int> lengths(n);
    std::vector<int> formats(n, 1);
    // Eight bytes per parameter, enough for an int8 or a bool, at an address that stays put until
    // the send.
    std::vector<char> numbers(n * 8);
    std::vector<std::string> arrays;  // the binary form of each list, kept until it is sent
    arrays.reserve(n);                // never moved once pointed at
    std::size_t i = 0;
    for (const Param& p : params) {
        char* own = numbers.data() + i * 8;
        if (const auto* list = std::get_if<Texts>(&p)) {
            std::string& bytes = arrays.emplace_back(textArray(*list->items));
            values[i] = bytes.data();
            lengths[i] = static_cast<int>(bytes.size());
        } else if (const auto* s = std::get_if<std::string_view>(&p)) {
            // An empty view may have a null data pointer, and libpq would bind a null pointer as
            // SQL NULL instead of an empty text.
            values[i] = s->empty() ? "" : s->data();
            lengths[i] = static_cast<int>(s->size());
        } else if (const auto* v = std::get_if<std::int64_t>(&p)) {
            const auto bits = static_cast<std::uint64_t>(*v);
            for (int b = 0; b < 8; ++b) {
                // Highest byte first, as the binary int8 format has it: 258 ends in the bytes 1, 2
                // after six zeros.
                own[b] = static_cast<char>(bits >> (56 - 8 * b));
            }
            values[i] = own;
            lengths[i] = 8;
        } else {
            own[0] = std::get<bool>(p) ? 1 : 0;
            values[i] = own;
            lengths[i] = 1;
        }
        ++i;
    }
    // libpq copies the values into its own buffer during this call, so the local vectors may go
    // when it returns. The closing 0 asks for results in text format.
    sent(PQsendQueryPrepared(conn_, found->second.c_str(), static_cast<int>(n), values.data(), lengths.data(),
                             formats.data(), 0),
         "query");
    sent_.push_back({keep, nullptr});
}

void PgConnection::exec(const char* sql) {
    sendPlain(sql, false);
    collect("statement");
}

// The statement's failure shows up in whichever call collects next, not here.
void PgConnection::deferExec(const char* sql) {
    sendPlain(sql, false);
}

// Several statements in one string need the simple query protocol, which pipeline mode rules out.
// So the pipeline is emptied first, as libpq does not leave it with results pending, and entered
// again once the script's result is read.
void PgConnection::execScript(const char* sql) {
    if (!sent_.empty()) {
        collect("statement");
    }
    if (conn_ == nullptr || PQexitPipelineMode(conn_) != 1) {
        broken("statement");
    }
    sent(PQsendQuery(conn_, sql), "statement");
    PgResult done(result("statement"), "statement");
    if (PQenterPipelineMode(conn_) != 1) {
        broken("pipeline");
    }
}

// Deferred statements are sent with keep = false, so this query's result is the one kept and
// front() is it; collect() throws rather than return without it when a statement failed.
PgResult PgConnection::run(const char* sql, std::initializer_list<Param> params) {
    sendPrepared(sql, params, true);
    return std::move(collect("query").front());
}

std::vector<PgResult> PgConnection::runTogether(std::initializer_list<Statement> statements) {
    for (const Statement& s : statements) {
        sendPrepared(s.sql, s.params, true);
    }
    return collect("query");
}

void PgConnection::defer(const char* sql, std::initializer_list<Param> params) {
    sendPrepared(sql, params, false);
}
