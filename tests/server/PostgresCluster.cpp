/*
 * Runs a private PostgreSQL server for the test program. The first call to shared creates a
 * cluster in a temporary folder and starts it on a free loopback port; later calls return the same
 * object, or the same reason for failure. createDatabase then hands out new databases by URL, and
 * execute opens a connection of its own for each statement. The destructor relies on two fields
 * that start sets on its way: dir_ once there is a folder to remove, running_ once there is a
 * server to stop.
 */
#include "PostgresCluster.h"

#include "FreePort.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace fs = std::filesystem;

// Picks the highest version by number: of the folders 9.6, 14 and 16, atoi gives 9, 14 and 16, so
// 16 wins, while a text comparison would choose 9.6. A missing parent folder only sets ec, and the
// result stays empty.
std::string PostgresCluster::binaries() {
    std::error_code ec;
    std::string best;
    int bestVersion = -1;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        const fs::path bin = entry.path() / "bin";
        if (!fs::exists(bin / "initdb", ec) || !fs::exists(bin / "pg_ctl", ec)) {
            continue;
        }
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > bestVersion) {
            bestVersion = version;
            best = bin.string();
        }
    }
    return best;
}

PostgresCluster* PostgresCluster::shared(std::string* why) {
    static std::mutex mutex;
    static std::unique_ptr<PostgresCluster> cluster;
    static std::string reason;
    static bool tried = false;
    std::lock_guard lock(mutex);
    // Set before the attempt, so a failed start is not repeated for each test that asks; reason is
    // static too and still explains the failure to later callers.
    if (!tried) {
        tried = true;
        // Kept local until start succeeds: on failure its destructor removes the half-made folder
        // at the end of this block.
        std::unique_ptr<PostgresCluster> c(new PostgresCluster);
        if (c->start(reason)) {
            cluster = std::move(c);
        }
    }
    if (!cluster && why) {
        *why = reason;
    }
    return cluster.get();
}

std::vector<std::string> PostgresCluster::asServerUser(std::vector<std::string> argv) const {
    if (geteuid() == 0) {
        argv.insert(argv.begin(), {"runuser", "-u", "postgres", "--"});
    }
    return argv;
}

bool PostgresCluster::start(std::string& why) {
    bin_ = binaries();
    if (bin_.empty()) {
        why = "PostgreSQL is not installed (no initdb and pg_ctl under /usr/lib/postgresql/*/bin)";
        return false;
    }
    std::string pattern = (fs::temp_directory_path() / "vault-pg-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        why = "cannot create a folder for the cluster";
        return false;
    }
    // From here on the destructor removes the folder, also when a later step fails.
    dir_ = pattern;
    if (geteuid() == 0) {
        const passwd* user = getpwnam("postgres");
        if (user == nullptr) {
            why = "running as root, and there is no postgres user to run the PostgreSQL server as";
            return false;
        }
        if (chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            why = "cannot hand " + dir_ + " to the postgres user";
            return false;
        }
    }
    chmod(dir_.c_str(), 0700);
    const std::string setupLog = dir_ + "/setup.log";
    const std::string data = dir_ + "/data";
    if (ChildProcess::run(asServerUser({bin_ + "/initdb", "-D", data, "-U", "postgres", "-A", "trust", "-E",
                                        "UTF8", "--locale=C", "--no-sync"}),
                          setupLog) != 0) {
        why = "initdb failed:\n" + ChildProcess::readFile(setupLog);
        return false;
    }
    port_ = freeLoopbackPort();
    // The -k option keeps the Unix socket inside the cluster's folder, so it needs no system
    // folder and goes away with the rest.
    const std::string options = "-c listen_addresses=127.0.0.1 -p " + std::to_string(port_) + " -k " + dir_ +
                                " -c max_connections=300 -c fsync=on";
    if (ChildProcess::run(asServerUser({bin_ + "/pg_ctl", "-D", data, "-l", dir_ + "/server.log", "-w", "-t",
                                        "60", "-o", options, "start"}),
                          setupLog) != 0) {
        why = "the PostgreSQL server did not start:\n" + ChildProcess::readFile(setupLog) +
              ChildProcess::readFile(dir_ + "/server.log");
        return false;
    }
    running_ = true;
    return true;
}

PostgresCluster::~PostgresCluster() {
    if (running_) {
        // The data is deleted next, so an immediate stop without a final checkpoint loses nothing
        // of use; -w holds back the removal until the server has ended.
        ChildProcess::run(
            asServerUser({bin_ + "/pg_ctl", "-D", dir_ + "/data", "-m", "immediate", "-w", "stop"}),
            "/dev/null");
    }
    if (!dir_.empty()) {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
}

std::string PostgresCluster::createDatabase() {
    const std::string base = "postgresql://postgres@127.0.0.1:" + std::to_string(port_) + "/";
    // The process id and the counter keep names apart: process 4321 creates vault_4321_1, then
    // vault_4321_2.
    const std::string name = "vault_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
    if (!execute(base + "postgres", "CREATE DATABASE " + name)) {
        return "";
    }
    return base + name;
}

bool PostgresCluster::execute(const std::string& url, const std::string& sql) {
    PGconn* conn = PQconnectdb(url.c_str());
    bool ok = PQstatus(conn) == CONNECTION_OK;
    if (ok) {
        PGresult* r = PQexec(conn, sql.c_str());
        ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
    }
    PQfinish(conn);
    return ok;
}

bool PostgresCluster::signalAll(int signal) const {
    std::ifstream pidFile(dir_ + "/data/postmaster.pid");
    pid_t postmaster = 0;
    if (!(pidFile >> postmaster) || postmaster <= 0) {
        return false;
    }
    std::vector<pid_t> children;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/proc", ec)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        // /proc/PID/stat: "PID (NAME) STATE PPID ...", NAME in parentheses possibly with spaces.
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        std::getline(stat, line);
        // The last parenthesis ends the name even if the name holds one itself: in "812 (a) b) S
        // 640" the rest is " S 640", so the parent is 640.
        const std::size_t close = line.rfind(')');
        if (close == std::string::npos) {
            continue;
        }
        char state = 0;
        pid_t parent = 0;
        if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == postmaster) {
            children.push_back(static_cast<pid_t>(std::stoi(name)));
        }
    }
    // Stopping: the postmaster first, so it starts no new process meanwhile;
    // going on: the children first.
    if (signal != SIGCONT && ::kill(postmaster, signal) != 0) {
        return false;
    }
    // A child may have ended since the scan, so failures here are ignored and the result rests on
    // the postmaster.
    for (const pid_t child : children) {
        ::kill(child, signal);
    }
    return signal != SIGCONT || ::kill(postmaster, signal) == 0;
}
