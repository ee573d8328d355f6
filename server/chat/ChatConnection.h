#pragma once

#include "AccountRules.h"
#include "HeldName.h"

#include "ChatFrames.h"
#include "ChatRelay.h"
#include "RateWindow.h"
#include "ConnectionSlot.h"
#include "ChatContext.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ChatHub;

// One chat client on a WebSocket: text frames of one JSON object each. The
// first frame must connect with the account's Id and device key; the
// connection then speaks under the name the account holds, or its nameless
// tag. After that the client subscribes, publishes, sends private messages
// (to the one account a name stands for) and sets its status. Frames are handled one at a time, in order. A
// frame that breaks the protocol closes this connection (1003 or 1008); a message over the limits is refused
// with a frame and the connection stays. When the server stops, the connection closes with "going away"
// (1001).
class ChatConnection : public std::enable_shared_from_this<ChatConnection> {
public:
    static constexpr std::size_t kMaxFrame = 64 * 1024;
    static constexpr std::size_t kMaxOutbox = 4096;  // frames waiting for a slow client

    ChatConnection(boost::beast::tcp_stream&& stream, ChatContext& context,
                   std::shared_ptr<ConnectionSlot> slot);
    ~ChatConnection();

    // Answers the upgrade request and starts reading frames.
    void start(boost::beast::http::request<boost::beast::http::string_body> upgrade);

    // From the hub, on any thread: a message of a channel this connection
    // listens to, and any other frame for it.
    void deliverLive(const std::string& channel, const std::string& id, ChatFrames::Frame frame);
    void deliver(ChatFrames::Frame frame);
    // From the hub, on any thread: the account's name changed.
    void rename(std::string name);
    // From the hub, on any thread: the account moved to another device.
    void expel();
    // Names this connection among all servers' connections.
    const std::string& tag() const { return tag_; }

private:
    using Json = nlohmann::json;

    void read();
    void onRead(boost::beast::error_code ec);
    void handle(const Json& frame);
    void onConnect(const Json& frame);
    void onSubscribe(const Json& frame);
    // The history of channels[index...], one channel after the other, then reading goes on.
    void sendHistories(std::vector<std::string> channels, std::size_t index, std::size_t count);
    void onUnsubscribe(const Json& frame);
    void onPublish(const Json& frame);
    void onPrivate(const Json& frame);
    // Sends a private message to the account its target names; a refusal
    // when the name stands for no single account.
    void sendPrivateTo(ChatMessage message);
    // The message a publish or private frame sends to its destination (the
    // frame's "channel" or "target", kept in `field`); nothing after closing
    // or refusing (with the destination as the reason).
    std::optional<ChatMessage> outgoing(const Json& frame, const char* destination,
                                        std::string ChatMessage::*field, const char* refusal);
    // What runs when the relay has the message: a refusal when it could not
    // take it, else `copy` (if any) to this connection; then reading goes on.
    ChatRelay::Done relayed(ChatFrames::Frame copy);
    // Length and rate of a message to send; false after refusing it.
    bool allowMessage(const std::string& text);
    // What the store says of an account that asks to chat.
    struct Admission {
        AccountRules::Access access = AccountRules::Access::Unknown;
        std::optional<HeldName> held;
        std::uint64_t renames = 0;  // the hub's count of renames before the store was read
    };
    // Joins the hub as `account`; refuses and closes when it may not.
    void admit(const std::string& account, const Admission& admission);
    bool validName(const std::string& name) const;

    void send(ChatFrames::Frame frame);
    void refuse(const std::string& reason, const std::string& message);
    void refuseAndClose(const std::string& reason, const std::string& message);
    void close(boost::beast::websocket::close_code code, const std::string& why);
    void writeNext();
    void end();
    // The server stops (on the connection's strand).
    void goAway();

    boost::beast::websocket::stream<boost::beast::tcp_stream> ws_;
    ChatContext& context_;
    ChatHub& hub_;
    std::shared_ptr<ConnectionSlot> slot_;
    boost::beast::http::request<boost::beast::http::string_body> upgrade_;
    boost::beast::flat_buffer in_;
    boost::asio::steady_timer connectDeadline_;
    std::string tag_;

    struct Out {
        ChatFrames::Frame frame;
        std::optional<boost::beast::websocket::close_reason> close;
    };
    std::deque<Out> outbox_;
    bool writing_ = false;
    bool closing_ = false;
    bool joined_ = false;
    bool ended_ = false;
    bool accepted_ = false;   // the upgrade is answered
    bool goingAway_ = false;  // the server stops
    std::string account_;
    std::string user_;  // the name this connection speaks under
    std::set<std::string> channels_;
    // Live messages of a channel whose history is still on its way.
    std::map<std::string, std::vector<std::pair<std::string, ChatFrames::Frame>>> pending_;
    RateWindow rate_;
};
