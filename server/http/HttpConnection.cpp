/*
 * Runs one client connection as a chain of asynchronous steps: readHeader(), onHeader(),
 * readBody(), onBody(), the request handler, answer() and onWritten(), which starts over with
 * readHeader() or ends in drain(). Each pending step holds a shared pointer to the connection, so
 * it lives as long as something is under way. Reads are limited by a separate deadline timer and
 * writes by the stream's own expiry. The state is meant to be touched on the stream's executor, so
 * calls from elsewhere are posted there first.
 */
#include "HttpConnection.h"

#include "BodyEncoding.h"
#include "RequestHandler.h"
#include "RequestLog.h"
#include "UpgradeHandler.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr std::size_t kHeaderLimit = 16 * 1024;
constexpr std::size_t kDrainLimit = 16u << 20;
// Limits the whole drain, as the expiry is set once and not renewed for each read.
constexpr std::chrono::seconds kDrainTime{2};

// An address as the limits per client count it: one subscriber's IPv6
// network (/64) is one client, as is one IPv4 address.
std::string clientKey(const asio::ip::address& address) {
    if (address.is_v6()) {
        const asio::ip::address_v6 v6 = address.to_v6();
        if (v6.is_v4_mapped()) {
            return asio::ip::make_address_v4(asio::ip::v4_mapped, v6).to_string();
        }
        asio::ip::address_v6::bytes_type bytes = v6.to_bytes();
        std::fill(bytes.begin() + 8, bytes.end(), 0);
        return asio::ip::make_address_v6(bytes).to_string() + "/64";
    }
    return address.to_string();
}

// The client's address a load balancer appended to X-Forwarded-For (the
// entries before it come from the client and prove nothing).
std::optional<asio::ip::address> forwardedClient(std::string_view header) {
    const std::size_t comma = header.rfind(',');
    std::string_view last = comma == std::string_view::npos ? header : header.substr(comma + 1);
    while (!last.empty() && (last.front() == ' ' || last.front() == '\t')) {
        last.remove_prefix(1);
    }
    while (!last.empty() && (last.back() == ' ' || last.back() == '\t')) {
        last.remove_suffix(1);
    }
    boost::system::error_code ec;
    const asio::ip::address address = asio::ip::make_address(std::string(last), ec);
    if (ec) {
        return std::nullopt;
    }
    return address;
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, ServerContext& context,
                               std::shared_ptr<ConnectionSlot> slot)
    : stream_(std::move(socket)),
      context_(context),
      slot_(std::move(slot)),
      deadline_(stream_.get_executor()) {
    // With an error code, a client that has already gone does not make the constructor throw;
    // peer_ is then a default address.
    boost::system::error_code ec;
    peer_ = stream_.socket().remote_endpoint(ec).address();
}

void HttpConnection::start() {
    // The callback holds a weak pointer: the connection owns the slot, and the slot's destructor
    // removes the callback from the registry, so a shared one would keep the connection alive
    // through its own entry. It posts because the stop can come on another thread. The connection
    // must already be owned by a shared_ptr here.
    slot_->onStop([weak = weak_from_this(), strand = stream_.get_executor()] {
        asio::post(strand, [weak] {
            if (auto self = weak.lock()) {
                self->goAway();
            }
        });
    });
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->readHeader(); });
}

void HttpConnection::goAway() {
    if (!slot_) {
        return;  // handed to the chat, which goes its own way
    }
    stopping_ = true;
    // Nothing of a next request has come: closing loses nothing.
    if (waiting_ && !parser_->got_some() && buffer_.size() == 0) {
        // The cancelled header read ends with an error that onReadError() answers with a silent
        // close.
        beast::error_code ignored;
        stream_.socket().cancel(ignored);
    }
}

void HttpConnection::armReadDeadline() {
    timedOut_ = false;
    deadline_.expires_after(context_.timeout);
    // Each wait carries its own number. A timer that has expired may have its handler queued
    // already, where cancel() no longer reaches it; the number then differs from reads_ and the
    // handler leaves the next read alone.
    deadline_.async_wait([self = shared_from_this(), wait = ++reads_](beast::error_code ec) {
        if (ec || wait != self->reads_) {
            return;
        }
        self->timedOut_ = true;
        beast::error_code ignored;
        self->stream_.socket().cancel(ignored);
    });
}

