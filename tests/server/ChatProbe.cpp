/*
 * Speaks the chat protocol as a client, on one thread and one io_context. The constructor connects
 * and leaves a read pending; its handler queues each frame and starts the next read. Handlers run
 * only inside pump(), which the waiting methods call, so frames queue up during waits and need no
 * lock. Sends are blocking writes that do nothing unless the connection is open. Requests such as
 * subscribe() send first and then take the answer from the queue, so frames skipped on the way are
 * gone for later calls.
 */
#include "ChatProbe.h"

#include "GameVersion.h"

#include <boost/asio/ip/tcp.hpp>

#include <algorithm>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

ChatProbe::ChatProbe(unsigned short port) : ws_(io_) {
    boost::system::error_code ec;
    beast::get_lowest_layer(ws_).expires_after(std::chrono::seconds(10));
    beast::get_lowest_layer(ws_).socket().connect({asio::ip::make_address("127.0.0.1"), port}, ec);
    if (ec) {
        return;
    }
    ws_.handshake("127.0.0.1", "/chat", ec);
    if (ec) {
        return;
    }
    // The deadline set above would also cut off the pending read, ending an idle connection after
    // 10 seconds; from here pump() bounds the waits.
    beast::get_lowest_layer(ws_).expires_never();
    open_ = true;
    readLoop();
}

void ChatProbe::readLoop() {
    ws_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
        if (ec) {
            closed_ = true;
            open_ = false;
            // The peer's code is known only after a WebSocket close; a connection lost in another
            // way gives 0, distinct from the -1 of one still open.
            closeCode_ = ec == websocket::error::closed ? ws_.reason().code : 0;
            return;
        }
        // With exceptions off, text that is not JSON is queued as a discarded value, which is why
        // the matchers test is_object() before reading fields.
        frames_.push_back(Json::parse(beast::buffers_to_string(buffer_.data()), nullptr, false));
        // The buffer must be emptied before the next read, which would otherwise append its
        // message to this one.
        buffer_.consume(buffer_.size());
        readLoop();
    });
}

// Checks `done` before running anything, so a condition already met costs no wait, and runs one
// handler at a time to check again after each.
void ChatProbe::pump(std::chrono::milliseconds wait, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!done() && !closed_) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) {
            break;
        }
        // A context that ran out of work stays stopped and would run nothing until restarted.
        io_.restart();
        io_.run_one_for(left);
    }
}

void ChatProbe::send(const Json& frame) {
    sendText(frame.dump());
}

void ChatProbe::sendText(const std::string& text) {
    if (!open_) {
        return;
    }
    beast::error_code ec;
    ws_.text(true);
    ws_.write(asio::buffer(text), ec);
}

void ChatProbe::sendBinary(const std::string& bytes) {
    if (!open_) {
        return;
    }
    beast::error_code ec;
    ws_.binary(true);
    ws_.write(asio::buffer(bytes), ec);
    ws_.text(true);
}

ChatProbe::Json ChatProbe::publishAlternately(ChatProbe& a, const std::string& aName, ChatProbe& b,
                                              const std::string& bName, int count, int keep) {
    std::vector<std::string> senders;
    std::vector<std::string> texts;
    for (int i = 1; i <= count; ++i) {
        ChatProbe& who = i % 2 ? a : b;
        const std::string text = "line " + std::to_string(i);
        who.publish("general", text);
        // Waiting for the echo before the other side publishes fixes the order of the lines across
        // the two connections.
        if (!who.nextWith(text)) {
            return {{"error", "no echo of " + text}};
        }
        if (i > count - keep) {
            senders.push_back(i % 2 ? aName : bName);
            texts.push_back(text);
        }
    }
    return messages("general", senders, texts);
}

ChatProbe::Json ChatProbe::messages(const std::string& channel, const std::vector<std::string>& senders,
                                    const std::vector<std::string>& texts) {
    return {{"op", "messages"}, {"channel", channel}, {"senders", senders}, {"messages", texts}};
}

void ChatProbe::sendConnect(const std::string& user, const std::string& id, const std::string& key) {
    send({{"op", "connect"},
          {"appId", "casesim"},
          {"appVersion", protocol::kAppVersion},
          {"userId", user},
          {"id", id},
          {"key", key}});
}

// Takes the very next frame as the answer, so a frame already queued makes it fail; name_ changes
// only on success.
bool ChatProbe::connect(const std::string& user, const std::string& id, const std::string& key) {
    sendConnect(user, id, key);
    const auto reply = next();
    if (!reply || reply->value("op", "") != "connected") {
        return false;
    }
    name_ = reply->value("name", "");
    return true;
}

bool ChatProbe::subscribe(const std::string& channel, int history) {
    send({{"op", "subscribe"}, {"channels", {channel}}, {"history", history}});
    const auto reply = nextOp("subscribed");
    // One channel was asked for, so the results must be exactly [true].
    return reply && (*reply)["results"] == Json::array({true});
}

void ChatProbe::publish(const std::string& channel, const std::string& text) {
    send({{"op", "publish"}, {"channel", channel}, {"message", text}});
}

void ChatProbe::privateTo(const std::string& user, const std::string& text) {
    send({{"op", "private"}, {"target", user}, {"message", text}});
}

std::optional<ChatProbe::Json> ChatProbe::next(std::chrono::milliseconds wait) {
    pump(wait, [&] { return !frames_.empty(); });
    if (frames_.empty()) {
        return std::nullopt;
    }
    Json frame = std::move(frames_.front());
    frames_.pop_front();
    return frame;
}

std::optional<ChatProbe::Json> ChatProbe::nextMatching(const std::function<bool(const Json&)>& wanted,
                                                       std::chrono::milliseconds wait) {
    // One deadline covers all skipped frames: with a wait of 5 s and an unwanted frame after 2 s,
    // the next wait is 3 s.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        auto frame = left.count() > 0 ? next(left) : std::nullopt;
        if (!frame || wanted(*frame)) {
            return frame;
        }
    }
}

std::optional<ChatProbe::Json> ChatProbe::nextOp(const std::string& op, std::chrono::milliseconds wait) {
    return nextMatching([&](const Json& f) { return f.is_object() && f.value("op", "") == op; }, wait);
}

std::optional<ChatProbe::Json> ChatProbe::nextWith(const std::string& text, std::chrono::milliseconds wait) {
    return nextMatching(
        [&](const Json& f) {
            if (!f.is_object() || f.value("op", "") != "messages") {
                return false;
            }
            const Json& texts = f["messages"];
            return std::find(texts.begin(), texts.end(), Json(text)) != texts.end();
        },
        wait);
}

int ChatProbe::closeCode(std::chrono::milliseconds wait) {
    pump(wait, [&] { return closed_; });
    return closed_ ? closeCode_ : -1;
}

void ChatProbe::disconnect() {
    send({{"op", "disconnect"}});
    closeCode();
}
