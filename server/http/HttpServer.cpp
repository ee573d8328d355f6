#include "HttpServer.h"

#include "HttpConnection.h"
#include "ServerLog.h"

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

HttpServer::HttpServer(asio::io_context& io, ServerContext& context, const tcp::endpoint& at)
    : io_(io), context_(context), acceptor_(asio::make_strand(io)) {
    acceptor_.open(at.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    if (at.address().is_v6()) {
        acceptor_.set_option(asio::ip::v6_only(true));
    }
    acceptor_.bind(at);
    acceptor_.listen(asio::socket_base::max_listen_connections);
}

void HttpServer::start() {
    accept();
}

void HttpServer::stop() {
    asio::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
    });
}

void HttpServer::accept() {
    if (!acceptor_.is_open()) {
        return;  // stopped while waiting for descriptors
    }
    acceptor_.async_accept(asio::make_strand(io_), [this](boost::system::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) {
            return;  // stopping
        }
        if (!ec) {
            if (context_.connections >= context_.maxConnections) {
                if (!refusedLogged_) {
                    ServerLog::line("server: " + std::to_string(context_.maxConnections) +
                                    " connections open; closing new ones until some end");
                    refusedLogged_ = true;
                }
                boost::system::error_code ignored;
                socket.close(ignored);
            } else {
                refusedLogged_ = false;
                socket.set_option(tcp::no_delay(true));
                std::make_shared<HttpConnection>(std::move(socket), context_,
                                                 std::make_shared<ConnectionSlot>(context_))
                    ->start();
            }
        } else if (ec == asio::error::no_descriptors) {
            // Out of file descriptors: wait a moment rather than spin.
            ServerLog::line("server: out of file descriptors; accepting again shortly");
            auto timer = std::make_shared<asio::steady_timer>(acceptor_.get_executor(),
                                                              std::chrono::milliseconds(100));
            timer->async_wait([this, timer](boost::system::error_code) { accept(); });
            return;
        }
        accept();
    });
}
