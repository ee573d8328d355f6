#pragma once

#include "ServerProcess.h"
#include "TempDir.h"
#include "VaultCalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

enum class Backend { Sqlite, Postgres };

std::string backendName(const ::testing::TestParamInfo<Backend>& info);

// A fresh database of the kind the test asks for: an SQLite file in the
// test's folder, or a new database on the program's PostgreSQL cluster.
// Returns "" after GTEST_SKIP (PostgreSQL not installed) or a failure.
std::string freshDatabase(Backend backend, const TempDir& dir);

// Runs one statement on the database of a test (an SQLite path or a
// PostgreSQL URL), as an operator or an older server would; false when it fails.
bool executeSql(const std::string& db, const std::string& sql);

// One real vault-server on a fresh database, for each test.
class ServerFixture : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the server (again) on the same database.
    void startServer(std::vector<std::string> extra = {});
    unsigned short port() const { return server_->port(); }
    VaultCalls calls() const { return VaultCalls(port()); }

    TempDir dir_;
    std::string db_;
    std::unique_ptr<ServerProcess> server_;
};
