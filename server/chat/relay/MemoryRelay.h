#pragma once

#include "ChatRelay.h"

#include <deque>
#include <list>
#include <mutex>
#include <unordered_map>

class ChatHub;

// The chat of one server: messages go straight to its own connections, and
// each channel's latest messages are kept in memory. Channels nobody has
// written to for the longest time are forgotten when there are too many.
class MemoryRelay : public ChatRelay {
public:
    MemoryRelay(ChatHub& hub, std::size_t historySize, std::size_t maxChannels = 10000);

    std::string describe() const override { return "memory"; }
    void publish(ChatMessage message, Done done) override;
    void sendPrivate(ChatMessage message, Done done) override;
    void findNameless(const std::string& tag, Accounts done) override;
    void history(const std::string& channel, std::size_t count, History done) override;

private:
    struct Channel {
        std::deque<ChatMessage> messages;
        std::list<std::string>::iterator recent;
    };

    ChatHub& hub_;
    std::size_t historySize_;
    std::size_t maxChannels_;
    std::mutex mutex_;
    std::unordered_map<std::string, Channel> channels_;
    std::list<std::string> recent_;  // most recently written first
};
