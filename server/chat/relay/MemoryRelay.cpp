#include "MemoryRelay.h"

#include "ChatHub.h"

MemoryRelay::MemoryRelay(ChatHub& hub, std::size_t historySize, std::size_t maxChannels)
    : hub_(hub), historySize_(historySize), maxChannels_(maxChannels) {}

void MemoryRelay::publish(ChatMessage message, Done done) {
    {
        // The history and the live delivery take one order.
        std::lock_guard lock(mutex_);
        auto found = channels_.find(message.channel);
        if (found == channels_.end()) {
            if (channels_.size() >= maxChannels_) {
                channels_.erase(recent_.back());
                recent_.pop_back();
            }
            recent_.push_front(message.channel);
            found = channels_.emplace(message.channel, Channel{{}, recent_.begin()}).first;
        } else {
            recent_.splice(recent_.begin(), recent_, found->second.recent);
        }
        auto& kept = found->second.messages;
        kept.push_back(message);
        while (kept.size() > historySize_) {
            kept.pop_front();
        }
        hub_.deliverChannel(message);
    }
    done(true);
}

void MemoryRelay::sendPrivate(ChatMessage message, Done done) {
    hub_.deliverPrivate(message);
    done(true);
}

void MemoryRelay::findNameless(const std::string& tag, Accounts done) {
    done(hub_.namelessAccounts(tag));
}

void MemoryRelay::history(const std::string& channel, std::size_t count, History done) {
    std::vector<ChatMessage> latest;
    {
        std::lock_guard lock(mutex_);
        const auto found = channels_.find(channel);
        if (found != channels_.end()) {
            const auto& kept = found->second.messages;
            const std::size_t n = std::min(count, kept.size());
            latest.assign(kept.end() - static_cast<std::ptrdiff_t>(n), kept.end());
        }
    }
    done(std::move(latest));
}
