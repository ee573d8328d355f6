#include "VaultServer.h"

#include "ChatEndpoint.h"
#include "ChatHub.h"
#include "HttpServer.h"
#include "MemoryRelay.h"
#include "Metrics.h"
#include "PlayerTag.h"
#include "RedisRelay.h"
#include "RequestLog.h"
#include "ServerLog.h"
#include "ServerShutdown.h"
#include "Store.h"
#include "Vault.h"
#include "VaultRoutes.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>

#include <boost/asio/executor_work_guard.hpp>

#include <memory>
#include <thread>
#include <vector>

namespace asio = boost::asio;

namespace {

// Once a minute, a line with what the minute brought (when it brought anything).
class MinuteSummary {
public:
    MinuteSummary(asio::io_context& io, ServerContext& context, ChatHub& hub)
        : timer_(io), context_(context), hub_(hub) {}

    void start() {
        timer_.expires_after(std::chrono::minutes(1));
        timer_.async_wait([this](boost::system::error_code ec) {
            if (!ec) {
                write();
                start();
            }
        });
    }

private:
    void write() {
        const Metrics& m = Metrics::get();
        const std::uint64_t requests = m.requests();
        const std::uint64_t errors = m.errors();
        const std::uint64_t unlogged = RequestLog::unlogged();
        if (requests != requests_) {
            std::string line = "vault-server: the last minute: " + std::to_string(requests - requests_) +
                               " requests, " + std::to_string(errors - errors_) + " failed";
            if (unlogged != unlogged_) {
                line += " (" + std::to_string(unlogged - unlogged_) + " of them not logged one by one)";
            }
            line += "; " + std::to_string(context_.connections.load()) + " connections open, " +
                    std::to_string(hub_.connections()) + " of them chats";
            ServerLog::line(line);
        }
        requests_ = requests;
        errors_ = errors;
        unlogged_ = unlogged;
    }

    asio::steady_timer timer_;
    ServerContext& context_;
    ChatHub& hub_;
    std::uint64_t requests_ = 0;
    std::uint64_t errors_ = 0;
    std::uint64_t unlogged_ = 0;
};

}  // namespace

VaultServer::VaultServer(const ServerOptions& options, BackendData data, std::unique_ptr<Store> store)
    : options_(options), data_(std::move(data)), store_(std::move(store)) {}

VaultServer::~VaultServer() = default;

