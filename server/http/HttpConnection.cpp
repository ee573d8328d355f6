#include "HttpConnection.h"

#include "BodyEncoding.h"
#include "ClientAddress.h"
#include "Metrics.h"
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
constexpr std::chrono::seconds kDrainTime{2};
// Bytes read at a time while a body arrives.
constexpr std::size_t kReadChunk = 64 * 1024;
// A chunked body (no Content-Length) takes its room in steps of this size.
constexpr std::size_t kRoomStep = 256 * 1024;
// How often a request waiting for room in the body budget looks again.
constexpr std::chrono::milliseconds kRoomPoll{20};
// A buffer grown larger than this by one request is let go when it ends.
constexpr std::size_t kKeptBuffer = 16 * 1024;

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, ServerContext& context,
                               std::shared_ptr<ConnectionSlot> slot)
    : stream_(std::move(socket)),
      context_(context),
      slot_(std::move(slot)),
      watch_(stream_.get_executor()),
      room_(stream_.get_executor()) {
    boost::system::error_code ec;
    peer_ = stream_.socket().remote_endpoint(ec).address();
}

HttpConnection::~HttpConnection() {
    releaseBody();
}

void HttpConnection::start() {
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
    if (waiting_ && reading_ && buffer_.size() == 0) {
        beast::error_code ignored;
        stream_.socket().cancel(ignored);
    }
}

void HttpConnection::startWatch() {
    timedOut_ = false;
    tooSlow_ = false;
    const Clock::time_point now = Clock::now();
    lastByte_ = now;
    windowStart_ = now;
    windowBytes_ = received_;
    ++watches_;
    armWatch(now + context_.timeout);
}

void HttpConnection::armWatch(Clock::time_point at) {
    watch_.expires_at(at);
    watch_.async_wait([self = shared_from_this(), watch = watches_](beast::error_code ec) {
        if (!ec && watch == self->watches_) {
            self->onWatch();
        }
    });
}

void HttpConnection::onWatch() {
    const Clock::time_point now = Clock::now();
    const bool inRequest = !waiting_;
    bool missed = false;
    if (now - lastByte_ >= context_.timeout) {
        missed = true;
        if (inRequest) {
            Metrics::get().refused(Metrics::Refusal::IdleClient);
        }
    } else if (inRequest && context_.minRate != 0 && now - windowStart_ >= ServerContext::kRateWindow) {
        const auto window = std::chrono::duration_cast<std::chrono::seconds>(now - windowStart_).count();
        if (received_ - windowBytes_ < context_.minRate * static_cast<std::size_t>(window)) {
            missed = true;
            tooSlow_ = true;
            Metrics::get().refused(Metrics::Refusal::SlowClient);
        } else {
            windowStart_ = now;
            windowBytes_ = received_;
        }
    }
    if (missed) {
        timedOut_ = true;
        beast::error_code ignored;
        stream_.socket().cancel(ignored);
        return;
    }
    Clock::time_point next = lastByte_ + context_.timeout;
    if (inRequest && context_.minRate != 0) {
        next = std::min(next, windowStart_ + ServerContext::kRateWindow);
    }
    armWatch(next);
}

void HttpConnection::readHeader() {
    if (stopping_ && buffer_.size() == 0) {
        // The server stopped before a next request began.
        beast::error_code ignored;
        stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        stream_.close();
        return;
    }
    if (buffer_.capacity() > kKeptBuffer && buffer_.size() == 0) {
        buffer_.shrink_to_fit();  // a large request's buffer goes with it
    }
    parser_.emplace();
    parser_->header_limit(kHeaderLimit);
    parser_->body_limit(context_.maxBody);
    method_.clear();
    path_.clear();
    logId_.clear();
    headerSeen_ = false;
    received_ = buffer_.size();
    // Waiting for the next request on a kept-alive connection counts too.
    stream_.expires_never();
    waiting_ = received_ == 0;
    startWatch();
    if (buffer_.size() > 0) {
        parse();  // the next request came with the last one
    } else {
        readSome();
    }
}

void HttpConnection::readSome() {
    reading_ = true;
    const std::size_t size = headerSeen_ ? kReadChunk : beast::read_size(buffer_, kHeaderLimit + 1024);
    stream_.async_read_some(
        buffer_.prepare(size),
        [self = shared_from_this()](beast::error_code ec, std::size_t bytes) { self->onRead(ec, bytes); });
}

void HttpConnection::onRead(beast::error_code ec, std::size_t bytes) {
    reading_ = false;
    buffer_.commit(bytes);
    if (bytes > 0) {
        received_ += bytes;
        lastByte_ = Clock::now();
        if (waiting_) {
            waiting_ = false;  // a request begins: the rate counts from here
            windowStart_ = lastByte_;
            windowBytes_ = 0;
        }
    }
    if (ec) {
        stopWatch();
        if (timedOut_) {
            ec = beast::error::timeout;
        } else if (ec == asio::error::eof) {
            ec = parser_->got_some() || buffer_.size() > 0 ? http::error::partial_message
                                                           : http::error::end_of_stream;
        }
        onReadError(ec);
        return;
    }
    parse();
}

