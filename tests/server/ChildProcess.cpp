/*
 * Starts a program with posix_spawnp and follows it to its end through waitpid. A positive pid_
 * means a child not yet reaped; whichever method reaps it sets pid_ to -1, so no later signal can
 * reach a process that has since been given the same number. running() also records the exit
 * status, and stop() relies on it for polling.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        stop(SIGKILL, 5);
    }
}

// Needs at least the program in argv, and no child still held, because pid_ is overwritten.
bool ChildProcess::spawn(const std::vector<std::string>& argv, const std::string& logPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Done after descriptor 1 is opened on the log, so errors land in the same file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        pid_ = -1;
        return false;
    }
    pid_ = pid;
    status_ = -1;
    return true;
}

bool ChildProcess::running() {
    if (pid_ <= 0) {
        return false;
    }
    int st = 0;
    // WNOHANG returns 0 at once while the child runs; its pid comes back once, when it is reaped.
    const pid_t r = waitpid(pid_, &st, WNOHANG);
    if (r == pid_) {
        status_ = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
        pid_ = -1;
        return false;
    }
    return true;
}

void ChildProcess::stop(int signal, int seconds) {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            // SIGKILL cannot be caught, so the wait that follows needs no limit.
            kill(pid_, SIGKILL);
            int st = 0;
            waitpid(pid_, &st, 0);
            pid_ = -1;
            status_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int ChildProcess::run(const std::vector<std::string>& argv, const std::string& logPath) {
    ChildProcess p;
    if (!p.spawn(argv, logPath)) {
        return -1;
    }
    int st = 0;
    waitpid(p.pid_, &st, 0);
    // Already reaped here, so the destructor must find nothing to stop.
    p.pid_ = -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

std::string ChildProcess::readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
