#pragma once

#include "ServerContext.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <string>

// Accepts connections on the listening address and gives each its own
// connection; past the connection limit a new connection is closed at once.
class HttpServer {
public:
    HttpServer(boost::asio::io_context& io, ServerContext& context, const boost::asio::ip::tcp::endpoint& at);

    boost::asio::ip::tcp::endpoint endpoint() const { return acceptor_.local_endpoint(); }
    void start();
    void stop();

private:
    void accept();
    // A connection accepted: served, or refused when its address has its
    // share open already.
    void admit(boost::asio::ip::tcp::socket socket);

    boost::asio::io_context& io_;
    ServerContext& context_;
    boost::asio::ip::tcp::acceptor acceptor_;
    bool refusedLogged_ = false;
    std::chrono::steady_clock::time_point addressLogged_{};
};
