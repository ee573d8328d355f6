#pragma once

#include "HttpCall.h"
#include "HttpReply.h"
#include "ConnectionSlot.h"
#include "ServerContext.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// One client connection speaking HTTP/1.1: requests one after the other
// (keep-alive), each limited in size, each answered by the server's request
// handler and logged. A request that asks for WebSocket on a path the upgrade
// handler serves hands the connection over to it. When the server stops, a
// connection waiting for a request closes at once, and one working on a
// request answers it and then closes.
//
// Time: a client may stay silent for the server's timeout while it owes part
// of a request (or has not read a reply), and must keep up the minimum rate
// over every rate window; so a slow uplink finishes a large save while a
// client that stops sending is dropped. A body larger than BodyBudget::kFree
// takes its room in the server's body budget before it is read, waiting for
// it a moment when there is none, and gives it back when its request ends.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, ServerContext& context,
                   std::shared_ptr<ConnectionSlot> slot);
    ~HttpConnection();
    void start();

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;
    using Clock = std::chrono::steady_clock;

    void readHeader();
    void readSome();
    void onRead(boost::beast::error_code ec, std::size_t bytes);
    // Feeds what has arrived to the parser, and goes on as far as it can.
    void parse();
    // The header is complete; false when reading stops here (the connection
    // was handed over, answered, or waits for room or a 100 Continue).
    bool onHeader();
    // Room for the body as far as it has been announced (a Content-Length)
    // or has grown (a chunked body); false while waiting for it.
    // When there is none, `then` runs once there is, or the request is
    // refused with 503 after ServerContext::bodyWait.
    bool haveRoom(std::size_t wanted, std::function<void()> then);
    void pollRoom();
    void releaseBody();
    void onBody();
    // A reading error: a closed or stalled connection goes silently, a bad
    // request gets its 4xx before the connection closes.
    void onReadError(boost::beast::error_code ec);
    void answer(HttpReply reply, bool close);
    void writeSome(bool close);
    void onWritten(boost::beast::error_code ec, bool close);
    // Stops sending, reads what the client still sends for a moment (so the
    // reply is not lost to a reset), then closes.
    void drain();
    void drainMore();
    // The server stops (on the connection's strand).
    void goAway();

    // The watch over a request being received: the idle timeout and the
    // minimum rate. It cancels the read when either is missed.
    void startWatch();
    void stopWatch() {
        ++watches_;
        watch_.cancel();
    }
    void armWatch(Clock::time_point at);
    void onWatch();

    boost::beast::tcp_stream stream_;
    ServerContext& context_;
    std::shared_ptr<ConnectionSlot> slot_;
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    boost::asio::steady_timer watch_;
    boost::asio::steady_timer room_;
    unsigned watches_ = 0;  // which watch the timer belongs to
    bool timedOut_ = false;
    bool tooSlow_ = false;
    bool reading_ = false;
    bool headerSeen_ = false;
    Clock::time_point lastByte_;
    Clock::time_point windowStart_;
    std::size_t received_ = 0;  // bytes of this request so far
    std::size_t windowBytes_ = 0;
    std::size_t bodyHeld_ = 0;    // taken from the body budget
    std::size_t roomWanted_ = 0;  // waiting for this much more
    Clock::time_point roomUntil_;
    std::function<void()> afterRoom_;
    std::shared_ptr<boost::beast::http::response<boost::beast::http::string_body>> response_;
    std::optional<boost::beast::http::response_serializer<boost::beast::http::string_body>> serializer_;
    std::size_t written_ = 0;
    std::size_t writeWindowBytes_ = 0;
    Clock::time_point writeWindowStart_;
    Clock::time_point started_;
    std::string method_;
    std::string path_;
    std::string logId_;
    boost::asio::ip::address peer_;  // the other end of the connection
    unsigned version_ = 11;
    std::size_t drained_ = 0;
    bool waiting_ = false;   // for the first byte of the next request
    bool stopping_ = false;  // the server stops: no request after this one
};
