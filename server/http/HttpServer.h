#pragma once

#include "ServerContext.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <string>
#include <vector>

// Accepts connections on the listening address and gives each its own
// connection; past the connection limit a new connection is closed at once.
class HttpServer {
public:
    // Listens on `io`; each connection is given to the next of `workers` in
    // turn (the io_contexts of the network threads), and stays there.
    HttpServer(boost::asio::io_context& io, std::vector<boost::asio::io_context*> workers,
               ServerContext& context, const boost::asio::ip::tcp::endpoint& at);

    boost::asio::ip::tcp::endpoint endpoint() const { return acceptor_.local_endpoint(); }
    void start();
    void stop();

private:
    void accept();
    // A connection accepted: served, or refused when its address has its
    // share open already.
    void admit(boost::asio::ip::tcp::socket socket);

    boost::asio::io_context& io_;
    std::vector<boost::asio::io_context*> workers_;
    std::size_t nextWorker_ = 0;
    ServerContext& context_;
    boost::asio::ip::tcp::acceptor acceptor_;
    bool refusedLogged_ = false;
    std::chrono::steady_clock::time_point addressLogged_{};
};
