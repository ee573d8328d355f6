/*
 * Runs a single accept loop: start() arms one asynchronous accept, whose handler admits or turns
 * away the socket and arms the next. An admitted socket already belongs to one worker's io_context
 * and goes on as an HttpConnection there. The accept handlers, the retry timer and the close
 * posted by stop() run on the acceptor's strand, so the worker index and the log throttles need no
 * lock. start() calls accept() on its caller's thread, so it must come once, before any handler
 * runs.
 */
#include "HttpServer.h"

#include "ClientAddress.h"
#include "HttpConnection.h"
#include "Metrics.h"
#include "ServerLog.h"

#include <boost/asio/ip/v6_only.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

// What a client over its address's share of connections is told before the
// connection closes (its request is not read).
constexpr std::string_view kTooManyFromAddress =
    "HTTP/1.1 429 Too Many Requests\r\nServer: vault-server\r\nContent-Type: text/plain; charset=utf-8\r\n"
    "Connection: close\r\nRetry-After: 10\r\nContent-Length: 38\r\n\r\ntoo many connections from your "
    "address";
// The 4 skips the blank line's own CRLF CRLF, leaving the 38 characters of the text: changing it
// without its Content-Length does not compile.
static_assert(kTooManyFromAddress.size() - kTooManyFromAddress.find("\r\n\r\n") - 4 == 38);

}  // namespace

HttpServer::HttpServer(asio::io_context& io, std::vector<asio::io_context*> workers, ServerContext& context,
                       const tcp::endpoint& at)
    : io_(io), workers_(std::move(workers)), context_(context), acceptor_(asio::make_strand(io)) {
    // Without workers the listening io_context serves the connections too; accept() divides by the
    // size of this list, so it must not stay empty.
    if (workers_.empty()) {
        workers_.push_back(&io_);
    }
    acceptor_.open(at.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    // Must be set before bind: an IPv6 socket then takes no IPv4 traffic, whatever the system's
    // default is.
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
    // Closing ends the pending accept with operation_aborted, which does not arm another. The
    // server must outlive this posted call, as it captures this.
    asio::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ignored;
        acceptor_.close(ignored);
    });
}

void HttpServer::admit(tcp::socket socket) {
    std::string address;
    if (context_.connectionsPerAddress != 0 && !context_.forwardedFor) {
        boost::system::error_code ec;
        const tcp::endpoint peer = socket.remote_endpoint(ec);
        if (ec) {
            return;  // gone already
        }
        address = ClientAddress::key(peer.address());
        if (!context_.addresses.add(address, context_.connectionsPerAddress)) {
            Metrics::get().refused(Metrics::Refusal::ConnectionsPerAddress);
            const auto now = std::chrono::steady_clock::now();
            // One throttle for all addresses: a second address refused 3 s after a logged one is
            // counted in the metrics but gets no line.
            if (now - addressLogged_ >= std::chrono::seconds(10)) {
                addressLogged_ = now;
                ServerLog::line("server: " + std::to_string(context_.connectionsPerAddress) +
                                " connections open from " + ServerLog::clean(address, 64) +
                                "; closing new ones from there until some end");
            }
            // A fresh socket takes this short reply at once; the request is
            // not waited for, so the descriptor is free again at once.
            boost::system::error_code ignored;
            socket.write_some(asio::buffer(kTooManyFromAddress.data(), kTooManyFromAddress.size()), ignored);
            socket.shutdown(tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
            return;
        }
    }
    socket.set_option(tcp::no_delay(true));
    std::make_shared<HttpConnection>(std::move(socket), context_,
                                     std::make_shared<ConnectionSlot>(context_, std::move(address)))
        ->start();
}

void HttpServer::accept() {
    if (!acceptor_.is_open()) {
        return;  // stopped while waiting for descriptors
    }
    // Three workers are used in the order 0, 1, 2, 0; the turn is taken when the accept is armed,
    // so a failed or refused one uses it up too.
    asio::io_context& worker = *workers_[nextWorker_++ % workers_.size()];
    acceptor_.async_accept(worker, [this](boost::system::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted) {
            return;  // stopping
        }
        if (!ec) {
            if (context_.connections >= context_.maxConnections) {
                // One line for each spell at the limit: the flag is cleared by the next connection
                // that arrives below it, while the metric counts every refusal.
                if (!refusedLogged_) {
                    ServerLog::line("server: " + std::to_string(context_.maxConnections) +
                                    " connections open; closing new ones until some end");
                    refusedLogged_ = true;
                }
                boost::system::error_code ignored;
                socket.close(ignored);
                Metrics::get().refused(Metrics::Refusal::Connections);
            } else {
                refusedLogged_ = false;
                admit(std::move(socket));
            }
        } else if (ec == asio::error::no_descriptors) {
            // Out of file descriptors: wait a moment rather than spin.
            ServerLog::line("server: out of file descriptors; accepting again shortly");
            auto timer = std::make_shared<asio::steady_timer>(acceptor_.get_executor(),
                                                              std::chrono::milliseconds(100));
            // The handler's copy of the pointer keeps the timer alive until it fires. The return
            // below skips the accept() at the end, which would start a second loop beside this
            // one.
            timer->async_wait([this, timer](boost::system::error_code) { accept(); });
            return;
        }
        accept();
    });
}
