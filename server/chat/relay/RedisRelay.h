#pragma once

#include "ChatRelay.h"
#include "RespValue.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/steady_timer.hpp>

#include <chrono>
#include <memory>
#include <string>

class ChatHub;
class RedisConnection;

// The chat shared by several servers through one Redis: a message is added
// to its channel's capped history list and published in one MULTI/EXEC, so
// the history and the live order agree; private messages go out on the
// target account's own Redis channel. Every server listens to all of them
// and hands what it hears to its hub. Which nameless accounts are connected
// with a tag is kept in one sorted set per tag, each server's entries
// renewed while they are there, so a server that died drops out by itself.
class RedisRelay : public ChatRelay {
public:
    static constexpr const char* kHistoryKey = "casesim:chat:history:";
    static constexpr const char* kChannelTopic = "casesim:chat:channel:";
    static constexpr const char* kUserTopic = "casesim:chat:user:";
    static constexpr const char* kNamelessKey = "casesim:chat:nameless:";
    static constexpr int kHistoryDays = 30;
    static constexpr std::chrono::seconds kRenewEvery{30};
    static constexpr std::chrono::seconds kPresentFor{90};  // an entry not renewed since is gone

    // redis://HOST[:PORT]; false with a reason for anything else.
    static bool parseUrl(const std::string& url, std::string& host, std::string& port, std::string& error);

    RedisRelay(ChatHub& hub, boost::asio::any_io_executor executor, const std::string& host,
               const std::string& port, std::size_t historySize);
    ~RedisRelay() override;

    std::string describe() const override { return "redis " + host_ + ":" + port_; }
    void publish(ChatMessage message, Done done) override;
    void sendPrivate(ChatMessage message, Done done) override;
    void findNameless(const std::string& tag, Accounts done) override;
    void announce(const std::string& tag, const std::string& account, Done done) override;
    void withdraw(const std::string& tag, const std::string& account) override;
    void history(const std::string& channel, std::size_t count, History done) override;
    void ping(Done done) override;
    void stop() override;

private:
    void onPush(const RespValue& value);
    // Renews this server's entries of its nameless accounts, now and then again.
    void renew();
    std::string member(const std::string& account) const;

    ChatHub& hub_;
    std::string host_;
    std::string port_;
    std::size_t historySize_;
    std::shared_ptr<RedisConnection> commands_;
    std::shared_ptr<RedisConnection> listener_;
    boost::asio::steady_timer renewal_;
};