void HttpConnection::parse() {
    while (buffer_.size() > 0 && !parser_->is_done()) {
        beast::error_code ec;
        const std::size_t used = parser_->put(buffer_.data(), ec);
        buffer_.consume(used);
        if (ec == http::error::need_more) {
            break;
        }
        if (ec) {
            stopWatch();
            onReadError(ec);
            return;
        }
        if (!headerSeen_ && parser_->is_header_done()) {
            headerSeen_ = true;
            if (!onHeader()) {
                return;
            }
        }
        // A chunked body takes its room as it grows.
        if (!parser_->is_done() && !parser_->content_length() &&
            !haveRoom(parser_->get().body().size() + kReadChunk, [this] { parse(); })) {
            return;
        }
        if (used == 0) {
            break;
        }
    }
    if (parser_->is_done()) {
        stopWatch();
        onBody();
        return;
    }
    readSome();
}

bool HttpConnection::onHeader() {
    started_ = Clock::now();
    const auto& req = parser_->get();
    version_ = req.version();
    method_ = std::string(req.method_string());
    const std::string_view target = req.target();
    path_ = std::string(target.substr(0, target.find('?')));

    if (UpgradeHandler* upgrades = context_.upgrades; upgrades != nullptr && upgrades->serves(path_)) {
        stopWatch();
        if (!beast::websocket::is_upgrade(req)) {
            answer(upgrades->withoutUpgrade(), true);
            return false;
        }
        RequestLog::write(method_, path_, 101, Clock::now() - started_, "");
        stream_.expires_never();
        upgrades->upgrade(std::move(stream_), parser_->release(), std::move(slot_));
        return false;
    }
    const auto goOn = [this] {
        if (beast::iequals(parser_->get()[http::field::expect], "100-continue") && !parser_->is_done()) {
            stopWatch();
            auto go = std::make_shared<http::response<http::empty_body>>(http::status::continue_, version_);
            stream_.expires_after(context_.timeout);
            http::async_write(stream_, *go,
                              [self = shared_from_this(), go](beast::error_code ec, std::size_t) {
                                  if (ec) {
                                      self->onReadError(ec);
                                      return;
                                  }
                                  self->stream_.expires_never();
                                  self->startWatch();
                                  self->windowBytes_ = self->received_;
                                  self->waiting_ = false;
                                  self->parse();
                              });
            return false;
        }
        return true;
    };
    // A body of announced length takes all its room before any of it is read.
    const boost::optional<std::uint64_t> length = parser_->content_length();
    if (length && !haveRoom(static_cast<std::size_t>(*length), [this, goOn] {
            if (goOn()) {
                parse();
            }
        })) {
        return false;
    }
    return goOn();
}

bool HttpConnection::haveRoom(std::size_t wanted, std::function<void()> then) {
    const bool announced = parser_->content_length().has_value();
    if (announced ? wanted <= BodyBudget::kFree || bodyHeld_ >= wanted
                  : wanted <= BodyBudget::kFree + bodyHeld_) {
        return true;
    }
    const std::size_t more =
        announced ? wanted - bodyHeld_ : std::max(wanted - BodyBudget::kFree - bodyHeld_, kRoomStep);
    if (context_.bodies->take(more)) {
        bodyHeld_ += more;
        return true;
    }
    stopWatch();  // the client is not to blame for the wait
    roomWanted_ = more;
    roomUntil_ = Clock::now() + context_.bodyWait;
    afterRoom_ = std::move(then);
    pollRoom();
    return false;
}

void HttpConnection::pollRoom() {
    room_.expires_after(kRoomPoll);
    room_.async_wait([self = shared_from_this()](beast::error_code ec) {
        if (ec) {
            return;
        }
        if (self->context_.bodies->take(self->roomWanted_)) {
            self->bodyHeld_ += self->roomWanted_;
            self->roomWanted_ = 0;
            auto then = std::move(self->afterRoom_);
            self->afterRoom_ = {};
            self->startWatch();
            self->windowBytes_ = self->received_;
            self->waiting_ = false;
            then();
            return;
        }
        if (Clock::now() >= self->roomUntil_) {
            Metrics::get().refused(Metrics::Refusal::BodyMemory);
            self->afterRoom_ = {};
            self->releaseBody();
            self->answer(HttpReply{503, "server busy: too many uploads at once; try again shortly", {}, 5},
                         true);
            return;
        }
        self->pollRoom();
    });
}

void HttpConnection::releaseBody() {
    if (bodyHeld_ != 0) {
        context_.bodies->give(bodyHeld_);
        bodyHeld_ = 0;
    }
}

