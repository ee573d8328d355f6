/*
 * Keeps channel history in memory and passes messages to the hub on the calling thread, so each
 * callback runs before its method returns. Writing a channel moves it to the front of recent_, and
 * when a limit is passed the back of that list gives way first. mutex_ guards channels_, recent_
 * and bytes_, which must change together: bytes_ is the sum of the channels' own byte counts.
 */
#include "MemoryRelay.h"

#include "ChatHub.h"

MemoryRelay::MemoryRelay(ChatHub& hub, std::size_t historySize, std::size_t maxChannels, std::size_t maxBytes)
    : hub_(hub), historySize_(historySize), maxChannels_(maxChannels), maxBytes_(maxBytes) {}

std::size_t MemoryRelay::cost(const ChatMessage& kept) {
    // The record and its texts, with what the allocator adds to each.
    return sizeof(ChatMessage) + kept.id.size() + kept.sender.size() + kept.text.size() + 48;
}

void MemoryRelay::dropOldest(Channel& channel) {
    const std::size_t c = cost(channel.messages.front());
    channel.bytes -= c;
    bytes_ -= c;
    channel.messages.pop_front();
}

// `name` may refer to the string inside recent_ that is erased here, so the last line works
// through the iterator and not the name.
void MemoryRelay::forget(const std::string& name) {
    const auto found = channels_.find(name);
    if (found == channels_.end()) {
        return;
    }
    bytes_ -= found->second.bytes;
    recent_.erase(found->second.recent);
    channels_.erase(found);
}

void MemoryRelay::publish(ChatMessage message, Done done) {
    {
        // The history and the live delivery take one order.
        std::lock_guard lock(mutex_);
        // Runs with the lock held and before the texts are moved out below. The mutex is not
        // recursive, so the hub must not call back into a method here that locks it.
        hub_.deliverChannel(message);
        auto found = channels_.find(message.channel);
        if (found == channels_.end()) {
            if (channels_.size() >= maxChannels_) {
                forget(recent_.back());
            }
            recent_.push_front(message.channel);
            found = channels_.emplace(message.channel, Channel{{}, recent_.begin(), 0}).first;
        } else {
            recent_.splice(recent_.begin(), recent_, found->second.recent);
        }
        ChatMessage kept;
        kept.id = std::move(message.id);
        kept.sender = std::move(message.sender);
        kept.text = std::move(message.text);
        Channel& channel = found->second;
        const std::size_t c = cost(kept);
        channel.messages.push_back(std::move(kept));
        channel.bytes += c;
        bytes_ += c;
        while (channel.messages.size() > historySize_) {
            dropOldest(channel);
        }
        // Past the total, the channels written to longest ago give up their
        // oldest messages first.
        while (bytes_ > maxBytes_ && !recent_.empty()) {
            const std::string& stalest = recent_.back();
            Channel& oldest = channels_.at(stalest);
            if (oldest.messages.size() <= 1 && &oldest != &channel) {
                forget(stalest);
            } else if (oldest.messages.size() > 1) {
                dropOldest(oldest);
            } else {
                break;  // one message alone: kept
            }
        }
    }
    done(true);
}

std::size_t MemoryRelay::bytes() {
    std::lock_guard lock(mutex_);
    return bytes_;
}

std::size_t MemoryRelay::channels() {
    std::lock_guard lock(mutex_);
    return channels_.size();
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
            // Asking for 10 of 3 kept messages gives all 3; asking for 2 gives the last two.
            const std::size_t n = std::min(count, kept.size());
            latest.assign(kept.end() - static_cast<std::ptrdiff_t>(n), kept.end());
        }
    }
    // publish does not store the channel name in each message, so it is put back here, on the
    // copies and outside the lock.
    for (ChatMessage& m : latest) {
        m.channel = channel;
    }
    done(std::move(latest));
}
