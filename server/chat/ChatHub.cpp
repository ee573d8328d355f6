/*
 * Keeps the joined connections in one table, with indexes by account and by channel and a count of
 * nameless connections per tag, all guarded by one mutex. A connection joins first, may then
 * subscribe, and leave takes it out of every index. Delivery looks up an index, turns its raw
 * pointers into owning ones through the table and hands the connections one shared frame. Calls
 * that tell the relay about nameless accounts run after the mutex is released.
 */
#include "ChatHub.h"

#include "ChatConnection.h"
#include "ChatRelay.h"

#include <cstdio>
#include <random>

ChatHub::ChatHub(Limits limits) : limits_(limits) {
    std::random_device random;
    char text[24];
    // Two values of eight hex digits give 16 characters plus the terminator, which fits in 24.
    std::snprintf(text, sizeof text, "%08x%08x", random(), random());
    instance_ = text;
}

std::string ChatHub::nextMessageId() {
    return instance_ + "-" + std::to_string(++counter_);
}

bool ChatHub::countNameless(const std::string& tag, const std::string& account) {
    return tag.empty() ? false : ++nameless_[tag][account] == 1;
}

bool ChatHub::uncountNameless(const std::string& tag, const std::string& account) {
    const auto byTag = nameless_.find(tag);
    if (tag.empty() || byTag == nameless_.end()) {
        return false;
    }
    const auto found = byTag->second.find(account);
    // The decrement happens inside the test: 2 becomes 1 and returns false, while 1 becomes 0 and
    // goes on to removal, so no zero count stays in the map.
    if (found == byTag->second.end() || --found->second > 0) {
        return false;
    }
    byTag->second.erase(found);
    if (byTag->second.empty()) {
        nameless_.erase(byTag);
    }
    return true;
}

bool ChatHub::join(const std::shared_ptr<ChatConnection>& connection, const std::string& account,
                   const std::string& name, const std::string& tag) {
    std::lock_guard lock(mutex_);
    // Looking up with [] creates the entry, so a refusal under a limit of 0 has to erase the empty
    // set again.
    auto& mine = accounts_[account];
    if (mine.size() >= limits_.perAccount) {
        if (mine.empty()) {
            accounts_.erase(account);
        }
        return false;
    }
    mine.insert(connection.get());
    members_[connection.get()] = Member{connection, account, name, tag, {}};
    countNameless(tag, account);
    return true;
}

void ChatHub::removeFrom(Index& index, const std::string& key, ChatConnection* connection) {
    auto found = index.find(key);
    if (found != index.end()) {
        found->second.erase(connection);
        // Emptied sets are dropped, or the index would keep an entry for each channel or account
        // ever seen.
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
    // The stored pointer serves just as a lookup key; lock() skips a connection already being
    // destroyed and keeps the others alive for the caller.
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
    std::string tag;
    std::string account;
    {
        std::lock_guard lock(mutex_);
        // A second leave, or one from a connection that never joined, finds nothing and ends here.
        const auto found = members_.find(connection);
        if (found == members_.end()) {
            return;
        }
        const Member& m = found->second;
        for (const std::string& channel : m.channels) {
            removeFrom(channels_, channel, connection);
        }
        removeFrom(accounts_, m.account, connection);
        if (uncountNameless(m.tag, m.account)) {
            tag = m.tag;
            account = m.account;
        }
        // Erased last because m refers into this entry; tag and account were copied out for the
        // relay call below.
        members_.erase(found);
    }
    if (!tag.empty() && relay_ != nullptr) {
        relay_->withdraw(tag, account);
    }
}

void ChatHub::subscribe(ChatConnection* connection, const std::string& channel) {
    std::lock_guard lock(mutex_);
    const auto found = members_.find(connection);
    if (found != members_.end()) {
        // Both sides are recorded because leave walks the member's own set to clear the channel
        // index.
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

void ChatHub::rename(const std::string& account, const std::string& name, const std::string& tag) {
    std::vector<std::shared_ptr<ChatConnection>> renamed;
    std::string gone;  // a tag the account no longer shows here
    bool came = false;
    {
        std::lock_guard lock(mutex_);
        // Raised under the same lock as the lookup, even if the account has no connection here:
        // one that joined earlier is found below, one that joins later can see the changed count.
        ++renames_;
        renamed = liveUnder(accounts_, account);
        for (const auto& connection : renamed) {
            Member& m = members_[connection.get()];
            if (m.tag != tag) {
                if (uncountNameless(m.tag, account)) {
                    gone = m.tag;
                }
                // Counting stands first on purpose: with came on the left, a true value would skip
                // the count for the account's remaining connections.
                came = countNameless(tag, account) || came;
            }
            m.name = name;
            m.tag = tag;
        }
    }
    for (const auto& connection : renamed) {
        connection->rename(name);
    }
    if (relay_ != nullptr) {
        if (!gone.empty()) {
            relay_->withdraw(gone, account);
        }
        if (came) {
            relay_->announce(tag, account, [](bool) {});
        }
    }
}

void ChatHub::expel(const std::string& account) {
    std::vector<std::shared_ptr<ChatConnection>> expelled;
    {
        std::lock_guard lock(mutex_);
        // Collected under the lock but closed after it: leave takes the same non-recursive mutex,
        // so a connection leaving from within expel would otherwise deadlock.
        expelled = liveUnder(accounts_, account);
    }
    for (const auto& connection : expelled) {
        connection->expel();
    }
}

std::vector<std::string> ChatHub::namelessAccounts(const std::string& tag) {
    std::lock_guard lock(mutex_);
    std::vector<std::string> list;
    const auto found = nameless_.find(tag);
    if (found != nameless_.end()) {
        for (const auto& [account, count] : found->second) {
            list.push_back(account);
        }
    }
    return list;
}

std::vector<std::pair<std::string, std::string>> ChatHub::namelessHere() {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<std::string, std::string>> list;
    for (const auto& [tag, accounts] : nameless_) {
        for (const auto& [account, count] : accounts) {
            list.emplace_back(tag, account);
        }
    }
    return list;
}

void ChatHub::deliverChannel(const ChatMessage& message) {
    // Serialised once, before locking, and shared by the listeners.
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
    // The origin test matters when an account writes to itself: of its two connections, the
    // sending one is skipped and the other gets the frame.
    for (const auto& connection : liveUnder(accounts_, message.target)) {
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
