#pragma once

#include "ChatContext.h"
#include "UpgradeHandler.h"

// The chat's way in from the transport: a WebSocket upgrade on "/chat"
// becomes a ChatConnection; a plain request for "/chat" is answered 426.
class ChatEndpoint : public UpgradeHandler {
public:
    explicit ChatEndpoint(ChatContext context) : context_(context) {}

    bool serves(std::string_view path) const override;
    HttpReply withoutUpgrade() const override;
    void upgrade(boost::beast::tcp_stream&& stream, Request request,
                 std::shared_ptr<ConnectionSlot> slot) override;

private:
    ChatContext context_;  // the connections hold on to it: the endpoint outlives them
};
