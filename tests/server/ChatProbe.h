#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A test's chat client on the server's WebSocket: frames arrive in the
// background of every wait, and every wait is bounded.
class ChatProbe {
public:
    using Json = nlohmann::json;

    explicit ChatProbe(unsigned short port);
    bool open() const { return open_; }

    void send(const Json& frame);
    void sendText(const std::string& text);
    void sendBinary(const std::string& bytes);

    // Publishes `count` lines to "general", alternating between `a` (user
    // `aName`) and `b`, each waiting for its own echo; returns the messages
    // frame the channel's history then holds for its `keep` latest.
    static Json publishAlternately(ChatProbe& a, const std::string& aName, ChatProbe& b,
                                   const std::string& bName, int count, int keep);

    // The "messages" frame the server relays: the channel, its senders and their texts.
    static Json messages(const std::string& channel, const std::vector<std::string>& senders,
                         const std::vector<std::string>& texts);

    // Sends connect, as the game does, and leaves the answer for next().
    void sendConnect(const std::string& user, const std::string& id, const std::string& key);
    // Sends connect; true when the server answers "connected".
    bool connect(const std::string& user, const std::string& id, const std::string& key);
    // The name the server said this connection speaks under ("" before).
    const std::string& name() const { return name_; }
    // Subscribes to one channel; true when the server confirms it.
    bool subscribe(const std::string& channel, int history = 0);
    void publish(const std::string& channel, const std::string& text);
    void privateTo(const std::string& user, const std::string& text);

    // The next frame, or nothing when none came within `wait`.
    std::optional<Json> next(std::chrono::milliseconds wait = std::chrono::seconds(5));
    // The next frame whose op is `op`, skipping others.
    std::optional<Json> nextOp(const std::string& op,
                               std::chrono::milliseconds wait = std::chrono::seconds(5));
    // The next "messages" frame that carries `text`, skipping others.
    std::optional<Json> nextWith(const std::string& text,
                                 std::chrono::milliseconds wait = std::chrono::seconds(5));
    // The close code the server closed with, or -1 when it did not close within `wait`.
    int closeCode(std::chrono::milliseconds wait = std::chrono::seconds(5));
    void disconnect();

private:
    // The next frame `wanted` accepts, skipping others.
    std::optional<Json> nextMatching(const std::function<bool(const Json&)>& wanted,
                                     std::chrono::milliseconds wait);
    void readLoop();
    void pump(std::chrono::milliseconds wait, const std::function<bool()>& done);

    boost::asio::io_context io_;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    boost::beast::flat_buffer buffer_;
    std::deque<Json> frames_;
    bool open_ = false;
    bool closed_ = false;
    int closeCode_ = -1;
    std::string name_;
};
