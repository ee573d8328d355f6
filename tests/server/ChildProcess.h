#pragma once

#include <string>
#include <vector>

// A program the tests start: its output goes to a log file, its input is
// /dev/null, so nothing it leaves behind holds the test's own output open.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts argv[0] (looked up on PATH when it has no slash); false when it cannot.
    bool spawn(const std::vector<std::string>& argv, const std::string& logPath);
    bool running();
    // Sends the signal and waits (up to `seconds`, then SIGKILL) for the end.
    void stop(int signal, int seconds = 10);
    int pid() const { return pid_; }
    // Exit status of the last run (-1 when killed by a signal or not run).
    int status() const { return status_; }

    // Runs a program to its end; its exit status, or -1.
    static int run(const std::vector<std::string>& argv, const std::string& logPath);
    static std::string readFile(const std::string& path);

private:
    int pid_ = -1;
    int status_ = -1;
};
