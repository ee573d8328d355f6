#pragma once

#include "RespValue.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A connection to Redis speaking its protocol on Asio, connecting again a
// second after it is lost. Commands are pipelined; each reply goes to the
// callback of its command. A subscriber connection instead hands every
// message it receives to its push callback.
class RedisConnection : public std::enable_shared_from_this<RedisConnection> {
public:
    // The reply, or nothing when the connection is down or failed.
    using Reply = std::function<void(std::optional<RespValue>)>;
    using Push = std::function<void(const RespValue&)>;

    RedisConnection(boost::asio::any_io_executor executor, std::string host, std::string port,
                    bool subscriber);

    // onUp runs (on the connection's strand) after every successful connect.
    void start(std::function<void()> onUp, Push onPush = {});
    void stop();
    // From any thread. An empty callback ignores the reply.
    void command(std::vector<std::string> args, Reply done);
    // Several commands written together, never interleaved with others;
    // done gets the reply of the last.
    void pipeline(std::vector<std::vector<std::string>> commands, Reply done);

private:
    void connect();
    void onConnected(boost::system::error_code ec);
    void readMore();
    void writeMore();
    void fail(const std::string& why);

    boost::asio::strand<boost::asio::any_io_executor> strand_;
    std::string host_;
    std::string port_;
    bool subscriber_;
    boost::asio::ip::tcp::resolver resolver_;
    boost::asio::ip::tcp::socket socket_;
    boost::asio::steady_timer timer_;
    std::function<void()> onUp_;
    Push onPush_;
    bool up_ = false;
    bool stopped_ = false;
    bool writing_ = false;
    bool loggedDown_ = false;
    unsigned generation_ = 0;  // of the current socket; handlers of an older one do nothing
    std::string inbox_;
    std::deque<std::string> outbox_;
    std::deque<Reply> pending_;
};
