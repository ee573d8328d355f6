#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <string>

// A raw TCP connection, to send what no proper client would.
class RawConnection {
public:
    // `from`: the loopback address to connect from (any of 127.0.0.0/8), so a
    // test can be several client addresses at once.
    explicit RawConnection(unsigned short port, const std::string& from = "");
    bool connected() const { return connected_; }
    bool send(const std::string& bytes);
    // Everything the server sends until it closes the connection or `wait` passes.
    std::string receive(std::chrono::milliseconds wait);
    // The same, but done as soon as what came holds `text`.
    std::string receiveUntil(const std::string& text, std::chrono::milliseconds wait);
    // True when the server closed the connection within `wait`.
    bool closedWithin(std::chrono::milliseconds wait);
    // True once a receive has seen the server close the connection.
    bool closed() const { return closed_; }

private:
    boost::asio::io_context io_;
    boost::asio::ip::tcp::socket socket_;
    bool connected_ = false;
    bool closed_ = false;

    std::string read(const std::string* until, std::chrono::milliseconds wait);
};
