/*
 * Runs one Redis socket as a loop of resolve, connect, read and retry, with all state touched only
 * on the strand. Commands are queued in outbox_ and their callbacks in pending_, in the same
 * order, because Redis answers in the order it was asked. Any error ends in fail, which answers
 * whoever is waiting and starts the retry timer. Callbacks run on the strand too, so a slow one
 * holds up the connection.
 */
#include "RedisConnection.h"

#include "RespParser.h"
#include "ServerLog.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {
constexpr std::chrono::seconds kRetry{1};
constexpr std::chrono::seconds kConnectTime{5};
}  // namespace

// The resolver, socket and timer are built on strand_, so their handlers run there without a lock;
// strand_ therefore has to be declared before them.
RedisConnection::RedisConnection(asio::any_io_executor executor, std::string host, std::string port,
                                 bool subscriber)
    : strand_(asio::make_strand(executor)),
      host_(std::move(host)),
      port_(std::move(port)),
      subscriber_(subscriber),
      resolver_(strand_),
      socket_(strand_),
      timer_(strand_) {}

// Needs an owning shared_ptr to exist already, since shared_from_this is used here and in the
// handlers that keep the object alive.
void RedisConnection::start(std::function<void()> onUp, Push onPush) {
    asio::dispatch(strand_,
                   [self = shared_from_this(), onUp = std::move(onUp), onPush = std::move(onPush)]() mutable {
                       self->onUp_ = std::move(onUp);
                       self->onPush_ = std::move(onPush);
                       self->connect();
                   });
}

// Closing the socket makes a pending read end with an error; fail then answers the waiting
// callbacks and, seeing stopped_, sets no new timer.
void RedisConnection::stop() {
    asio::dispatch(strand_, [self = shared_from_this()] {
        self->stopped_ = true;
        self->timer_.cancel();
        boost::system::error_code ignored;
        self->socket_.close(ignored);
    });
}

void RedisConnection::connect() {
    if (stopped_) {
        return;
    }
    resolver_.async_resolve(
        host_, port_,
        [self = shared_from_this()](boost::system::error_code ec, tcp::resolver::results_type results) {
            if (ec) {
                self->fail("cannot resolve " + self->host_ + ": " + ec.message());
                return;
            }
            // The limit covers the connect but not the name lookup before it. Closing the socket
            // makes the connect end with an error, which reaches fail through onConnected. The
            // same timer later serves for the retry pause.
            self->timer_.expires_after(kConnectTime);
            self->timer_.async_wait([self](boost::system::error_code e) {
                if (!e && !self->up_) {
                    boost::system::error_code ignored;
                    self->socket_.close(ignored);
                }
            });
            asio::async_connect(
                self->socket_, results,
                [self](boost::system::error_code e, const tcp::endpoint&) { self->onConnected(e); });
        });
}

void RedisConnection::onConnected(boost::system::error_code ec) {
    timer_.cancel();
    if (ec) {
        fail("cannot connect to " + host_ + ":" + port_ + ": " + ec.message());
        return;
    }
    socket_.set_option(tcp::no_delay(true));
    up_ = true;
    // Must come before readMore, which captures the number for its handler. up_ must likewise be
    // set before onUp_, or the commands sent from there would be refused.
    ++generation_;
    if (loggedDown_) {
        ServerLog::line("redis: connected again to " + host_ + ":" + port_);
        loggedDown_ = false;
    }
    readMore();
    if (onUp_) {
        onUp_();
    }
}

void RedisConnection::command(std::vector<std::string> args, Reply done) {
    std::vector<std::vector<std::string>> one;
    one.push_back(std::move(args));
    pipeline(std::move(one), std::move(done));
}

