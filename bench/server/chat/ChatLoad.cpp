/*
 * Joins many WebSocket clients to one chat channel, lets some of them publish, and times each
 * delivery. run() starts a pool of threads on one io_context, waits for the clients to join,
 * starts the senders, and polls the delivery count until it is complete or a deadline passes. A
 * message's text is its send time, so the receiving client can work out the latency with no other
 * record.
 */
#include "ChatLoad.h"

#include "GameVersion.h"
#include "VaultProtocol.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using Clock = std::chrono::steady_clock;
using Json = nlohmann::json;

namespace {

// The counters are atomic so that run() can poll them while clients count; adding to the latencies
// needs the mutex.
struct ChatShared {
    std::atomic<unsigned> joined{0};
    std::atomic<std::uint64_t> delivered{0};
    std::atomic<std::uint64_t> refused{0};
    std::mutex mutex;
    Latencies latencies;
};

// Callbacks run on the client's own strand, one at a time even with several pool threads, so the
// outbox and the buffer need no lock. Each callback holds a shared pointer, which keeps the client
// alive while an operation is pending.
class Client : public std::enable_shared_from_this<Client> {
public:
    Client(asio::io_context& io, ChatShared& shared, unsigned short port, std::string id, std::string key)
        : ws_(asio::make_strand(io)),
          timer_(ws_.get_executor()),
          shared_(shared),
          port_(port),
          id_(std::move(id)),
          key_(std::move(key)) {}

    void start(std::function<void()> onJoined) {
        onJoined_ = std::move(onJoined);
        beast::get_lowest_layer(ws_).async_connect(
            {asio::ip::make_address("127.0.0.1"), port_}, [self = shared_from_this()](beast::error_code ec) {
                if (ec) {
                    return;
                }
                self->ws_.async_handshake("127.0.0.1", protocol::path::kChat, [self](beast::error_code e) {
                    if (e) {
                        return;
                    }
                    self->write(Json{{"op", "connect"},
                                     {"appId", protocol::kChatAppId},
                                     {"appVersion", protocol::kAppVersion},
                                     {"userId", self->id_},
                                     {"id", self->id_},
                                     {"key", self->key_}}
                                    .dump());
                    self->read();
                });
            });
    }

    // Publishes `count` messages, one every `every`, starting after `delay`.
    void sendLater(Clock::duration delay, Clock::duration every, unsigned count) {
        // run() calls this from its own thread, hence the post to the strand before the timer is
        // touched. With a count of 3, messages go out at delay, delay + every and delay + 2 *
        // every; a last wait then finds 0 and stops.
        asio::post(ws_.get_executor(), [self = shared_from_this(), delay, every, count] {
            self->timer_.expires_after(delay);
            self->timer_.async_wait([self, every, count](beast::error_code ec) {
                if (ec || count == 0) {
                    return;
                }
                // Taken before the frame is queued, so time spent in the outbox counts as latency.
                const auto stamp =
                    std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
                self->write(Json{
                    {"op", "publish"}, {"channel", "general"}, {"message", std::to_string(stamp.count())}}
                                .dump());
                self->sendLater(every, every, count - 1);
            });
        });
    }

