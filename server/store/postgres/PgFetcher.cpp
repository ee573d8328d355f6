/*
 * Looks accounts up by Id on one connection of its own, driven by the io_context without blocking
 * it. Lookups gather in waiting_, go out as batches with one query and one sync each, and move to
 * inFlight_, whose order is the order the answers come in. The state goes from Closed to
 * Connecting to Ready, and close() is the way back from any failure: it fails lookups or queues
 * them again, and reconnects if some still wait. A call is answered by whoever wins its claim(),
 * so the deadline watch and the fetcher do not both answer it.
 */
#include "PgFetcher.h"

#include "PgConnection.h"
#include "ServerLog.h"
#include "StoreError.h"

#include <libpq-fe.h>

#include <boost/asio/post.hpp>

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace asio = boost::asio;

namespace {

// The name exists once per database session, so connected() prepares it again on each new
// connection.
constexpr const char* kStatement = "fetch_accounts";
// An unknown Id simply gives no row, and rows come in no promised order, so answer() finds them by
// Id and not by position.
constexpr const char* kLookup = "SELECT id, key_hash, snapshot FROM accounts WHERE id = ANY($1)";

// Returns a copy on one line, so it stays valid after PQfinish has freed libpq's own text.
std::string message(pg_conn* conn) {
    std::string why = conn != nullptr ? PQerrorMessage(conn) : "the connection was closed";
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) {
        why.pop_back();
    }
    for (char& c : why) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return why;
}

}  // namespace

PgFetcher::PgFetcher(asio::io_context& io, std::string url, std::chrono::milliseconds budget)
    : io_(io), url_(std::move(url)), budget_(budget), socket_(io), timer_(io) {}

// Claims the calls without answering them, then gives the socket back before PQfinish: libpq owns
// the descriptor and closes it, and asio must not close it too.
PgFetcher::~PgFetcher() {
    // Whoever waits is answered by the deadline watch, or not at all once
    // the server has stopped; nothing here may run after this.
    for (Batch& b : inFlight_) {
        for (Lookup& l : b.lookups) {
            l.call->claim();
        }
    }
    for (Lookup& l : waiting_) {
        l.call->claim();
    }
    if (socket_.is_open()) {
        socket_.release();
    }
    if (conn_ != nullptr) {
        PQfinish(conn_);
    }
}

// Wraps a socket handler so that it does nothing once its connection or the fetcher is gone.
// `alive` is tested before generation_, which is a member and may be read just while the fetcher
// exists. A handler of an old connection carries an older generation and is dropped.
template <class Then>
auto PgFetcher::guarded(Then then) {
    return [this, alive = std::weak_ptr<bool>(alive_), generation = generation_,
            then = std::move(then)](boost::system::error_code ec) mutable {
        if (ec == asio::error::operation_aborted || alive.expired() || generation != generation_) {
            return;
        }
        then(ec);
    };
}

// When closed, the lookup starts a connect; while connecting it just waits, as connected() sends
// what has gathered; when ready, it is sent on a later turn of the loop, posted once for all
// lookups that come before it.
void PgFetcher::fetch(std::string id, std::shared_ptr<StoreCall> call, std::shared_ptr<Done> answer) {
    waiting_.push_back({std::move(id), std::move(call), std::move(answer)});
    if (state_ == State::Closed) {
        connect();
        return;
    }
    if (state_ == State::Ready && !sendQueued_) {
        // The lookups of this turn of the io_context go out together.
        sendQueued_ = true;
        asio::post(io_, [this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) {
                return;
            }
            // Reset before sending, so that a lookup arriving from now on posts a new turn.
            sendQueued_ = false;
            sendWaiting();
        });
    }
}

