#include "VaultServer.h"

#include "ChatEndpoint.h"
#include "ChatHub.h"
#include "HttpServer.h"
#include "MemoryRelay.h"
#include "PlayerTag.h"
#include "RedisRelay.h"
#include "ServerLog.h"
#include "ServerShutdown.h"
#include "Store.h"
#include "Vault.h"
#include "VaultRoutes.h"

#include <boost/asio/io_context.hpp>

#include <thread>
#include <vector>

namespace asio = boost::asio;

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
    ChatHub hub;
    VaultRoutes routes(vault, data_);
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

    asio::io_context io(static_cast<int>(threads));
    // What is bound to the io_context is made after it and goes before it.
    std::unique_ptr<ChatRelay> relay;
    if (options_.redis.empty()) {
        relay = std::make_unique<MemoryRelay>(hub, hub.limits().history);
    } else {
        std::string redisHost;
        std::string redisPort;
        if (!RedisRelay::parseUrl(options_.redis, redisHost, redisPort, error)) {
            ServerLog::line("vault-server: " + error);
            return 2;
        }
        relay =
            std::make_unique<RedisRelay>(hub, io.get_executor(), redisHost, redisPort, hub.limits().history);
    }
    hub.setRelay(relay.get());
    if (!options_.redis.empty()) {
        // Readiness covers the Redis the chat goes through.
        routes.setRelayPing([&relay](std::function<void(bool)> done) { relay->ping(std::move(done)); });
    }

    std::unique_ptr<HttpServer> server;
    try {
        server = std::make_unique<HttpServer>(io, context, asio::ip::tcp::endpoint(address, port));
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

    // SIGTERM or SIGINT: requests in flight are answered and chats told to go away before the end.
    ServerShutdown shutdown(io, context, std::chrono::seconds(options_.shutdownSeconds));
    shutdown.listen([&] { server->stop(); }, [&] { relay->stop(); });

    std::vector<std::thread> pool;
    for (unsigned i = 1; i < threads; ++i) {
        pool.emplace_back([&io] { io.run(); });
    }
    io.run();
    for (auto& t : pool) {
        t.join();
    }
    // The relay goes before the connections still held by the io_context,
    // which leave the hub as they go.
    hub.setRelay(nullptr);
    // Writes still queued (their connections went before the reply) are
    // made durable before the process ends.
    vault.stop();
    ServerLog::line("vault-server: stopped");
    return 0;
}
