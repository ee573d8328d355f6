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

std::string trimmed(std::string why) {
    while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) {
        why.pop_back();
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

    void run() {
        while (true) {
            PGcancel* cancel = nullptr;
            {
                std::unique_lock lock(mutex_);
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

std::string seconds(std::chrono::milliseconds ms, long least) {
    return std::to_string(std::max<long>(least, static_cast<long>((ms.count() + 999) / 1000)));
}

}  // namespace

PgConnection::PgConnection(const std::string& url, std::chrono::milliseconds budget) : budget_(budget) {
    const std::string connectTimeout = seconds(budget_, 2);
    const std::string keepIdle = seconds(budget_, 1);
    const std::string userTimeout = std::to_string(std::max<long>(1000, static_cast<long>(budget_.count())));
    // The URL's own settings come last and win.
    const char* keys[] = {"connect_timeout",
                          "application_name",
                          "keepalives",
                          "keepalives_idle",
                          "keepalives_interval",
                          "keepalives_count",
                          "tcp_user_timeout",
                          "dbname",
                          nullptr};
    const char* values[] = {connectTimeout.c_str(), "vault-server", "1",    keepIdle.c_str(), "1", "3",
                            userTimeout.c_str(),    url.c_str(),    nullptr};
    conn_ = PQconnectStartParams(keys, values, 1);
    if (conn_ == nullptr) {
        throw StoreError("cannot connect to PostgreSQL: out of memory");
    }
    const Clock::time_point until = deadline();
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
        const std::string why = trimmed(PQerrorMessage(conn_));
        PQfinish(conn_);
        conn_ = nullptr;
        throw StoreError("cannot connect to PostgreSQL: " + why);
    }
    PQsetnonblocking(conn_, 1);
    PQsetClientEncoding(conn_, "UTF8");
    // "relation already exists, skipping" and the like are not for the log.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    // A commit returns only once it is on the disk, whatever the server's default.
    exec("SET synchronous_commit = on");
    // The database's own limit, for a statement still running once we gave up on it.
    const std::string limit = "SET statement_timeout = " + std::to_string(budget_.count());
    exec(limit.c_str());
}

PgConnection::~PgConnection() {
    if (conn_ != nullptr) {
        PQfinish(conn_);
    }
}

Clock::time_point PgConnection::deadline() const {
    return StoreDeadline::isSet() ? StoreDeadline::current() : Clock::now() + budget_;
}

bool PgConnection::waitSocket(bool write, Clock::time_point until) const {
    pollfd fd{PQsocket(conn_), static_cast<short>(POLLIN | (write ? POLLOUT : 0)), 0};
    if (fd.fd < 0) {
        return true;  // libpq finds out what is wrong on its next call
    }
    while (true) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        const int ready = ::poll(&fd, 1, static_cast<int>(std::min<long long>(left.count(), 60000)));
        if (ready > 0 || (ready < 0 && errno != EINTR)) {
            return true;
        }
    }
}

bool PgConnection::usable() {
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
        return false;
    }
    const PGTransactionStatusType tx = PQtransactionStatus(conn_);
    if (tx == PQTRANS_IDLE) {
        return true;
    }
    if (tx == PQTRANS_INTRANS || tx == PQTRANS_INERROR) {
        try {
            exec("ROLLBACK");
        } catch (const StoreError&) {
            return false;
        }
        return conn_ != nullptr && PQstatus(conn_) == CONNECTION_OK &&
               PQtransactionStatus(conn_) == PQTRANS_IDLE;
    }
    return false;
}

void PgConnection::sent(int sent, const char* what) {
    if (sent != 1) {
        broken(what);
    }
}

void PgConnection::broken(const char* what) {
    std::string why = conn_ != nullptr ? trimmed(PQerrorMessage(conn_)) : "the connection was closed";
    if (conn_ != nullptr && PQstatus(conn_) == CONNECTION_BAD) {
        PQfinish(conn_);
        conn_ = nullptr;
    }
    throw StoreError(std::string("postgresql ") + what + ": " + why);
}

void PgConnection::abandon(const char* what) {
    if (PGcancel* cancel = PQgetCancel(conn_)) {
        Canceller::send(cancel);
    }
    PQfinish(conn_);
    conn_ = nullptr;
    prepared_.clear();
    throw StoreTimeout(std::string("postgresql ") + what + ": no answer in time; the connection is closed");
}

pg_result* PgConnection::result(const char* what) {
    const Clock::time_point until = deadline();
    while (true) {
        const int flushed = PQflush(conn_);
        if (flushed == 0) {
            break;
        }
        if (flushed < 0) {
            broken(what);
        }
        if (!waitSocket(true, until)) {
            abandon(what);
        }
        if (PQconsumeInput(conn_) == 0) {
            broken(what);
        }
    }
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
        const ExecStatusType status = kept ? PQresultStatus(kept) : PGRES_COMMAND_OK;
        if (kept != nullptr && status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            PQclear(next);  // the first failure is the one that tells
        } else {
            PQclear(kept);
            kept = next;
        }
    }
}

void PgConnection::exec(const char* sql) {
    if (conn_ == nullptr) {
        broken("statement");
    }
    sent(PQsendQuery(conn_, sql), "statement");
    PgResult(result("statement"), "statement");
}

PgResult PgConnection::run(const char* sql, std::initializer_list<Param> params) {
    if (conn_ == nullptr) {
        broken("query");
    }
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::string name = "s" + std::to_string(prepared_.size() + 1);
        sent(PQsendPrepare(conn_, name.c_str(), sql, static_cast<int>(params.size()), nullptr), "prepare");
        PgResult(result("prepare"), "prepare");
        found = prepared_.emplace(sql, std::move(name)).first;
    }
    std::vector<std::string> texts;
    texts.reserve(params.size());
    for (const Param& p : params) {
        if (const auto* s = std::get_if<std::string_view>(&p)) {
            texts.emplace_back(*s);
        } else if (const auto* i = std::get_if<std::int64_t>(&p)) {
            texts.push_back(std::to_string(*i));
        } else {
            texts.push_back(std::get<bool>(p) ? "true" : "false");
        }
    }
    std::vector<const char*> values;
    values.reserve(texts.size());
    for (const auto& t : texts) {
        values.push_back(t.c_str());
    }
    sent(PQsendQueryPrepared(conn_, found->second.c_str(), static_cast<int>(values.size()), values.data(),
                             nullptr, nullptr, 0),
         "query");
    return PgResult(result("query"), "query");
}
