#pragma once

#include "ChatRelay.h"
#include "RespValue.h"

#include <boost/asio/any_io_executor.hpp>

#include <memory>
#include <string>

class ChatHub;
class RedisConnection;

// The chat shared by several servers through one Redis: a message is added
// to its channel's capped history list and published in one MULTI/EXEC, so
// the history and the live order agree; private messages go out on the
// target user's own Redis channel. Every server listens to all of them and
// hands what it hears to its hub.
class RedisRelay : public ChatRelay {
public:
    static constexpr const char* kHistoryKey = "casesim:chat:history:";
    static constexpr const char* kChannelTopic = "casesim:chat:channel:";
    static constexpr const char* kUserTopic = "casesim:chat:user:";
    static constexpr int kHistoryDays = 30;

    // redis://HOST[:PORT]; false with a reason for anything else.
    static bool parseUrl(const std::string& url, std::string& host, std::string& port, std::string& error);

    RedisRelay(ChatHub& hub, boost::asio::any_io_executor executor, const std::string& host,
               const std::string& port, std::size_t historySize);
    ~RedisRelay() override;

    std::string describe() const override { return "redis " + host_ + ":" + port_; }
    void publish(ChatMessage message, Done done) override;
    void sendPrivate(ChatMessage message, Done done) override;
    void history(const std::string& channel, std::size_t count, History done) override;
    void stop() override;

private:
    void onPush(const RespValue& value);

    ChatHub& hub_;
    std::string host_;
    std::string port_;
    std::size_t historySize_;
    std::shared_ptr<RedisConnection> commands_;
    std::shared_ptr<RedisConnection> listener_;
};
