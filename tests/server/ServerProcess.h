#pragma once

#include "ChildProcess.h"

#include <string>
#include <vector>

// The real vault-server binary, started on a free loopback port.
class ServerProcess {
public:
    struct Options {
        std::string db;                  // an SQLite path or a postgresql:// URL
        std::string data;                // the folder with backend.json (default: the project's data/)
        std::string redis;               // redis://... to share the chat
        std::vector<std::string> extra;  // more flags
        // A command the server is started through, given the server's command line as its arguments
        // (a shell that sets limits and then runs it, say); empty: the server is started directly.
        std::vector<std::string> launcher = {};
    };

    ServerProcess(Options options, std::string logPath);
    ~ServerProcess();

    // Starts the server and waits until it listens; false (with the log in
    // `why`) when it does not.
    bool start(std::string* why = nullptr);
    void kill();  // SIGKILL: no chance to finish anything
    void stop();  // SIGTERM, and waits for the end
    // Sends a signal and returns at once.
    void signal(int signal);
    // True when the server ends by itself within `seconds`.
    bool waitForExit(int seconds);
    bool running() { return process_.running(); }
    // The exit status after stop() or kill(); -1 when a signal ended it.
    int exitStatus() const { return process_.status(); }
    unsigned short port() const { return port_; }
    int pid() const { return process_.pid(); }
    std::string log() const { return ChildProcess::readFile(logPath_); }
    // The server writes its log from a thread of its own, a little after the
    // request it tells of: waits up to `seconds` for `text` to appear in it.
    bool logShows(const std::string& text, double seconds = 5) const;

    static std::string binary();
    static std::string dataDir();

    // The servers of the tests give their connections this long to end when
    // stopped (--shutdown-deadline; a test's own flag wins), and stop() waits
    // well past it.
    static constexpr int kShutdownDeadline = 3;
    static constexpr int kStopWait = kShutdownDeadline + 12;

private:
    Options options_;
    std::string logPath_;
    ChildProcess process_;
    unsigned short port_ = 0;
};
