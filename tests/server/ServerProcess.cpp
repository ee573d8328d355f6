/*
 * Runs the vault-server binary as a child process and learns of its state through its log. start
 * lets the system choose the port and polls the log for the line that names it, so port() has a
 * meaning only after a successful start. The waiting methods poll too, against a steady clock that
 * changes of the system time do not move.
 */
#include "ServerProcess.h"

#include <signal.h>

#include <chrono>
#include <thread>

ServerProcess::ServerProcess(Options options, std::string logPath)
    : options_(std::move(options)), logPath_(std::move(logPath)) {
    if (options_.data.empty()) {
        options_.data = dataDir();
    }
}

ServerProcess::~ServerProcess() {
    stop();
}

std::string ServerProcess::binary() {
    return VAULT_SERVER_BIN;
}

std::string ServerProcess::dataDir() {
    return VAULT_DATA_DIR;
}

bool ServerProcess::start(std::string* why) {
    // The log may already hold the listening line of an earlier run with another port, so the
    // search starts where the log ends now.
    const std::size_t from = log().size();
    std::vector<std::string> argv = {binary(),    "--listen", "127.0.0.1:0", "--db",
                                     options_.db, "--data",   options_.data};
    argv.insert(argv.end(), {"--shutdown-deadline", std::to_string(kShutdownDeadline)});
    if (!options_.redis.empty()) {
        argv.insert(argv.end(), {"--redis", options_.redis});
    }
    // Extra flags follow the defaults, so a test can repeat one with its own value.
    argv.insert(argv.end(), options_.extra.begin(), options_.extra.end());
    argv.insert(argv.begin(), options_.launcher.begin(), options_.launcher.end());
    if (!process_.spawn(argv, logPath_)) {
        if (why) {
            *why = "cannot start " + binary();
        }
        return false;
    }
    const std::string marker = "listening on 127.0.0.1:";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        const std::string text = log();
        const std::size_t at = text.find(marker, from);
        if (at != std::string::npos) {
            port_ = static_cast<unsigned short>(std::stoi(text.substr(at + marker.size())));
            return true;
        }
        if (!process_.running()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (why) {
        *why = "vault-server did not start; its log:\n" + log().substr(from);
    }
    // After a timeout the process may still be running.
    process_.stop(SIGKILL);
    return false;
}

void ServerProcess::kill() {
    process_.stop(SIGKILL);
}

void ServerProcess::stop() {
    process_.stop(SIGTERM, kStopWait);
}

void ServerProcess::signal(int signal) {
    if (process_.running()) {
        ::kill(process_.pid(), signal);
    }
}

bool ServerProcess::waitForExit(int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (process_.running()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool ServerProcess::logShows(const std::string& text, double seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // Looks before it checks the time, so even a limit of 0 seconds reads the log once. Text from
    // an earlier run in the same log counts too.
    while (log().find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
