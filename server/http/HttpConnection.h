#pragma once

#include "HttpCall.h"
#include "HttpReply.h"
#include "ConnectionSlot.h"
#include "ServerContext.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <memory>
#include <optional>

// One client connection speaking HTTP/1.1: requests one after the other
// (keep-alive), each read within the server's timeout and limited in size,
// each answered by the server's request handler and logged in one line. A
// request that asks for WebSocket on a path the upgrade handler serves hands
// the connection over to it. When the server stops, a connection waiting for
// a request closes at once, and one working on a request answers it and then
// closes.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
public:
    HttpConnection(boost::asio::ip::tcp::socket socket, ServerContext& context,
                   std::shared_ptr<ConnectionSlot> slot);
    void start();

private:
    using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

    // A request must arrive within the timeout. The wait is cut by a timer
    // of its own (not the stream's, which would close the socket), so a slow
    // client still gets its 408.
    void armReadDeadline();
    void disarmReadDeadline(boost::beast::error_code& ec);
    void readHeader();
    void onHeader(boost::beast::error_code ec);
    void readBody();
    void onBody(boost::beast::error_code ec);
    // A reading error: a closed or stalled connection goes silently, a bad
    // request gets its 4xx before the connection closes.
    void onReadError(boost::beast::error_code ec);
    void answer(HttpReply reply, bool close);
    void onWritten(boost::beast::error_code ec, bool close);
    // Stops sending, reads what the client still sends for a moment (so the
    // reply is not lost to a reset), then closes.
    void drain();
    void drainMore();
    // The server stops (on the connection's strand).
    void goAway();

    boost::beast::tcp_stream stream_;
    ServerContext& context_;
    std::shared_ptr<ConnectionSlot> slot_;
    boost::beast::flat_buffer buffer_;
    std::optional<Parser> parser_;
    boost::asio::steady_timer deadline_;
    unsigned reads_ = 0;  // which wait the deadline belongs to
    bool timedOut_ = false;
    std::shared_ptr<boost::beast::http::response<boost::beast::http::string_body>> response_;
    std::chrono::steady_clock::time_point started_;
    std::string method_;
    std::string path_;
    std::string logId_;
    boost::asio::ip::address peer_;  // the other end of the connection
    unsigned version_ = 11;
    std::size_t drained_ = 0;
    bool waiting_ = false;   // for the header of the next request
    bool stopping_ = false;  // the server stops: no request after this one
};