void RedisConnection::pipeline(std::vector<std::vector<std::string>> commands, Reply done) {
    asio::dispatch(strand_, [self = shared_from_this(), commands = std::move(commands),
                             done = std::move(done)]() mutable {
        // While the connection is down nothing is queued for later: the caller hears at once and
        // decides whether to try again.
        if (!self->up_) {
            if (done) {
                done(std::nullopt);
            }
            return;
        }
        for (std::size_t i = 0; i < commands.size(); ++i) {
            self->outbox_.push_back(RespParser::command(commands[i]));
            if (!self->subscriber_) {
                // Every command takes a place in pending_, even without a callback, or later
                // replies would go to the wrong caller. For three commands the queue gets two
                // empty entries and then done, so the list needs at least one command. A
                // subscriber queues none, as what it receives goes to onPush_.
                self->pending_.push_back(i + 1 == commands.size() ? std::move(done) : Reply{});
            }
        }
        self->writeMore();
    });
}

// Only one write may run at a time, or the bytes of two could mix; commands queued meanwhile go
// out when its handler calls this again. The shared string keeps the buffer alive until then.
void RedisConnection::writeMore() {
    if (writing_ || outbox_.empty() || !up_) {
        return;
    }
    writing_ = true;
    // Everything queued goes out in one write.
    auto data = std::make_shared<std::string>();
    while (!outbox_.empty()) {
        *data += outbox_.front();
        outbox_.pop_front();
    }
    asio::async_write(
        socket_, asio::buffer(*data),
        [self = shared_from_this(), data, gen = generation_](boost::system::error_code ec, std::size_t) {
            // fail has already reset writing_ for this socket, and a newer one may be writing, so
            // a late handler must not touch the flag.
            if (gen != self->generation_) {
                return;
            }
            self->writing_ = false;
            if (ec) {
                self->fail("write failed: " + ec.message());
                return;
            }
            self->writeMore();
        });
}

void RedisConnection::readMore() {
    auto chunk = std::make_shared<std::array<char, 16384>>();
    socket_.async_read_some(asio::buffer(*chunk), [self = shared_from_this(), chunk, gen = generation_](
                                                      boost::system::error_code ec, std::size_t n) {
        if (gen != self->generation_) {
            return;
        }
        if (ec) {
            self->fail("connection lost: " + ec.message());
            return;
        }
        self->inbox_.append(chunk->data(), n);
        try {
            std::size_t used = 0;
            // One read may bring several replies or part of one. With "+OK\r\n:1" in the inbox,
            // five bytes are taken as a reply and ":1" waits for the next read.
            while (auto value = RespParser::parse(self->inbox_, used)) {
                self->inbox_.erase(0, used);
                if (self->subscriber_) {
                    if (self->onPush_) {
                        self->onPush_(*value);
                    }
                } else if (!self->pending_.empty()) {
                    // Taken off the queue before it is called, because the callback may send
                    // commands and so add to pending_.
                    Reply done = std::move(self->pending_.front());
                    self->pending_.pop_front();
                    if (done) {
                        done(std::move(*value));
                    }
                }
            }
        } catch (const RespParser::Error& e) {
            // After malformed bytes there is no telling where the next reply starts, so the
            // connection is given up.
            self->fail(e.what());
            return;
        }
        self->readMore();
    });
}

// Raising the generation silences handlers still under way for the old socket. The callbacks are
// moved out first, so that one sending a new command, refused since up_ is false, cannot disturb
// the loop. An empty reply does not mean that Redis did nothing: a command already written may
// have run.
void RedisConnection::fail(const std::string& why) {
    const bool wasUp = up_;
    ++generation_;
    up_ = false;
    writing_ = false;
    boost::system::error_code ignored;
    socket_.close(ignored);
    inbox_.clear();
    outbox_.clear();
    auto waiting = std::move(pending_);
    pending_.clear();
    for (Reply& done : waiting) {
        if (done) {
            done(std::nullopt);
        }
    }
    if (stopped_) {
        return;
    }
    // Logs once per outage: the first failure is written, further failed attempts stay silent
    // until onConnected clears loggedDown_.
    if (wasUp || !loggedDown_) {
        ServerLog::line("redis: " + why + "; trying again every second");
        loggedDown_ = true;
    }
    timer_.expires_after(kRetry);
    timer_.async_wait([self = shared_from_this()](boost::system::error_code ec) {
        if (!ec) {
            self->connect();
        }
    });
}