void HttpConnection::disarmReadDeadline(beast::error_code& ec) {
    ++reads_;
    deadline_.cancel();
    // Cancelling makes the read fail as aborted, which is turned into a timeout here so that
    // onReadError() can tell it from a stop. A read that finished just as the timer fired has no
    // error and counts as received.
    if (timedOut_ && ec) {
        ec = beast::error::timeout;
    }
}

void HttpConnection::readHeader() {
    // Bytes left in the buffer are a request the client has already begun; it is still served, and
    // answer() then closes.
    if (stopping_ && buffer_.size() == 0) {
        // The server stopped before a next request began.
        beast::error_code ignored;
        stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        stream_.close();
        return;
    }
    // A parser takes one message, so each request gets a new one. buffer_ is kept, as it may hold
    // the start of the next request.
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(context_.maxBody);
    method_.clear();
    path_.clear();
    logId_.clear();
    // Waiting for the next request on a kept-alive connection counts too.
    stream_.expires_never();
    armReadDeadline();
    waiting_ = true;
    http::async_read_header(
        stream_, buffer_, *parser_,
        [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onHeader(ec); });
}

void HttpConnection::onHeader(beast::error_code ec) {
    waiting_ = false;
    disarmReadDeadline(ec);
    // Taken once the header is in, so the logged time leaves out the wait for the client on an
    // idle connection.
    started_ = std::chrono::steady_clock::now();
    if (ec) {
        onReadError(ec);
        return;
    }
    const auto& req = parser_->get();
    version_ = req.version();
    method_ = std::string(req.method_string());
    const std::string_view target = req.target();
    // "/save?x=1" gives "/save"; without a "?" find() returns npos and the whole target is kept.
    path_ = std::string(target.substr(0, target.find('?')));

    if (UpgradeHandler* upgrades = context_.upgrades; upgrades != nullptr && upgrades->serves(path_)) {
        if (!beast::websocket::is_upgrade(req)) {
            answer(upgrades->withoutUpgrade(), true);
            return;
        }
        RequestLog::write(method_, path_, 101, std::chrono::steady_clock::now() - started_, "");
        stream_.expires_never();
        // Gives away the stream and the slot, so nothing may use them here afterwards. The empty
        // slot_ is what goAway() checks for.
        upgrades->upgrade(std::move(stream_), parser_->release(), std::move(slot_));
        return;
    }
    // A client that sent this waits for the go-ahead before it sends the body. A request that is
    // already complete has no body to wait for.
    if (beast::iequals(req[http::field::expect], "100-continue") && !parser_->is_done()) {
        // Shared with the completion handler, since the message must outlive the write.
        auto go = std::make_shared<http::response<http::empty_body>>(http::status::continue_, version_);
        stream_.expires_after(context_.timeout);
        http::async_write(stream_, *go, [self = shared_from_this(), go](beast::error_code ec, std::size_t) {
            if (ec) {
                self->onReadError(ec);
                return;
            }
            self->readBody();
        });
        return;
    }
    readBody();
}

void HttpConnection::readBody() {
    stream_.expires_never();
    // The body gets a full timeout of its own, which covers all of it and not each piece.
    armReadDeadline();
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onBody(ec); });
}

void HttpConnection::onBody(beast::error_code ec) {
    disarmReadDeadline(ec);
    if (ec) {
        onReadError(ec);
        return;
    }
    auto& req = parser_->get();
    HttpCall call;
    call.method = method_;
    call.path = path_;
    call.contentType = std::string(req[http::field::content_type]);
    call.body = std::move(req.body());
    // A compressed body is inflated here, within the same limit as a plain one.
    switch (BodyEncoding::decode(req[http::field::content_encoding], call.body, context_.maxBody)) {
    case BodyEncoding::Outcome::Plain:
    case BodyEncoding::Outcome::Inflated:
        break;
    case BodyEncoding::Outcome::TooLarge:
        answer(HttpReply{413,
                         "request body too large once inflated (at most " + std::to_string(context_.maxBody) +
                             " bytes)",
                         {}},
               true);
        return;
    case BodyEncoding::Outcome::Broken:
        answer(HttpReply{400, "malformed compressed body", {}}, true);
        return;
    case BodyEncoding::Outcome::Unknown:
        answer(HttpReply{415, "unsupported content encoding (gzip or deflate)", {}}, true);
        return;
    }
    std::optional<asio::ip::address> client;
    if (context_.forwardedFor) {
        client = forwardedClient(req["X-Forwarded-For"]);
    }
    // Falls back to the other end of the connection when the header is not used, is absent or does
    // not parse.
    call.client = clientKey(client.value_or(peer_));
    // Read now, because req belongs to the parser, which the next readHeader() replaces.
    const bool keepAlive = req.keep_alive();
    stream_.expires_never();  // the store answers in its own time
    context_.requests.handle(call, logId_, [self = shared_from_this(), keepAlive](HttpReply reply) {
        // Brings the reply back to the stream's executor, whatever thread it is given on.
        asio::post(self->stream_.get_executor(), [self, keepAlive, reply = std::move(reply)]() mutable {
            self->answer(std::move(reply), !keepAlive);
        });
    });
}

