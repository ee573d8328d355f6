#include "RawConnection.h"

#include <boost/asio/write.hpp>

#include <array>
#include <functional>

namespace asio = boost::asio;

RawConnection::RawConnection(unsigned short port, const std::string& from) : socket_(io_) {
    boost::system::error_code ec;
    if (!from.empty()) {
        socket_.open(asio::ip::tcp::v4(), ec);
        if (!ec) {
            socket_.bind({asio::ip::make_address(from), 0}, ec);
        }
        if (ec) {
            return;
        }
    }
    socket_.connect({asio::ip::make_address("127.0.0.1"), port}, ec);
    connected_ = !ec;
}

bool RawConnection::send(const std::string& bytes) {
    boost::system::error_code ec;
    asio::write(socket_, asio::buffer(bytes), ec);
    return !ec;
}

std::string RawConnection::receive(std::chrono::milliseconds wait) {
    return read(nullptr, wait);
}

std::string RawConnection::receiveUntil(const std::string& text, std::chrono::milliseconds wait) {
    return read(&text, wait);
}

std::string RawConnection::read(const std::string* until, std::chrono::milliseconds wait) {
    std::string got;
    std::array<char, 8192> chunk{};
    std::function<void()> readMore = [&] {
        socket_.async_read_some(asio::buffer(chunk), [&](boost::system::error_code ec, std::size_t n) {
            got.append(chunk.data(), n);
            if (ec) {
                // An aborted read comes from the cancel below after the time limit, not from a
                // close by the server.
                closed_ = ec != asio::error::operation_aborted;
                return;
            }
            if (until != nullptr && got.find(*until) != std::string::npos) {
                return;  // no read left: the io_context runs out of work
            }
            readMore();
        });
    };
    if (!closed_) {
        readMore();
        // A context that ran out of work stays stopped, and without this a second receive would
        // return at once.
        io_.restart();
        io_.run_for(wait);
        if (!io_.stopped()) {
            // The pending read points at got and chunk on this stack, so its handler must finish
            // before the return.
            socket_.cancel();
            io_.run();
        }
    }
    return got;
}

bool RawConnection::closedWithin(std::chrono::milliseconds wait) {
    receive(wait);
    return closed_;
}
