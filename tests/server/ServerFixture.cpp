/*
 * Gives each test a server process on a new database of the kind its parameter names. SetUp gets
 * the database first and starts the server only if there is one; an empty db_ means that a skip or
 * a failure is already recorded. executeSql reaches the same database without going through the
 * server.
 */
#include "ServerFixture.h"

#include "PostgresCluster.h"
#include "SqliteConnection.h"
#include "Store.h"

std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

std::string freshDatabase(Backend backend, const TempDir& dir) {
    if (backend == Backend::Sqlite) {
        return dir.file("vault.sqlite");
    }
    if (PostgresCluster::binaries().empty()) {
        // GTEST_SKIP and FAIL return without a value, which a function returning a string cannot
        // do, so they sit in lambdas here and below.
        [] {
            GTEST_SKIP()
                << "PostgreSQL is not installed here (no initdb and pg_ctl under /usr/lib/postgresql/*/bin); "
                   "install the postgresql package to run the PostgreSQL cases";
        }();
        return "";
    }
    std::string why;
    PostgresCluster* cluster = PostgresCluster::shared(&why);
    if (cluster == nullptr) {
        [&] { FAIL() << "PostgreSQL is installed but the test cluster did not start: " << why; }();
        return "";
    }
    const std::string url = cluster->createDatabase();
    if (url.empty()) {
        [] { FAIL() << "cannot create a test database"; }();
    }
    return url;
}

bool executeSql(const std::string& db, const std::string& sql) {
    if (Store::isPostgresUrl(db)) {
        return PostgresCluster::execute(db, sql);
    }
    try {
        SqliteConnection connection(db);
        connection.exec(sql.c_str());
        return true;
    } catch (const StoreError&) {
        return false;
    }
}

void ServerFixture::SetUp() {
    db_ = freshDatabase(GetParam(), dir_);
    if (db_.empty()) {
        return;
    }
    startServer();
}

void ServerFixture::TearDown() {
    // Null when SetUp ended without a database.
    if (server_) {
        server_->stop();
    }
}

void ServerFixture::startServer(std::vector<std::string> extra) {
    // The old server is stopped first, so that two processes do not share one database and one
    // log.
    if (server_) {
        server_->stop();
    }
    server_ = std::make_unique<ServerProcess>(ServerProcess::Options{db_, "", "", std::move(extra)},
                                              dir_.file("server.log"));
    std::string why;
    ASSERT_TRUE(server_->start(&why)) << why;
}