void PgFetcher::connect() {
    try {
        conn_ = PgConnection::startConnect(url_, budget_);
    } catch (const StoreError& e) {
        // No connection exists yet here; close() copes with that and fails the lookups that wait.
        close(e.what(), Cause::ConnectFailed);
        return;
    }
    // Handlers armed from here on belong to this connection, not to an earlier one.
    ++generation_;
    state_ = State::Connecting;
    // Covers the whole connect and also the settings sent after it, whose batch takes this same
    // deadline.
    connectUntil_ = Clock::now() + budget_;
    if (PQstatus(conn_) == CONNECTION_BAD) {
        close("cannot connect to PostgreSQL: " + message(conn_), Cause::ConnectFailed);
        return;
    }
    followSocket();
    armTimer();
    // A connect begins by writing.
    socket_.async_wait(asio::posix::stream_descriptor::wait_write,
                       guarded([this](boost::system::error_code) { pollConnect(); }));
}

// One step of the connect: libpq says which way to wait next, and the handler comes back here
// until it reports success or failure.
void PgFetcher::pollConnect() {
    const PostgresPollingStatusType state = PQconnectPoll(conn_);
    if (state == PGRES_POLLING_OK) {
        connected();
        return;
    }
    if (state == PGRES_POLLING_FAILED || PQstatus(conn_) == CONNECTION_BAD) {
        close("cannot connect to PostgreSQL: " + message(conn_), Cause::ConnectFailed);
        return;
    }
    followSocket();  // libpq may have moved on to another address
    socket_.async_wait(state == PGRES_POLLING_WRITING ? asio::posix::stream_descriptor::wait_write
                                                      : asio::posix::stream_descriptor::wait_read,
                       guarded([this](boost::system::error_code) { pollConnect(); }));
}

// Queues the settings and the prepare behind one sync without waiting for their answers; the first
// lookups follow in the same flush, which saves a round trip on a new connection.
void PgFetcher::connected() {
    followSocket();
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    if (PQsetnonblocking(conn_, 1) != 0 || PQenterPipelineMode(conn_) != 1) {
        close("postgresql pipeline: " + message(conn_), Cause::ConnectFailed);
        return;
    }
    // The database's own limit, for a query still running once we gave up on it.
    const std::string limit = "SET statement_timeout = " + std::to_string(budget_.count());
    // The type of $1, stated so that the binary list bound later is read as text[].
    const unsigned textArray = 1009;
    // One plan for the lookup, made once: planning it again for each list
    // of Ids cost the database more than running it. Made without knowing
    // how many Ids come, that plan would gather the rows through a bitmap,
    // which costs more to set up than the few rows of a lookup take to read
    // by walking the index (about a tenth of the database's CPU per query):
    // this connection runs nothing else.
    if (PQsendQueryParams(conn_, limit.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0) != 1 ||
        PQsendQueryParams(conn_, "SET plan_cache_mode = force_generic_plan", 0, nullptr, nullptr, nullptr,
                          nullptr, 0) != 1 ||
        PQsendQueryParams(conn_, "SET enable_bitmapscan = off", 0, nullptr, nullptr, nullptr, nullptr, 0) !=
            1 ||
        PQsendPrepare(conn_, kStatement, kLookup, 1, &textArray) != 1 || PQpipelineSync(conn_) != 1) {
        close("postgresql settings: " + message(conn_), Cause::ConnectFailed);
        return;
    }
    // Stands for the settings' sync, as readResults() takes one batch off per sync. It holds no
    // lookups and is not a query, so it does not count in queries_.
    inFlight_.push_back(Batch{{}, connectUntil_, false});
    state_ = State::Ready;
    sendWaiting();
}

