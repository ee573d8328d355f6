#pragma once

#include "ChildProcess.h"

#include <memory>
#include <string>

// A throwaway PostgreSQL server for the tests of one program: its own
// cluster in a temporary folder, on a free loopback port, stopped and removed
// when the program ends. As root it runs as the postgres system user (the
// server refuses to run as root).
class PostgresCluster {
public:
    // The program's cluster, started on first use; nullptr when PostgreSQL
    // cannot run here, with the reason in `why`.
    static PostgresCluster* shared(std::string* why = nullptr);
    // The folder of initdb and pg_ctl, or "" when PostgreSQL is not installed.
    static std::string binaries();

    ~PostgresCluster();

    // A new empty database and the URL to reach it.
    std::string createDatabase();
    // Runs one statement on the database of `url`; false when it fails.
    static bool execute(const std::string& url, const std::string& sql);
    unsigned short port() const { return port_; }
    // Sends `signal` to every process of the cluster (the postmaster first,
    // then its children); false when the postmaster cannot be found. With
    // SIGSTOP the database stops answering without refusing connections, as
    // a frozen machine does; SIGCONT lets it go on.
    bool signalAll(int signal) const;

private:
    PostgresCluster() = default;
    bool start(std::string& why);
    std::vector<std::string> asServerUser(std::vector<std::string> argv) const;

    std::string bin_;
    std::string dir_;
    unsigned short port_ = 0;
    bool running_ = false;
    int databases_ = 0;
};