void HttpConnection::onBody() {
    auto& req = parser_->get();
    HttpCall call;
    call.method = method_;
    call.path = path_;
    call.contentType = std::string(req[http::field::content_type]);
    call.body = std::move(req.body());
    // A compressed body is inflated here, within the same limit as a plain one.
    switch (BodyEncoding::decode(req[http::field::content_encoding], call.body, context_.maxBody)) {
        case BodyEncoding::Outcome::Plain:
            break;
        case BodyEncoding::Outcome::Inflated:
            // What it inflated to is held as well, so a crowd of small
            // compressed bodies cannot take more than the budget either.
            if (call.body.size() > BodyBudget::kFree && call.body.size() > bodyHeld_) {
                const std::size_t more = call.body.size() - bodyHeld_;
                if (!context_.bodies->take(more)) {
                    Metrics::get().refused(Metrics::Refusal::BodyMemory);
                    answer(HttpReply{503, "server busy: too many uploads at once; try again shortly", {}, 5},
                           true);
                    return;
                }
                bodyHeld_ += more;
            }
            break;
        case BodyEncoding::Outcome::TooLarge:
            answer(HttpReply{413,
                             "request body too large once inflated (at most " +
                                 std::to_string(context_.maxBody) + " bytes)",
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
        client = ClientAddress::forwarded(req["X-Forwarded-For"]);
    }
    call.client = ClientAddress::key(client.value_or(peer_));
    const bool keepAlive = req.keep_alive();
    stream_.expires_never();  // the store answers in its own time
    context_.requests.handle(call, logId_, [self = shared_from_this(), keepAlive](HttpReply reply) {
        asio::post(self->stream_.get_executor(), [self, keepAlive, reply = std::move(reply)]() mutable {
            self->answer(std::move(reply), !keepAlive);
        });
    });
}

void HttpConnection::onReadError(beast::error_code ec) {
    releaseBody();
    if (ec == http::error::body_limit) {
        Metrics::get().refused(Metrics::Refusal::Snapshot);
        answer(
            HttpReply{
                413, "request body too large (at most " + std::to_string(context_.maxBody) + " bytes)", {}},
            true);
    } else if (ec == http::error::header_limit) {
        answer(HttpReply{431, "request header too large", {}}, true);
    } else if (ec.category() == http::make_error_code(http::error::end_of_stream).category() &&
               ec != http::error::end_of_stream && ec != http::error::partial_message) {
        answer(HttpReply{400, "malformed request", {}}, true);
    } else if (ec == beast::error::timeout && !waiting_) {
        answer(HttpReply{408,
                         tooSlow_ ? "request arriving too slowly (under " + std::to_string(context_.minRate) +
                                        " bytes a second)"
                                  : "request not received in time",
                         {}},
               true);
    } else {
        // The client closed, reset or went quiet between requests.
        beast::error_code ignored;
        stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
        stream_.close();
    }
}

void HttpConnection::answer(HttpReply reply, bool close) {
    close = close || stopping_;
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
    response_->prepare_payload();
    serializer_.emplace(*response_);
    written_ = 0;
    writeWindowBytes_ = 0;
    writeWindowStart_ = Clock::now();
    writeSome(close);
}

void HttpConnection::writeSome(bool close) {
    // Nothing of the reply read for the timeout closes the connection.
    stream_.expires_after(context_.timeout);
    http::async_write_some(
        stream_, *serializer_, [self = shared_from_this(), close](beast::error_code ec, std::size_t bytes) {
            self->written_ += bytes;
            if (!ec && !self->serializer_->is_done()) {
                const Clock::time_point now = Clock::now();
                const auto window = now - self->writeWindowStart_;
                if (self->context_.minRate != 0 && window >= ServerContext::kRateWindow) {
                    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(window).count();
                    if (self->written_ - self->writeWindowBytes_ <
                        self->context_.minRate * static_cast<std::size_t>(seconds)) {
                        Metrics::get().refused(Metrics::Refusal::SlowClient);
                        ec = beast::error::timeout;
                    } else {
                        self->writeWindowStart_ = now;
                        self->writeWindowBytes_ = self->written_;
                    }
                }
                if (!ec) {
                    self->writeSome(close);
                    return;
                }
            }
            self->onWritten(ec, close);
        });
}

void HttpConnection::onWritten(beast::error_code ec, bool close) {
    RequestLog::write(method_, path_, response_->result_int(), Clock::now() - started_, logId_);
    serializer_.reset();
    response_.reset();
    releaseBody();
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
    buffer_.consume(buffer_.size());
    drainMore();
}

void HttpConnection::drainMore() {
    stream_.async_read_some(buffer_.prepare(64 * 1024),
                            [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                self->drained_ += n;
                                if (ec || self->drained_ > kDrainLimit) {
                                    self->stream_.close();
                                    return;
                                }
                                self->drainMore();
                            });
}