void HttpConnection::onReadError(beast::error_code ec) {
    // The two limits are tested first because they share the parser's error category and would
    // otherwise be answered with 400 below. Each answer here closes the connection, as the rest of
    // the request was not read and no next one can be found after it.
    if (ec == http::error::body_limit) {
        answer(
            HttpReply{
                413, "request body too large (at most " + std::to_string(context_.maxBody) + " bytes)", {}},
            true);
    } else if (ec == http::error::header_limit) {
        answer(HttpReply{431, "request header too large", {}}, true);
    } else if (ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
               ec != http::error::end_of_stream && ec != http::error::partial_message) {
        answer(HttpReply{400, "malformed request", {}}, true);
    } else if (ec == beast::error::timeout && parser_->got_some()) {
        answer(HttpReply{408, "request not received in time", {}}, true);
    } else {
        // The client closed, reset or went quiet between requests.
        beast::error_code ignored;
        stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        stream_.close();
    }
}

void HttpConnection::answer(HttpReply reply, bool close) {
    // Looked up as the reply is built, so a stop that came while the handler worked closes the
    // connection too. One that comes during the write is seen by readHeader().
    close = close || stopping_;
    // Kept in a member because the write refers to it until onWritten() lets it go.
    response_ = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(reply.status),
                                                                    version_);
    response_->set(http::field::server, "vault-server");
    response_->set(http::field::content_type, "text/plain; charset=utf-8");
    response_->set(http::field::cache_control, "no-store");
    if (!reply.allow.empty()) {
        response_->set(http::field::allow, reply.allow);
    }
    if (reply.retryAfter > 0) {
        response_->set(http::field::retry_after, std::to_string(reply.retryAfter));
    }
    response_->body() = std::move(reply.body);
    response_->keep_alive(!close);
    // Sets the Content-Length from the body, so it has to follow the assignment of the body.
    response_->prepare_payload();
    stream_.expires_after(context_.timeout);
    http::async_write(stream_, *response_,
                      [self = shared_from_this(), close](beast::error_code ec, std::size_t) {
                          self->onWritten(ec, close);
                      });
}

void HttpConnection::onWritten(beast::error_code ec, bool close) {
    // Logged before the response is dropped, as the status is read from it; the time includes the
    // write, and failed writes are logged too.
    RequestLog::write(method_, path_, response_->result_int(), std::chrono::steady_clock::now() - started_,
                      logId_);
    response_.reset();
    if (ec) {
        stream_.close();
        return;
    }
    if (close) {
        drain();
        return;
    }
    readHeader();
}

void HttpConnection::drain() {
    beast::error_code ignored;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    stream_.expires_after(kDrainTime);
    // Bytes of a further request are dropped, since no more are answered.
    buffer_.consume(buffer_.size());
    drainMore();
}

void HttpConnection::drainMore() {
    // The bytes are never committed, so each read writes over the same room and the buffer does
    // not grow.
    stream_.async_read_some(buffer_.prepare(64 * 1024),
                            [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                self->drained_ += n;
                                // At 64 KiB a read, 256 full reads make exactly 16 MiB and still
                                // go on; the next byte ends it.
                                if (ec || self->drained_ > kDrainLimit) {
                                    self->stream_.close();
                                    return;
                                }
                                self->drainMore();
                            });
}
