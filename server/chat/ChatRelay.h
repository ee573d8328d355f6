#pragma once

#include "ChatMessage.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Carries chat messages to every server's connections and keeps the
// channels' history: in memory for one server, through Redis for several.
// Callbacks may run on any thread, and may run before the call returns.
class ChatRelay {
public:
    using Done = std::function<void(bool delivered)>;
    using History = std::function<void(std::vector<ChatMessage>)>;

    virtual ~ChatRelay() = default;
    virtual std::string describe() const = 0;
    // A channel message, kept in the channel's history.
    virtual void publish(ChatMessage message, Done done) = 0;
    // A private message to every connection of its target.
    virtual void sendPrivate(ChatMessage message, Done done) = 0;
    // The `count` latest messages of a channel, oldest first.
    virtual void history(const std::string& channel, std::size_t count, History done) = 0;
    virtual void stop() {}
};
