/*
 * Loads a server on this machine through HTTP connections that each send, wait for the reply and
 * send again. run() starts them on one io_context, where a strand keeps each connection to one
 * thread at a time, and the pool's threads return by themselves once the last connection has
 * stopped. A connection counts in its own fields and adds them to the shared result when it is
 * destroyed.
 */
#include "HttpLoad.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using Clock = std::chrono::steady_clock;

namespace {

// The fields above the mutex are set before the pool starts. request and check are called without
// the mutex, by several threads at once, so they must allow for that.
struct Shared {
    unsigned short port;
    Clock::time_point measureFrom;
    Clock::time_point until;
    HttpLoad::Request request;
    HttpLoad::Check check;
    std::mutex mutex;
    HttpLoad::Result result;
};

class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::io_context& io, Shared& shared, unsigned index)
        : socket_(asio::make_strand(io)), shared_(shared), index_(index) {}
    ~Connection() {
        // Runs when the last callback lets go of the connection, so the lock is taken once per
        // connection instead of once per reply.
        std::lock_guard lock(shared_.mutex);
        shared_.result.ok += ok_;
        shared_.result.failed += failed_;
        shared_.result.latencies.merge(latencies_);
    }

    void start() {
        socket_.async_connect({asio::ip::make_address("127.0.0.1"), shared_.port},
                              [self = shared_from_this()](beast::error_code ec) {
                                  if (ec) {
                                      ++self->failed_;
                                      return;
                                  }
                                  // Turns off Nagle's algorithm, which could hold small writes
                                  // back and add to the latency.
                                  self->socket_.socket().set_option(asio::ip::tcp::no_delay(true));
                                  self->next();
                              });
    }

private:
    void next() {
        if (Clock::now() >= shared_.until) {
            return;
        }
        // The write only points at these bytes, so the string must stay unchanged until the write
        // is done.
        const std::string& bytes = shared_.request(index_, n_++);
        sent_ = Clock::now();
        asio::async_write(
            socket_, asio::buffer(bytes), [self = shared_from_this()](beast::error_code ec, std::size_t) {
                if (ec) {
                    ++self->failed_;
                    return;
                }
                // A parser takes one message, so each reply needs a new one; the buffer stays, as
                // it may hold bytes past the end of a reply.
                self->parser_.emplace();
                self->parser_->body_limit(64u << 20);
                http::async_read(self->socket_, self->buffer_, *self->parser_,
                                 [self](beast::error_code e, std::size_t) { self->answered(e); });
            });
    }

    void answered(beast::error_code ec) {
        const auto now = Clock::now();
        if (ec) {
            ++failed_;
            return;
        }
        const auto& res = parser_->get();
        const bool good = shared_.check(res.result_int(), res.body());
        // With 1 s of warm-up and 10 s measured, a request sent at 0.9 s or answered at 11.1 s is
        // left out. Connection errors count at any time.
        if (sent_ >= shared_.measureFrom && now < shared_.until) {
            if (good) {
                ++ok_;
                latencies_.add(std::chrono::duration<double, std::micro>(now - sent_).count());
            } else {
                ++failed_;
            }
        }
        next();
    }

    beast::tcp_stream socket_;
    Shared& shared_;
    unsigned index_;
    std::uint64_t n_ = 0;
    Clock::time_point sent_;
    beast::flat_buffer buffer_;
    std::optional<http::response_parser<http::string_body>> parser_;
    std::uint64_t ok_ = 0;
    std::uint64_t failed_ = 0;
    Latencies latencies_;
};

}  // namespace

HttpLoad::Result HttpLoad::run(unsigned short port, unsigned connections, double warmupSeconds,
                               double seconds, Request request, Check check, unsigned threads) {
    asio::io_context io;
    Shared shared;
    shared.port = port;
    shared.request = std::move(request);
    shared.check = std::move(check);
    const auto start = Clock::now();
    shared.measureFrom =
        start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(warmupSeconds));
    shared.until = shared.measureFrom +
                   std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    // io.run() returns at once when there is no work, so the connects are begun before the
    // threads.
    for (unsigned c = 0; c < connections; ++c) {
        std::make_shared<Connection>(io, shared, c)->start();
    }
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&io] { io.run(); });
    }
    for (auto& t : pool) {
        t.join();
    }
    HttpLoad::Result result = std::move(shared.result);
    result.seconds = seconds;
    return result;
}
