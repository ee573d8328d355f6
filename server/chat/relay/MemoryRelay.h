#pragma once

#include "ChatRelay.h"

#include <deque>
#include <list>
#include <mutex>
#include <unordered_map>

class ChatHub;

// The chat of one server: messages go straight to its own connections, and
// each channel's latest messages are kept in memory (only what the history
// shows of them: Id, sender, text). Channels nobody has written to for the
// longest time lose their oldest messages first when the history holds more
// than `maxBytes`, and are forgotten when there are more than `maxChannels`.
class MemoryRelay : public ChatRelay {
public:
    MemoryRelay(ChatHub& hub, std::size_t historySize, std::size_t maxChannels = 1000,
                std::size_t maxBytes = std::size_t{32} << 20);

    std::string describe() const override { return "memory"; }
    void publish(ChatMessage message, Done done) override;
    void sendPrivate(ChatMessage message, Done done) override;
    void findNameless(const std::string& tag, Accounts done) override;
    void history(const std::string& channel, std::size_t count, History done) override;
    // What the history holds now.
    std::size_t bytes();
    std::size_t channels();
    // What one kept message counts for.
    static std::size_t cost(const ChatMessage& kept);

private:
    struct Channel {
        std::deque<ChatMessage> messages;
        std::list<std::string>::iterator recent;
        std::size_t bytes = 0;
    };
    // Drops the oldest message of `channel` (the lock held).
    void dropOldest(Channel& channel);
    void forget(const std::string& name);

    ChatHub& hub_;
    std::size_t historySize_;
    std::size_t maxChannels_;
    std::size_t maxBytes_;
    std::size_t bytes_ = 0;
    std::mutex mutex_;
    std::unordered_map<std::string, Channel> channels_;
    std::list<std::string> recent_;  // most recently written first
};
