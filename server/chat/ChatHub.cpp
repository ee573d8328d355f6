#include "ChatHub.h"

#include "ChatConnection.h"

#include <cstdio>
#include <random>

ChatHub::ChatHub(Limits limits) : limits_(limits) {
    std::random_device random;
    char text[24];
    std::snprintf(text, sizeof text, "%08x%08x", random(), random());
    instance_ = text;
}

std::string ChatHub::nextMessageId() {
    return instance_ + "-" + std::to_string(++counter_);
}

bool ChatHub::join(const std::shared_ptr<ChatConnection>& connection, const std::string& account,
                   const std::string& user) {
    std::lock_guard lock(mutex_);
    std::size_t& count = accounts_[account];
    if (count >= limits_.perAccount) {
        return false;
    }
    ++count;
    members_[connection.get()] = Member{connection, account, user, {}};
    users_[user].insert(connection.get());
    return true;
}

void ChatHub::removeFrom(Index& index, const std::string& key, ChatConnection* connection) {
    auto found = index.find(key);
    if (found != index.end()) {
        found->second.erase(connection);
        if (found->second.empty()) {
            index.erase(found);
        }
    }
}

std::vector<std::shared_ptr<ChatConnection>> ChatHub::liveUnder(const Index& index,
                                                                const std::string& key) const {
    std::vector<std::shared_ptr<ChatConnection>> live;
    const auto found = index.find(key);
    if (found == index.end()) {
        return live;
    }
    for (ChatConnection* s : found->second) {
        const auto m = members_.find(s);
        if (m != members_.end()) {
            if (auto connection = m->second.connection.lock()) {
                live.push_back(std::move(connection));
            }
        }
    }
    return live;
}

void ChatHub::leave(ChatConnection* connection) {
    std::lock_guard lock(mutex_);
    const auto found = members_.find(connection);
    if (found == members_.end()) {
        return;
    }
    const Member& m = found->second;
    for (const std::string& channel : m.channels) {
        removeFrom(channels_, channel, connection);
    }
    removeFrom(users_, m.user, connection);
    auto a = accounts_.find(m.account);
    if (a != accounts_.end() && --a->second == 0) {
        accounts_.erase(a);
    }
    members_.erase(found);
}

void ChatHub::subscribe(ChatConnection* connection, const std::string& channel) {
    std::lock_guard lock(mutex_);
    const auto found = members_.find(connection);
    if (found != members_.end()) {
        found->second.channels.insert(channel);
        channels_[channel].insert(connection);
    }
}

void ChatHub::unsubscribe(ChatConnection* connection, const std::string& channel) {
    std::lock_guard lock(mutex_);
    const auto found = members_.find(connection);
    if (found != members_.end()) {
        found->second.channels.erase(channel);
        removeFrom(channels_, channel, connection);
    }
}

void ChatHub::deliverChannel(const ChatMessage& message) {
    const ChatFrames::Frame frame = ChatFrames::messages(message.channel, {message});
    // Handed over under the lock, so every connection sees one order.
    std::lock_guard lock(mutex_);
    for (const auto& connection : liveUnder(channels_, message.channel)) {
        connection->deliverLive(message.channel, message.id, frame);
    }
}

void ChatHub::deliverPrivate(const ChatMessage& message) {
    const ChatFrames::Frame frame = ChatFrames::privateMessage(message);
    std::lock_guard lock(mutex_);
    for (const auto& connection : liveUnder(users_, message.target)) {
        // The sending connection gets its copy directly.
        if (connection->tag() != message.origin) {
            connection->deliver(frame);
        }
    }
}

std::size_t ChatHub::connections() {
    std::lock_guard lock(mutex_);
    return members_.size();
}
