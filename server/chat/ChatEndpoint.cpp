/*
 * Hands the stream, slot and request to a new ChatConnection and keeps no pointer to it, so the
 * connection must hold itself alive once started.
 */
#include "ChatEndpoint.h"

#include "ChatConnection.h"
#include "VaultProtocol.h"

bool ChatEndpoint::serves(std::string_view path) const {
    return path == protocol::path::kChat;
}

HttpReply ChatEndpoint::withoutUpgrade() const {
    return HttpReply{426, protocol::reply::kChatNeedsUpgrade, {}};
}

void ChatEndpoint::upgrade(boost::beast::tcp_stream&& stream, Request request,
                           std::shared_ptr<ConnectionSlot> slot) {
    std::make_shared<ChatConnection>(std::move(stream), context_, std::move(slot))->start(std::move(request));
}
