/*
 * Spreads chat through Redis over two connections: commands_ sends and gets replies, listener_
 * only subscribes, since a subscribed connection cannot take ordinary commands. A published
 * message is not handed to the hub directly; it comes back through listener_ and onPush, on the
 * sending server as on the others. Presence entries are scored with the time of their last
 * renewal, in milliseconds of the writing server's clock, so the servers' clocks must agree to
 * well within kPresentFor.
 */
#include "RedisRelay.h"

#include "ChatFrames.h"
#include "ChatHub.h"
#include "RedisConnection.h"

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>

#include <set>

namespace {

std::string nowMillis() {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count());
}

std::string millisAgo(std::chrono::seconds ago) {
    return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::system_clock::now().time_since_epoch() - ago)
                              .count());
}

}  // namespace

RedisRelay::RedisRelay(ChatHub& hub, boost::asio::any_io_executor executor, const std::string& host,
                       const std::string& port, std::size_t historySize)
    : hub_(hub),
      host_(host),
      port_(port),
      historySize_(historySize),
      commands_(std::make_shared<RedisConnection>(executor, host, port, false)),
      listener_(std::make_shared<RedisConnection>(executor, host, port, true)),
      renewal_(boost::asio::make_strand(executor)) {
    // After Redis comes back, it learns at once who is here.
    commands_->start([this] { boost::asio::post(renewal_.get_executor(), [this] { renew(); }); });
    listener_->start(
        [l = std::weak_ptr<RedisConnection>(listener_)] {
            if (auto listener = l.lock()) {
                listener->command(
                    {"PSUBSCRIBE", std::string(kChannelTopic) + "*", std::string(kUserTopic) + "*"}, {});
            }
        },
        [this](const RespValue& v) { onPush(v); });
}

RedisRelay::~RedisRelay() {
    stop();
}

bool RedisRelay::parseUrl(const std::string& url, std::string& host, std::string& port, std::string& error) {
    const std::string scheme = "redis://";
    if (url.rfind(scheme, 0) != 0) {
        error = "the Redis address must look like redis://HOST:PORT";
        return false;
    }
    std::string rest = url.substr(scheme.size());
    while (!rest.empty() && rest.back() == '/') {
        rest.pop_back();
    }
    // Slashes at the end are already gone, so one found here starts a path such as "/0". The
    // message does not repeat the address, which may hold a password.
    if (rest.find('@') != std::string::npos || rest.find('/') != std::string::npos) {
        error = "the Redis address takes no user, password or database: redis://HOST:PORT";
        return false;
    }
    port = "6379";
    if (!rest.empty() && rest.front() == '[') {
        const std::size_t close = rest.find(']');
        if (close == std::string::npos) {
            error = "bad IPv6 address in " + url;
            return false;
        }
        host = rest.substr(1, close - 1);
        if (close + 1 < rest.size()) {
            if (rest[close + 1] != ':') {
                error = "bad Redis address " + url;
                return false;
            }
            port = rest.substr(close + 2);
        }
    } else {
        const std::size_t colon = rest.rfind(':');
        host = rest.substr(0, colon);
        if (colon != std::string::npos) {
            port = rest.substr(colon + 1);
        }
    }
    if (host.empty() || port.empty() || port.find_first_not_of("0123456789") != std::string::npos) {
        error = "bad Redis address " + url;
        return false;
    }
    return true;
}

void RedisRelay::stop() {
    boost::asio::post(renewal_.get_executor(), [this] { renewal_.cancel(); });
    commands_->stop();
    listener_->stop();
}

// findNameless splits at the first colon, so the instance name must not contain one; the account
// may.
std::string RedisRelay::member(const std::string& account) const {
    return hub_.instance() + ":" + account;
}

void RedisRelay::renew() {
    std::vector<std::vector<std::string>> commands;
    // Several accounts may share a tag; the set has each key trimmed and given its expiry once.
    std::set<std::string> keys;
    for (const auto& [tag, account] : hub_.namelessHere()) {
        const std::string key = kNamelessKey + tag;
        commands.push_back({"ZADD", key, nowMillis(), member(account)});
        keys.insert(key);
    }
    for (const std::string& key : keys) {
        // The "(" leaves out the bound itself: an entry exactly 90 seconds old stays, in line with
        // the inclusive bound in findNameless. With a renewal every 30 seconds, an entry outlasts
        // two missed ones. The key expires after 180 seconds, which clears a tag that no server
        // renews any more.
        commands.push_back({"ZREMRANGEBYSCORE", key, "-inf", "(" + millisAgo(kPresentFor)});
        commands.push_back({"EXPIRE", key, std::to_string(2 * kPresentFor.count())});
    }
    if (!commands.empty()) {
        commands_->pipeline(std::move(commands), {});
    }
    // Setting the expiry cancels a wait still pending, so a renewal after a reconnect replaces the
    // running cycle and does not start a second one.
    renewal_.expires_after(kRenewEvery);
    renewal_.async_wait([this](boost::system::error_code ec) {
        if (!ec) {
            renew();
        }
    });
}

