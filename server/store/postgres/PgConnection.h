#pragma once

#include "PgResult.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <variant>

struct pg_conn;

// One libpq connection. Statements are prepared on first use and always run
// with bound parameters.
class PgConnection {
public:
    using Param = std::variant<std::string_view, std::int64_t, bool>;

    explicit PgConnection(const std::string& url);
    ~PgConnection();
    PgConnection(const PgConnection&) = delete;
    PgConnection& operator=(const PgConnection&) = delete;

    // True while the connection is up and outside a transaction.
    bool usable();
    void exec(const char* sql);
    // Runs `sql` (a string that outlives the connection) as a prepared statement.
    PgResult run(const char* sql, std::initializer_list<Param> params);

private:
    pg_conn* conn_ = nullptr;
    std::map<const char*, std::string> prepared_;
};
