#include "PgConnection.h"

#include "StoreError.h"

#include <libpq-fe.h>

#include <vector>

PgConnection::PgConnection(const std::string& url) {
    // The URL's own settings come last and win.
    const char* keys[] = {"connect_timeout", "application_name", "dbname", nullptr};
    const char* values[] = {"5", "vault-server", url.c_str(), nullptr};
    conn_ = PQconnectdbParams(keys, values, 1);
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
        std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) {
            why.pop_back();
        }
        PQfinish(conn_);
        conn_ = nullptr;
        throw StoreError("cannot connect to PostgreSQL: " + why);
    }
    PQsetClientEncoding(conn_, "UTF8");
    // "relation already exists, skipping" and the like are not for the log.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    // A commit returns only once it is on the disk, whatever the server's default.
    exec("SET synchronous_commit = on");
    exec("SET statement_timeout = '30s'");
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

bool PgConnection::usable() {
    if (PQstatus(conn_) != CONNECTION_OK) {
        return false;
    }
    const PGTransactionStatusType tx = PQtransactionStatus(conn_);
    if (tx == PQTRANS_IDLE) {
        return true;
    }
    if (tx == PQTRANS_INTRANS || tx == PQTRANS_INERROR) {
        PQclear(PQexec(conn_, "ROLLBACK"));
        return PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE;
    }
    return false;
}

void PgConnection::exec(const char* sql) {
    PgResult(PQexec(conn_, sql), "statement");
}

PgResult PgConnection::run(const char* sql, std::initializer_list<Param> params) {
    auto found = prepared_.find(sql);
    if (found == prepared_.end()) {
        std::string name = "s" + std::to_string(prepared_.size() + 1);
        PgResult(PQprepare(conn_, name.c_str(), sql, static_cast<int>(params.size()), nullptr), "prepare");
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
    return PgResult(PQexecPrepared(conn_, found->second.c_str(), static_cast<int>(values.size()),
                                   values.data(), nullptr, nullptr, 0),
                    "query");
}
