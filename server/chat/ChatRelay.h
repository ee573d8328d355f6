#pragma once

#include "ChatMessage.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Carries chat messages to every server's connections and keeps the
// channels' history: in memory for one server, through Redis for several.
// Callbacks may run on any thread, and may run before the call returns.
class ChatRelay {
public:
    using Done = std::function<void(bool delivered)>;
    using History = std::function<void(std::vector<ChatMessage>)>;
    // Account Ids, or nothing when they cannot be looked up.
    using Accounts = std::function<void(std::optional<std::vector<std::string>>)>;

    virtual ~ChatRelay() = default;
    virtual std::string describe() const = 0;
    // A channel message, kept in the channel's history.
    virtual void publish(ChatMessage message, Done done) = 0;
    // A private message to every connection of its target account.
    virtual void sendPrivate(ChatMessage message, Done done) = 0;
    // The nameless accounts connected with `tag`, on any server.
    virtual void findNameless(const std::string& tag, Accounts done) = 0;
    // A nameless account with `tag` is connected to this server (done once
    // other servers can find it), or is no longer.
    virtual void announce(const std::string& /*tag*/, const std::string& /*account*/, Done done) {
        done(true);
    }
    virtual void withdraw(const std::string& /*tag*/, const std::string& /*account*/) {}
    // The `count` latest messages of a channel, oldest first.
    virtual void history(const std::string& channel, std::size_t count, History done) = 0;
    // Whether the relay can carry messages now (a Redis that answers); for
    // the readiness check. done may come late, or, with the relay stopped, never.
    virtual void ping(Done done) { done(true); }
    virtual void stop() {}
};