    void close() {
        asio::post(ws_.get_executor(), [self = shared_from_this()] {
            self->timer_.cancel();
            beast::get_lowest_layer(self->ws_).close();
        });
    }

private:
    // Beast allows one async_write at a time on a stream. A frame starts a write only if it is
    // alone in the outbox; otherwise the running write's callback gets to it.
    void write(std::string frame) {
        outbox_.push_back(std::move(frame));
        if (outbox_.size() == 1) {
            writeNext();
        }
    }
    void writeNext() {
        // The buffer only points at the front frame, so the frame stays in the deque until its
        // write is done. After an error it stays there, and later frames queue up unsent.
        ws_.async_write(asio::buffer(outbox_.front()),
                        [self = shared_from_this()](beast::error_code ec, std::size_t) {
                            if (ec) {
                                return;
                            }
                            self->outbox_.pop_front();
                            if (!self->outbox_.empty()) {
                                self->writeNext();
                            }
                        });
    }
    void read() {
        ws_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) {
                return;
            }
            // Read before parsing, so the JSON work on this frame is not in its latency.
            const auto now = Clock::now();
            const Json frame = Json::parse(beast::buffers_to_string(self->buffer_.data()), nullptr, false);
            self->buffer_.consume(self->buffer_.size());
            self->handle(frame, now);
            self->read();
        });
    }
    void handle(const Json& frame, Clock::time_point now) {
        const std::string op = frame.is_object() ? frame.value("op", "") : "";
        if (op == "connected") {
            write(Json{{"op", "subscribe"}, {"channels", {"general"}}, {"history", 0}}.dump());
        } else if (op == "subscribed") {
            ++shared_.joined;
            onJoined_();
        } else if (op == "messages") {
            for (const auto& m : frame["messages"]) {
                if (!m.is_string()) {
                    continue;
                }
                const std::int64_t sent = std::strtoll(m.get<std::string>().c_str(), nullptr, 10);
                const auto at = Clock::time_point(std::chrono::nanoseconds(sent));
                // A stamp of 5,000,000,000 ns received at 5,002,500,000 ns gives 2,500
                // microseconds.
                const double micros = std::chrono::duration<double, std::micro>(now - at).count();
                ++shared_.delivered;
                std::lock_guard lock(shared_.mutex);
                shared_.latencies.add(micros);
            }
        } else if (op == "refused") {
            ++shared_.refused;
        }
    }

    websocket::stream<beast::tcp_stream> ws_;
    asio::steady_timer timer_;
    ChatShared& shared_;
    unsigned short port_;
    std::string id_;
    std::string key_;
    std::function<void()> onJoined_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outbox_;
};

}  // namespace

std::string ChatLoad::accountKey(unsigned i) {
    return "chat-load-key-" + std::to_string(i) + "-0123456789abcdef";
}

ChatLoad::Result ChatLoad::run(const std::vector<unsigned short>& ports, unsigned clients, unsigned senders,
                               unsigned messages, const std::string& prefix, unsigned threads) {
    asio::io_context io;
    // Without the guard, a pool thread that starts before the first connect is under way would
    // find no work and return.
    auto work = asio::make_work_guard(io);
    ChatShared shared;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back([&io] { io.run(); });
    }
    std::mutex joinedMutex;
    std::condition_variable allJoined;
    std::vector<std::shared_ptr<Client>> all;
    for (unsigned i = 0; i < clients; ++i) {
        auto c = std::make_shared<Client>(io, shared, ports[i % ports.size()], prefix + std::to_string(i),
                                          accountKey(i));
        c->start([&] {
            // joined goes up outside this mutex; taking it before the notify keeps the wake-up
            // from falling between the waiter's test and its sleep.
            std::lock_guard lock(joinedMutex);
            allJoined.notify_all();
        });
        all.push_back(c);
    }
    {
        std::unique_lock lock(joinedMutex);
        allJoined.wait_for(lock, std::chrono::seconds(60), [&] { return shared.joined == clients; });
    }
    // One message per sender every 1.2 s keeps each under the chat's 10 per 10 s;
    // the senders start spread over that period.
    const auto every = std::chrono::milliseconds(1200);
    // Rounds up: 200 messages from 50 senders are 4 each, 201 are 5 each, or 250 in all. Needs 1
    // to `clients` senders, as the first clients in the list do the sending.
    const unsigned perSender = (messages + senders - 1) / senders;
    for (unsigned s = 0; s < senders; ++s) {
        all[s]->sendLater(every * s / senders, every, perSender);
    }
    // Each joined client should get every message, the sender its own too: 4 * 50 * 1,000 =
    // 200,000. The cast comes first so that the product is worked out in 64 bits.
    const std::uint64_t expected = static_cast<std::uint64_t>(perSender) * senders * shared.joined;
    // For 4 messages per sender this allows 5 * 1.2 s + 10 s = 16 s.
    const auto deadline = Clock::now() + every * (perSender + 1) + std::chrono::seconds(10);
    while (shared.delivered < expected && Clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (auto& c : all) {
        c->close();
    }
    work.reset();
    // stop() makes the threads return without finishing pending reads; once they are joined, the
    // latencies can be moved out without the mutex.
    io.stop();
    for (auto& t : pool) {
        t.join();
    }
    Result r;
    r.joined = shared.joined;
    r.expected = expected;
    r.delivered = shared.delivered;
    r.refused = shared.refused;
    r.latencies = std::move(shared.latencies);
    return r;
}