int VaultServer::run() {
    const unsigned threads = options_.threadCount();
    std::string host;
    unsigned short port = 0;
    std::string error;
    ServerOptions::splitListen(options_.listen, host, port, error);
    boost::system::error_code ec;
    const auto address = asio::ip::make_address(host == "localhost" ? "127.0.0.1" : host, ec);
    if (ec) {
        ServerLog::line("vault-server: --listen needs an IP address, not " + host);
        return 2;
    }

    // What the connections use is made before the io_context and so outlives
    // it: when the io_context goes, the connections still waiting in it go
    // too, and they leave the hub and give back their slots on the way.
    Vault vault(std::move(store_), options_.readConnections, options_.storeDeadline);
    ChatLimits chatLimits;
    chatLimits.historyBytes = options_.chatHistoryBytes;
    chatLimits.historyChannels = options_.chatChannels;
    ChatHub hub(chatLimits);
    VaultRoutes routes(
        vault, data_,
        VaultRoutes::Limits{options_.maxSnapshot, options_.registrationsPerHour, options_.maxAccountBytes});
    Metrics::get().setRoutes(VaultRoutes::paths());
    RequestLog::configure(options_.logSample);
    routes.setTestClock(options_.testClock);
    // A rename or a move shows at once on this server's chat; other servers
    // see a rename at the account's next connect.
    routes.setEvents({[&hub](const std::string& account, const std::string& name) {
                          hub.rename(account, name.empty() ? PlayerTag::name(account) : name,
                                     name.empty() ? PlayerTag::of(account) : "");
                      },
                      [&hub](const std::string& account) { hub.expel(account); }});
    const std::chrono::seconds timeout(options_.timeoutSeconds);
    ChatEndpoint chat(ChatContext{hub, vault, timeout});
    ServerContext context{routes, &chat};
    context.timeout = timeout;
    context.maxConnections = options_.maxConnections;
    context.forwardedFor = options_.forwardedFor;
    context.minRate = options_.minRate;
    context.connectionsPerAddress = options_.connectionsPerAddress;
    context.bodies = std::make_unique<BodyBudget>(options_.bodyMemory);

    // One io_context per network thread, each run by its thread alone: a
    // connection lives on one of them from its accept to its end, so the
    // threads never contend for one scheduler. The first also runs the
    // listening socket, the signals, the relay and the timers.
    std::vector<std::unique_ptr<asio::io_context>> ios;
    for (unsigned i = 0; i < threads; ++i) {
        ios.push_back(std::make_unique<asio::io_context>(1));
    }
    asio::io_context& io = *ios.front();
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> busy;
    for (auto& each : ios) {
        busy.push_back(asio::make_work_guard(*each));
    }
    // On PostgreSQL the first network threads look the accounts their
    // fetches ask for up themselves, each on a connection of its own; they
    // go before the io_contexts, after the threads have stopped.
    std::vector<std::unique_ptr<AccountFetcher>> fetchers;
    for (unsigned i = 0; i < threads && i < options_.fetchConnections; ++i) {
        if (auto made = vault.fetchOn(*ios[i])) {
            fetchers.push_back(std::move(made));
        } else {
            break;
        }
    }
    // What is bound to the io_context is made after it and goes before it.
    std::unique_ptr<ChatRelay> relay;
    if (options_.redis.empty()) {
        auto memory = std::make_unique<MemoryRelay>(hub, hub.limits().history, hub.limits().historyChannels,
                                                    hub.limits().historyBytes);
        MemoryRelay* kept = memory.get();
        Metrics::get().gauge("vault_chat_history_bytes", "Bytes of chat history kept in memory.",
                             [kept] { return static_cast<double>(kept->bytes()); });
        relay = std::move(memory);
    } else {
        std::string redisHost;
        std::string redisPort;
        if (!RedisRelay::parseUrl(options_.redis, redisHost, redisPort, error)) {
            ServerLog::line("vault-server: " + error);
            return 2;
        }
        relay = std::make_unique<RedisRelay>(hub, io.get_executor(), redisHost, redisPort,
                                             hub.limits().history, hub.limits().historyChannels);
    }
    hub.setRelay(relay.get());
    Metrics::get().gauge("vault_connections_open", "Open connections, HTTP and chat.",
                         [&context] { return static_cast<double>(context.connections.load()); });
    Metrics::get().gauge("vault_chat_connections", "Open chat connections.",
                         [&hub] { return static_cast<double>(hub.connections()); });
    Metrics::get().gauge("vault_body_bytes_held", "Bytes of request bodies held (--body-memory).",
                         [&context] { return static_cast<double>(context.bodies->used()); });
    if (!options_.redis.empty()) {
        // Readiness covers the Redis the chat goes through.
        routes.setRelayPing([&relay](std::function<void(bool)> done) { relay->ping(std::move(done)); });
    }

    std::unique_ptr<HttpServer> server;
    try {
        std::vector<asio::io_context*> workers;
        for (auto& each : ios) {
            workers.push_back(each.get());
        }
        server = std::make_unique<HttpServer>(io, workers, context, asio::ip::tcp::endpoint(address, port));
    } catch (const boost::system::system_error& e) {
        ServerLog::line("vault-server: cannot listen on " + options_.listen + ": " + e.code().message());
        relay->stop();
        return 1;
    }
    const auto at = server->endpoint();
    const std::string shown =
        at.address().is_v6() ? "[" + at.address().to_string() + "]" : at.address().to_string();
    ServerLog::line("vault-server: listening on " + shown + ":" + std::to_string(at.port()) +
                    " (store: " + Store::describe(options_.db) + ", chat: " + relay->describe() + ", build " +
                    data_.build + ")");
    ServerLog::flush();  // whoever waits for the server looks for this line
    server->start();
    MinuteSummary summary(io, context, hub);
    summary.start();

    // SIGTERM or SIGINT: requests in flight are answered and chats told to go away before the end.
    ServerShutdown shutdown(io, context, std::chrono::seconds(options_.shutdownSeconds));
    shutdown.listen([&] { server->stop(); }, [&] { relay->stop(); });

    std::vector<std::thread> pool;
    for (unsigned i = 1; i < threads; ++i) {
        pool.emplace_back([&each = *ios[i]] { each.run(); });
    }
    io.run();  // until the stop has seen the last connection end
    for (auto& each : ios) {
        each->stop();
    }
    for (auto& t : pool) {
        t.join();
    }
    Vault::forgetFetcher();  // this thread ran the first io_context
    // The relay goes before the connections still held by the io_context,
    // which leave the hub as they go.
    hub.setRelay(nullptr);
    Metrics::get().clearGauges();
    // Writes still queued (their connections went before the reply) are
    // made durable before the process ends.
    vault.stop();
    ServerLog::line("vault-server: stopped");
    return 0;
}
