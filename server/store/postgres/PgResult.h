#pragma once

#include <cstdint>
#include <string>

struct pg_result;

// The result of one PostgreSQL statement; throws StoreError when the
// statement failed.
class PgResult {
public:
    PgResult(pg_result* result, const char* what);
    ~PgResult();
    PgResult(PgResult&& other) noexcept;
    PgResult(const PgResult&) = delete;
    PgResult& operator=(const PgResult&) = delete;
    PgResult& operator=(PgResult&&) = delete;

    int rows() const;
    std::string text(int row, int column) const;
    std::int64_t integer(int row, int column) const;
    bool boolean(int row, int column) const;
    // Rows inserted, updated or deleted.
    std::int64_t affected() const;

private:
    pg_result* result_;
};
