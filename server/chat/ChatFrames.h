#pragma once

#include "ChatMessage.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The JSON frames the chat sends to its clients, and the form in which
// messages travel between servers.
class ChatFrames {
public:
    using Frame = std::shared_ptr<const std::string>;

    // {"op":"connected","name":NAME}: the name the connection speaks under.
    static Frame connected(const std::string& name);
    static Frame refused(const std::string& reason, const std::string& message);
    static Frame subscribed(const std::vector<std::string>& channels, const std::vector<bool>& results);
    static Frame unsubscribed(const std::vector<std::string>& channels);
    // {"op":"messages","channel":C,"senders":[...],"messages":[...]}
    static Frame messages(const std::string& channel, const std::vector<ChatMessage>& list);
    // {"op":"private","sender":S,"message":T,"channel":"S:U"}, U the target's name
    static Frame privateMessage(const ChatMessage& m);

    // A frame a client sent: one JSON object, or nothing.
    static std::optional<nlohmann::json> request(std::string_view text);

    static std::string encode(const ChatMessage& m);
    static std::optional<ChatMessage> decode(const std::string& text);
};