// Sends as many batches as the free query slots allow. With two slots free and two and a half
// batches waiting, two full ones go and the rest stays until readResults() frees a slot.
void PgFetcher::sendWaiting() {
    if (state_ != State::Ready) {
        return;
    }
    // Calls answered meanwhile, by the deadline watch for instance, need no query any more.
    std::erase_if(waiting_, [](const Lookup& l) { return l.call->answered(); });
    std::vector<std::string> ids;
    while (!waiting_.empty() && queries_ < kDepth) {
        const std::size_t n = std::min(waiting_.size(), kBatch);
        Batch batch;
        batch.query = true;
        batch.lookups.assign(std::make_move_iterator(waiting_.begin()),
                             std::make_move_iterator(waiting_.begin() + static_cast<std::ptrdiff_t>(n)));
        waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(n));
        ids.clear();
        batch.deadline = batch.lookups.front().call->deadline();
        for (const Lookup& l : batch.lookups) {
            ids.push_back(l.id);
            // The batch is due when its most urgent lookup is, as they all share one query.
            batch.deadline = std::min(batch.deadline, l.call->deadline());
        }
        const std::string list = PgConnection::binaryTexts(ids);
        const char* value = list.data();
        const int length = static_cast<int>(list.size());
        const int binary = 1;
        // Queued before the send: should that fail, close() finds the lookups in inFlight_ and can
        // ask again.
        inFlight_.push_back(std::move(batch));
        ++queries_;
        // A sync of its own for each query, so an error spoils one batch and the next one runs
        // normally.
        if (PQsendQueryPrepared(conn_, kStatement, 1, &value, &length, &binary, 0) != 1 ||
            PQpipelineSync(conn_) != 1) {
            close("postgresql query: " + message(conn_), Cause::Lost);
            return;
        }
    }
    flush();
    // flush() may have closed the connection and even begun a new one. waitReadable() then does
    // nothing, as the state is not Ready, and armTimer() sets the connect's deadline.
    if (conn_ != nullptr) {
        waitReadable();
        armTimer();
    }
}

void PgFetcher::flush() {
    const int flushed = PQflush(conn_);
    if (flushed < 0) {
        close("postgresql query: " + message(conn_), Cause::Lost);
        return;
    }
    // Some bytes did not fit the socket. writing_ allows one write wait at a time, and its handler
    // flushes again until all is out.
    if (flushed == 1 && !writing_) {
        writing_ = true;
        socket_.async_wait(asio::posix::stream_descriptor::wait_write,
                           guarded([this](boost::system::error_code ec) {
                               writing_ = false;
                               if (ec) {
                                   close("postgresql query: " + ec.message(), Cause::Lost);
                                   return;
                               }
                               flush();
                           }));
    }
}

// Keeps at most one read wait, and none while nothing is in flight. A connection that dies idle is
// therefore noticed by the next query, whose lookups close() asks again.
void PgFetcher::waitReadable() {
    if (reading_ || state_ != State::Ready || inFlight_.empty()) {
        return;
    }
    reading_ = true;
    socket_.async_wait(
        asio::posix::stream_descriptor::wait_read, guarded([this](boost::system::error_code ec) {
            reading_ = false;
            if (ec || PQconsumeInput(conn_) == 0) {
                close("postgresql query: " + (ec ? ec.message() : message(conn_)), Cause::Lost);
                return;
            }
            readResults();
        }));
}

// Takes in whatever has arrived without blocking. A lookup batch reads as rows, null, sync; the
// settings as four times a command result and a null, then the sync.
void PgFetcher::readResults() {
    // Each query gives its rows (or its error) and an end; each sync a result of its own.
    bool ended = false;
    while (!inFlight_.empty() && PQisBusy(conn_) == 0) {
        pg_result* r = PQgetResult(conn_);
        if (r == nullptr) {
            if (PQstatus(conn_) == CONNECTION_BAD) {
                close("postgresql query: " + message(conn_), Cause::Lost);
                return;
            }
            // One null ends a query's results; a second in a row means that libpq has nothing more
            // to give for now.
            if (ended) {
                break;  // nothing more has come
            }
            ended = true;
            continue;
        }
        ended = false;
        Batch& front = inFlight_.front();
        switch (PQresultStatus(r)) {
            case PGRES_PIPELINE_SYNC:
                // Failed lookups are answered at the sync, when the batch's results are all in,
                // and not at the error itself.
                if (front.failed) {
                    fail(front.lookups);
                }
                if (front.query) {
                    --queries_;
                }
                inFlight_.pop_front();
                break;
            case PGRES_TUPLES_OK:
                answer(front, r);
                break;
            case PGRES_COMMAND_OK:
                break;
            // Follows an error earlier in the same batch, which was logged then.
            case PGRES_PIPELINE_ABORTED:
                front.failed = true;
                break;
            // The query failed but the connection is fine: the sync ends the error, so just this
            // batch is lost.
            default: {
                std::string why = PQresultErrorMessage(r);
                while (!why.empty() && why.back() == '\n') {
                    why.pop_back();
                }
                log("a lookup failed: " + why);
                front.failed = true;
                break;
            }
        }
        PQclear(r);
    }
    // A slot is free and lookups wait: sendWaiting() also flushes, waits for reading and sets the
    // timer, so nothing is left to do here.
    if (!waiting_.empty() && queries_ < kDepth) {
        sendWaiting();
        return;
    }
    flush();
    if (conn_ != nullptr) {
        waitReadable();
    }
}

