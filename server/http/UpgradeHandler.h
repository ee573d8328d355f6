#pragma once

#include "ConnectionSlot.h"
#include "HttpReply.h"

#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

#include <memory>
#include <string_view>

// What the transport hands a connection to when its request asks to switch
// to WebSocket on a path served that way. The transport only reads the
// request and writes its log line; the handler answers the upgrade and
// speaks WebSocket from then on.
class UpgradeHandler {
public:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;

    virtual ~UpgradeHandler() = default;

    // Whether `path` is served over WebSocket (and only so).
    virtual bool serves(std::string_view path) const = 0;
    // The answer to a request for such a path that does not ask for the
    // upgrade; the connection closes after it.
    virtual HttpReply withoutUpgrade() const = 0;
    // Takes the connection over. The slot keeps it counted against the
    // server's connection limit for as long as the handler holds it.
    virtual void upgrade(boost::beast::tcp_stream&& stream, Request request,
                         std::shared_ptr<ConnectionSlot> slot) = 0;
};
