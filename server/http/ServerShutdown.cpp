/*
 * Turns a signal into an orderly stop: listen() arms the wait, the first signal runs begin(), and
 * check() then polls the shared connection count on a timer until it reaches zero. The deadline or
 * a second signal leaves through exitNow() instead. The handlers run on the given io_context and
 * capture this, so the object must live as long as they may run.
 */
#include "ServerShutdown.h"

#include "ServerLog.h"

#include <csignal>
#include <cstdlib>

namespace asio = boost::asio;

namespace {

// How often a stopping server looks whether its last connection has gone.
constexpr std::chrono::milliseconds kPoll{10};

}  // namespace

// The signals are caught from here on; one that arrives before listen() is queued by the signal
// set and delivered to its wait.
ServerShutdown::ServerShutdown(asio::io_context& io, ServerContext& context, std::chrono::seconds deadline)
    : io_(io), context_(context), deadline_(deadline), signals_(io, SIGINT, SIGTERM), timer_(io) {}

void ServerShutdown::listen(std::function<void()> stopAccepting, std::function<void()> stopChat) {
    // Both are stored before the wait is armed, since begin() and check() call them without
    // testing for an empty function.
    stopAccepting_ = std::move(stopAccepting);
    stopChat_ = std::move(stopChat);
    signals_.async_wait([this](boost::system::error_code ec, int signal) {
        if (!ec) {
            begin(signal);
        }
    });
}

void ServerShutdown::begin(int signal) {
    ServerLog::line("vault-server: stopping (signal " + std::to_string(signal) + "); " +
                    std::to_string(context_.connections.load()) + " connections open, waiting up to " +
                    std::to_string(deadline_.count()) + " s for them to end");
    stopAccepting_();
    context_.registry.stopAll();
    until_ = std::chrono::steady_clock::now() + deadline_;
    // A second signal: the operator does not want to wait.
    signals_.async_wait([](boost::system::error_code ec, int again) {
        if (!ec) {
            exitNow("signal " + std::to_string(again) + " again");
        }
    });
    check();
}

void ServerShutdown::check() {
    // Tested before the deadline, so a server whose last connection has just gone still stops the
    // orderly way, even with a deadline of 0 s.
    if (context_.connections == 0) {
        stopChat_();
        signals_.cancel();
        io_.stop();
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now >= until_) {
        exitNow(std::to_string(context_.connections.load()) + " connections still open at the deadline");
    }
    // With 4 ms left the wait is 4 ms rather than 10, so polling does not overshoot the deadline.
    timer_.expires_after(std::min<std::chrono::steady_clock::duration>(kPoll, until_ - now));
    timer_.async_wait([this](boost::system::error_code ec) {
        if (!ec) {
            check();
        }
    });
}

void ServerShutdown::exitNow(const std::string& why) {
    ServerLog::line("vault-server: stopped (" + why + "); every acknowledged write is on the disk");
    // _Exit runs no destructors or exit handlers, so the log has to be flushed by hand first.
    ServerLog::flush();
    std::_Exit(0);
}