// Answers each lookup from the batch's rows. Two lookups of the same Id both get the account, as
// the fields are copied for each.
void PgFetcher::answer(Batch& batch, pg_result* rows) {
    const int n = PQntuples(rows);
    // A result of another shape than kLookup's columns is not read; the batch then fails at its
    // sync.
    if (PQnfields(rows) != 3) {
        batch.failed = true;
        return;
    }
    // The keys are views into `rows`, so the result must not be cleared before the answers are
    // out; readResults() clears it afterwards.
    std::unordered_map<std::string_view, int> row;
    row.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        row.emplace(
            std::string_view(PQgetvalue(rows, i, 0), static_cast<std::size_t>(PQgetlength(rows, i, 0))), i);
    }
    const auto text = [rows](int i, int column) {
        return std::string(PQgetvalue(rows, i, column),
                           static_cast<std::size_t>(PQgetlength(rows, i, column)));
    };
    for (Lookup& l : batch.lookups) {
        if (!l.call->claim()) {
            continue;  // answered by the deadline watch
        }
        // Left empty, this means that there is no such account. fail() empties the outer optional
        // instead, so the caller can tell an unknown Id from a lookup that failed.
        std::optional<AccountRecord> found;
        if (auto at = row.find(l.id); at != row.end()) {
            found = AccountRecord{text(at->second, 1), text(at->second, 2)};
        }
        // The callback is taken out of its shared place before it runs, so nothing can call it a
        // second time from there.
        std::exchange(*l.answer, nullptr)(std::optional<std::optional<AccountRecord>>(std::move(found)));
    }
    // Nothing is left for fail() at the sync, or for close() if the connection breaks before it.
    batch.lookups.clear();
}

// Follows the connect's deadline or that of the front batch, whose answer is due first.
void PgFetcher::armTimer() {
    Clock::time_point next;
    if (state_ == State::Connecting) {
        next = connectUntil_;
    } else if (!inFlight_.empty()) {
        next = inFlight_.front().deadline;
    } else {
        return;
    }
    // Set for second 10 with 12 wanted, it stays: it wakes at 10, finds nothing due and is set for
    // 12. Set for 12 with 10 wanted, it is moved.
    if (timerSet_ && timerAt_ <= next) {
        return;  // it wakes earlier and looks again
    }
    timerSet_ = true;
    timerAt_ = next;
    // Moving the expiry cancels the wait already pending, whose handler then sees
    // operation_aborted.
    timer_.expires_at(next);
    // Not tied to a generation, unlike the socket handlers: the timer outlives a connection, and
    // onTimer() judges by the state it finds.
    timer_.async_wait([this, alive = std::weak_ptr<bool>(alive_)](boost::system::error_code ec) {
        if (ec == asio::error::operation_aborted || alive.expired()) {
            return;  // set again meanwhile, or gone
        }
        timerSet_ = false;
        onTimer();
    });
}

