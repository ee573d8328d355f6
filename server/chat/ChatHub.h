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
#include <utility>
#include <vector>

class ChatRelay;
class ChatConnection;

// The chat connections of this server: which account each one belongs to
// and under which name it speaks, and who listens to which channel. The
// relay hands it every message meant for this server's connections.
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
    // Names this server among all servers sharing the chat.
    const std::string& instance() const { return instance_; }

    // Registers a connection of `account` speaking as `name`; `tag` is the
    // account's tag while it holds no name, else "". False when the account
    // already has its share of connections.
    bool join(const std::shared_ptr<ChatConnection>& connection, const std::string& account,
              const std::string& name, const std::string& tag);
    void leave(ChatConnection* connection);
    void subscribe(ChatConnection* connection, const std::string& channel);
    void unsubscribe(ChatConnection* connection, const std::string& channel);

    // The account's connections here speak as `name` from now on (`tag` as
    // for join).
    void rename(const std::string& account, const std::string& name, const std::string& tag);
    // Counts the renames: a connection that read its account's name before
    // joining reads it again when this changed meanwhile.
    std::uint64_t renames() const { return renames_; }
    // Closes the account's connections here: it has moved to another device.
    void expel(const std::string& account);

    // The nameless accounts connected here with `tag`.
    std::vector<std::string> namelessAccounts(const std::string& tag);
    // Every nameless account connected here, with its tag.
    std::vector<std::pair<std::string, std::string>> namelessHere();

    // From the relay: a message for the subscribers of its channel.
    void deliverChannel(const ChatMessage& message);
    // From the relay: a private message for the connections of its target account.
    void deliverPrivate(const ChatMessage& message);

    std::size_t connections();

private:
    struct Member {
        std::weak_ptr<ChatConnection> connection;
        std::string account;
        std::string name;
        std::string tag;  // while the account holds no name
        std::set<std::string> channels;
    };

    using Index = std::unordered_map<std::string, std::unordered_set<ChatConnection*>>;
    static void removeFrom(Index& index, const std::string& key, ChatConnection* connection);
    // The connections listed under `key` that are still there (the lock held).
    std::vector<std::shared_ptr<ChatConnection>> liveUnder(const Index& index, const std::string& key) const;
    // Counts a connection of a nameless account under its tag; true when it
    // is the account's first here (the lock held).
    bool countNameless(const std::string& tag, const std::string& account);
    // Takes one away; true when it was the account's last here.
    bool uncountNameless(const std::string& tag, const std::string& account);

    Limits limits_;
    ChatRelay* relay_ = nullptr;
    std::string instance_;
    std::atomic<std::uint64_t> counter_{0};
    std::atomic<std::uint64_t> renames_{0};
    std::mutex mutex_;
    std::unordered_map<ChatConnection*, Member> members_;
    Index channels_;
    Index accounts_;
    // tag -> nameless account -> its connections here
    std::unordered_map<std::string, std::unordered_map<std::string, std::size_t>> nameless_;
};
