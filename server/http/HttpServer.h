#pragma once

#include "ServerContext.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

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

    boost::asio::io_context& io_;
    ServerContext& context_;
    boost::asio::ip::tcp::acceptor acceptor_;
    bool refusedLogged_ = false;
};
