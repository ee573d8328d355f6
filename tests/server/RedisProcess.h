#pragma once

#include "ChildProcess.h"

#include <csignal>
#include <string>

// A throwaway redis-server on a free loopback port, without persistence.
class RedisProcess {
public:
    // Path of redis-server, or "" when it is not installed.
    static std::string binary();

    explicit RedisProcess(std::string logPath);
    ~RedisProcess();
    // False with the log in `why` when it does not answer.
    bool start(std::string* why = nullptr);
    void stop() { process_.stop(SIGTERM); }
    // SIGSTOP freezes it (connections stay open, nothing answers), SIGCONT lets it go on.
    void signal(int signal) const { ::kill(process_.pid(), signal); }
    std::string url() const { return "redis://127.0.0.1:" + std::to_string(port_); }
    unsigned short port() const { return port_; }

private:
    std::string logPath_;
    ChildProcess process_;
    unsigned short port_ = 0;
};
