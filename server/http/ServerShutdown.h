#pragma once

#include "ServerContext.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <functional>

// How a server stops on SIGTERM or SIGINT. It stops accepting, tells every
// connection to go away (an HTTP connection answers the request it is on
// first, so every save it acknowledges is on the disk; a chat connection
// closes with "going away"), and stops the io_context once the last
// connection has ended. A server that still has connections at the deadline,
// or that gets a second signal, exits at once: what it has committed is on
// the disk, what it has not it never acknowledged.
class ServerShutdown {
public:
    ServerShutdown(boost::asio::io_context& io, ServerContext& context, std::chrono::seconds deadline);

    // Waits for the signal; `stopAccepting` closes the listening socket,
    // `stopChat` the chat's relay once its connections have gone.
    void listen(std::function<void()> stopAccepting, std::function<void()> stopChat);

private:
    void begin(int signal);
    void check();
    [[noreturn]] static void exitNow(const std::string& why);

    boost::asio::io_context& io_;
    ServerContext& context_;
    std::chrono::seconds deadline_;
    std::chrono::steady_clock::time_point until_;
    boost::asio::signal_set signals_;
    boost::asio::steady_timer timer_;
    std::function<void()> stopAccepting_;
    std::function<void()> stopChat_;
};