// done gets the reply to EXPIRE. Redis runs the commands in order, so by then the entry is in the
// set and findNameless on another server can see it.
void RedisRelay::announce(const std::string& tag, const std::string& account, Done done) {
    const std::string key = kNamelessKey + tag;
    commands_->pipeline({{"ZADD", key, nowMillis(), member(account)},
                         {"EXPIRE", key, std::to_string(2 * kPresentFor.count())}},
                        [done = std::move(done)](std::optional<RespValue> r) { done(r && !r->isError()); });
}

// The reply is ignored: if the removal is lost, the entry ages out once renew no longer lists the
// account.
void RedisRelay::withdraw(const std::string& tag, const std::string& account) {
    commands_->command({"ZREM", kNamelessKey + tag, member(account)}, {});
}

void RedisRelay::findNameless(const std::string& tag, Accounts done) {
    commands_->command({"ZRANGEBYSCORE", kNamelessKey + tag, millisAgo(kPresentFor), "+inf"},
                       [done = std::move(done)](std::optional<RespValue> r) {
                           // Nothing means that the lookup failed; an unknown tag gives an empty
                           // array and so an empty list.
                           if (!r || r->type != RespValue::Type::Array) {
                               done(std::nullopt);
                               return;
                           }
                           std::set<std::string> accounts;
                           for (const RespValue& item : r->items) {
                               // SERVER:ACCOUNT; an account on two servers is one account.
                               const std::size_t colon = item.text.find(':');
                               if (colon != std::string::npos) {
                                   // "a:7" and "b:7" both give account 7, which the set holds
                                   // once.
                                   accounts.insert(item.text.substr(colon + 1));
                               }
                           }
                           done(std::vector<std::string>(accounts.begin(), accounts.end()));
                       });
}

// The reply to EXEC has one item for each command between MULTI and EXEC, so the 4 must change
// when a command is added or removed there. With a history of 100, LTRIM keeps the items from -100
// to -1, the newest. Each message restarts the 30 days, so only a channel that stays quiet that
// long loses its history.
void RedisRelay::publish(ChatMessage message, Done done) {
    const std::string payload = ChatFrames::encode(message);
    const std::string key = kHistoryKey + message.channel;
    commands_->pipeline({{"MULTI"},
                         {"RPUSH", key, payload},
                         {"LTRIM", key, "-" + std::to_string(historySize_), "-1"},
                         {"EXPIRE", key, std::to_string(kHistoryDays * 24 * 3600)},
                         {"PUBLISH", kChannelTopic + message.channel, payload},
                         {"EXEC"}},
                        [done = std::move(done)](std::optional<RespValue> r) {
                            done(r && r->type == RespValue::Type::Array && r->items.size() == 4);
                        });
}

// True means that Redis took the message, not that somebody received it: PUBLISH answers with the
// number of receivers, and zero counts as success here.
void RedisRelay::sendPrivate(ChatMessage message, Done done) {
    commands_->command({"PUBLISH", kUserTopic + message.target, ChatFrames::encode(message)},
                       [done = std::move(done)](std::optional<RespValue> r) { done(r && !r->isError()); });
}

void RedisRelay::history(const std::string& channel, std::size_t count, History done) {
    // A range from -count to -1 cannot ask for zero messages, so that case is answered without
    // Redis.
    if (count == 0) {
        done({});
        return;
    }
    commands_->command({"LRANGE", kHistoryKey + channel, "-" + std::to_string(count), "-1"},
                       [done = std::move(done)](std::optional<RespValue> r) {
                           std::vector<ChatMessage> list;
                           // A failed lookup looks like an empty history to the caller, and items
                           // that do not decode are skipped, so fewer than count may come back.
                           // RPUSH appends, so the list is already oldest first.
                           if (r && r->type == RespValue::Type::Array) {
                               for (const RespValue& item : r->items) {
                                   if (auto m = ChatFrames::decode(item.text)) {
                                       list.push_back(std::move(*m));
                                   }
                               }
                           }
                           done(std::move(list));
                       });
}

// Asks over commands_ only, so the answer says nothing about the listener. While that connection
// is down, done hears false without a wait.
void RedisRelay::ping(Done done) {
    commands_->command({"PING"}, [done = std::move(done)](std::optional<RespValue> r) {
        done(r && r->type == RespValue::Type::Simple && r->text == "PONG");
    });
}

void RedisRelay::onPush(const RespValue& v) {
    // ["pmessage", pattern, topic, payload]
    if (v.type != RespValue::Type::Array || v.items.size() != 4 || v.items[0].text != "pmessage") {
        return;
    }
    const std::string& topic = v.items[2].text;
    std::optional<ChatMessage> m = ChatFrames::decode(v.items[3].text);
    if (!m) {
        return;
    }
    // The topic only picks the kind of delivery; the hub gets the channel or target from the
    // decoded message.
    if (topic.rfind(kChannelTopic, 0) == 0) {
        hub_.deliverChannel(*m);
    } else if (topic.rfind(kUserTopic, 0) == 0) {
        hub_.deliverPrivate(*m);
    }
}