void PgFetcher::onTimer() {
    const auto now = Clock::now();
    if (state_ == State::Connecting && now >= connectUntil_) {
        close("PostgreSQL did not answer the connect in time", Cause::ConnectFailed);
        return;
    }
    if (state_ == State::Ready && !inFlight_.empty() && inFlight_.front().deadline <= now) {
        close("postgresql query: no answer in time; the connection is closed", Cause::TimedOut);
        return;
    }
    armTimer();
}

// Ends the connection and sorts its lookups. After a timeout those in flight fail and those
// waiting go to a new connection; after a loss those in flight are asked once more; after a failed
// connect all of them fail. The order matters: the members are reset before any callback runs.
void PgFetcher::close(const std::string& why, Cause cause) {
    log(why);
    if (conn_ != nullptr) {
        // Just a timeout leaves a query running that is worth cancelling, and the cancel has to be
        // made while the connection still exists.
        if (cause == Cause::TimedOut) {
            PgConnection::cancelSoon(conn_);
        }
        if (socket_.is_open()) {
            socket_.release();
        }
        // The system reuses descriptor numbers: with the old one kept, followSocket() could take a
        // new connection's socket for the one it already had and not assign it.
        socketFd_ = -1;
        PQfinish(conn_);
        conn_ = nullptr;
    }
    // Drops the old connection's handlers. They would have reset reading_ and writing_, so that is
    // done here, or the next connection would never start a wait.
    ++generation_;
    state_ = State::Closed;
    queries_ = 0;
    reading_ = false;
    writing_ = false;
    std::deque<Batch> lost;
    lost.swap(inFlight_);
    std::vector<Lookup> failed;
    std::vector<Lookup> again;
    for (Batch& b : lost) {
        for (Lookup& l : b.lookups) {
            // A lookup whose connection broke under it (the database
            // restarted, say) is asked once more on a new one.
            if (cause == Cause::Lost && !l.retried) {
                l.retried = true;
                again.push_back(std::move(l));
            } else {
                failed.push_back(std::move(l));
            }
        }
    }
    // With lookups left waiting, the code below would connect again at once, and go on doing so
    // for as long as the database is down.
    if (cause == Cause::ConnectFailed) {
        std::move(waiting_.begin(), waiting_.end(), std::back_inserter(failed));
        waiting_.clear();
    }
    // At the front, as they have waited longest.
    waiting_.insert(waiting_.begin(), std::make_move_iterator(again.begin()),
                    std::make_move_iterator(again.end()));
    // The answers go out last: the fetcher is in order should they ask again.
    fail(failed);
    // The state is looked at again because a callback run by fail() may have called fetch(), which
    // has then begun the connect already.
    if (!waiting_.empty() && state_ == State::Closed) {
        connect();  // for the lookups that had not gone out yet, or go again
    }
}

// Gives an empty outer optional, "the lookup failed", to the calls nobody has answered yet, and
// empties the list.
void PgFetcher::fail(std::vector<Lookup>& lookups) {
    for (Lookup& l : lookups) {
        if (l.call->claim()) {
            std::exchange(*l.answer, nullptr)(std::nullopt);
        }
    }
    lookups.clear();
}

// Keeps asio's wrapper on the descriptor libpq uses at the moment. The old one is released and not
// closed, since it is libpq's to close.
void PgFetcher::followSocket() {
    const int fd = PQsocket(conn_);
    if (fd == socketFd_) {
        return;
    }
    if (socket_.is_open()) {
        socket_.release();
    }
    socketFd_ = fd;
    if (fd >= 0) {
        socket_.assign(fd);
    }
}

// Writes at most one line a second and drops the rest, so a database that is down does not flood
// the log.
void PgFetcher::log(const std::string& why) {
    const auto now = Clock::now();
    if (now - loggedAt_ < std::chrono::seconds(1)) {
        return;
    }
    loggedAt_ = now;
    ServerLog::line("store: " + why);
}
