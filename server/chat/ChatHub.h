#pragma once

#include "ChatFrames.h"
#include "ChatLimits.h"
#include "ChatMessage.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class ChatRelay;
class ChatConnection;

// The chat connections of this server: who is connected as which user for
// which account, and who listens to which channel. The relay hands it every
// message meant for this server's connections.
class ChatHub {
public:
    using Limits = ChatLimits;

    ChatHub() : ChatHub(Limits{}) {}
    explicit ChatHub(Limits limits);

    const Limits& limits() const { return limits_; }
    void setRelay(ChatRelay* relay) { relay_ = relay; }
    ChatRelay& relay() { return *relay_; }
    // An Id no other message of any server carries.
    std::string nextMessageId();

    // Registers a connection as `user` of `account`; false when the account
    // already has its share of connections.
    bool join(const std::shared_ptr<ChatConnection>& connection, const std::string& account,
              const std::string& user);
    void leave(ChatConnection* connection);
    void subscribe(ChatConnection* connection, const std::string& channel);
    void unsubscribe(ChatConnection* connection, const std::string& channel);

    // From the relay: a message for the subscribers of its channel.
    void deliverChannel(const ChatMessage& message);
    // From the relay: a private message for the connections of its target.
    void deliverPrivate(const ChatMessage& message);

    std::size_t connections();

private:
    struct Member {
        std::weak_ptr<ChatConnection> connection;
        std::string account;
        std::string user;
        std::set<std::string> channels;
    };

    using Index = std::unordered_map<std::string, std::unordered_set<ChatConnection*>>;
    static void removeFrom(Index& index, const std::string& key, ChatConnection* connection);
    // The connections listed under `key` that are still there (the lock held).
    std::vector<std::shared_ptr<ChatConnection>> liveUnder(const Index& index, const std::string& key) const;

    Limits limits_;
    ChatRelay* relay_ = nullptr;
    std::string instance_;
    std::atomic<std::uint64_t> counter_{0};
    std::mutex mutex_;
    std::unordered_map<ChatConnection*, Member> members_;
    Index channels_;
    Index users_;
    std::unordered_map<std::string, std::size_t> accounts_;
};
