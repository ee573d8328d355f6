/*
 * Owns a libpq result from construction to destruction: the constructor turns a missing or failed
 * one into a StoreError, and the accessors then convert its text cells, with SQL NULL read as an
 * empty string, 0 or false.
 */
#include "PgResult.h"

#include "StoreError.h"

#include <libpq-fe.h>

#include <cstdlib>

PgResult::PgResult(pg_result* result, const char* what) : result_(result) {
    const ExecStatusType status = result_ ? PQresultStatus(result_) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        std::string why = result_ ? PQresultErrorMessage(result_) : "no result";
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) {
            why.pop_back();
        }
        // A constructor that throws gets no destructor call, so the result is freed here, after
        // its message was copied into `why`.
        PQclear(result_);
        result_ = nullptr;
        throw StoreError(std::string("postgresql ") + what + ": " + why);
    }
}

PgResult::~PgResult() {
    PQclear(result_);
}

PgResult::PgResult(PgResult&& other) noexcept : result_(other.result_) {
    other.result_ = nullptr;
}

int PgResult::rows() const {
    return PQntuples(result_);
}

std::string PgResult::text(int row, int column) const {
    return std::string(PQgetvalue(result_, row, column),
                       static_cast<std::size_t>(PQgetlength(result_, row, column)));
}

std::int64_t PgResult::integer(int row, int column) const {
    return std::strtoll(PQgetvalue(result_, row, column), nullptr, 10);
}

bool PgResult::boolean(int row, int column) const {
    return PQgetvalue(result_, row, column)[0] == 't';
}

// PQcmdTuples gives an empty string for a statement that counts no rows, which strtoll reads as 0.
std::int64_t PgResult::affected() const {
    return std::strtoll(PQcmdTuples(result_), nullptr, 10);
}
