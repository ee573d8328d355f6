// The scale-out the repository describes, run for real: PostgreSQL, Redis,
// two vault-servers and nginx with packaging/nginx/vault-balancer.conf (its
// upstream lines and listen address pointed at this test's ports). One
// server is killed (SIGKILL) during a stream of saves and while chats are
// open through the balancer: every save acknowledged before or after is
// there, the balancer sends everything to the other server, and the chats
// that lost their server connect again through the balancer and reach the
// others.

#include "ChatProbe.h"
#include "FreePort.h"
#include "PostgresCluster.h"
#include "RedisProcess.h"
#include "ServerFixture.h"

#include <nlohmann/json.hpp>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <cctype>
#include <string_view>
#include <sstream>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

std::string nginxBinary() {
    for (const char* p : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"}) {
        if (access(p, X_OK) == 0) {
            return p;
        }
    }
    return "";
}

// The repository's configuration with its upstream servers and its listen
// address replaced, inside a main file that keeps nginx's files in `dir`.
std::string balancerConfig(const std::string& dir, unsigned short listen,
                           const std::vector<unsigned short>& servers) {
    std::ifstream in(VAULT_BALANCER_CONFIG);
    std::stringstream text;
    text << in.rdbuf();
    std::istringstream site(text.str());
    EXPECT_FALSE(text.str().empty()) << "cannot read " << VAULT_BALANCER_CONFIG;
    std::string out;
    std::size_t upstreams = 0;
    bool listened = false;
    for (std::string line; std::getline(site, line);) {
        const std::size_t indent = line.find_first_not_of(' ');
        const std::string_view rest =
            indent == std::string::npos ? "" : std::string_view(line).substr(indent);
        if (rest.rfind("server ", 0) == 0 && rest.size() > 7 &&
            std::isdigit(static_cast<unsigned char>(rest[7]))) {
            // "server 10.0.0.11:8480 max_fails=3 fail_timeout=10s;": the address goes, the rest stays.
            const std::size_t end = rest.find(' ', 7);
            const std::string address = upstreams < servers.size()
                                            ? "127.0.0.1:" + std::to_string(servers[upstreams])
                                            : "127.0.0.1:1";  // more example lines than servers here
            line = line.substr(0, indent) + "server " + address +
                   (upstreams < servers.size() ? "" : " down") + std::string(rest.substr(end));
            ++upstreams;
        } else if (rest == "listen 80;") {
            line = line.substr(0, indent) + "listen 127.0.0.1:" + std::to_string(listen) + ";";
            listened = true;
        }
        out += line + "\n";
    }
    EXPECT_GE(upstreams, servers.size());
    EXPECT_TRUE(listened);
    std::ofstream(dir + "/vault.conf") << out;
    std::string main =
        "worker_processes 1;\npid " + dir + "/nginx.pid;\nerror_log " + dir + "/error.log info;\n";
    if (geteuid() == 0) {
        main += "user root;\n";  // the workers write their temporary files into this test's folder
    }
    main += "events { worker_connections 1024; }\nhttp {\n  access_log " + dir +
            "/access.log;\n  client_body_temp_path " + dir + "/body;\n  proxy_temp_path " + dir +
            "/proxy;\n  fastcgi_temp_path " + dir + "/fastcgi;\n  uwsgi_temp_path " + dir +
            "/uwsgi;\n  scgi_temp_path " + dir + "/scgi;\n  include " + dir + "/vault.conf;\n}\n";
    std::ofstream(dir + "/nginx.conf") << main;
    return dir + "/nginx.conf";
}

bool answers(unsigned short port) {
    return HttpProbe(port, std::chrono::seconds(2)).get("/health/live").status == 200;
}

TEST(ScaleOutTest, KillingOneServerBehindTheBalancerLosesNoAcknowledgedSaveAndTheChatComesBack) {
    if (nginxBinary().empty()) {
        GTEST_SKIP() << "nginx is not installed (scripts/install-deps.sh installs it)";
    }
    if (RedisProcess::binary().empty()) {
        GTEST_SKIP() << "redis-server is not installed";
    }
    TempDir dir;
    const std::string db = freshDatabase(Backend::Postgres, dir);
    if (db.empty()) {
        return;
    }
    RedisProcess redis(dir.file("redis.log"));
    std::string why;
    ASSERT_TRUE(redis.start(&why)) << why;
    std::vector<std::unique_ptr<ServerProcess>> servers;
    std::vector<unsigned short> ports;
    for (int i = 0; i < 2; ++i) {
        servers.push_back(std::make_unique<ServerProcess>(
            ServerProcess::Options{db, "", redis.url(), {"--client-address", "forwarded-for"}},
            dir.file("server" + std::to_string(i) + ".log")));
        ASSERT_TRUE(servers.back()->start(&why)) << why;
        ports.push_back(servers.back()->port());
    }
    const unsigned short port = freeLoopbackPort();
    const std::string config = balancerConfig(dir.path(), port, ports);
    ChildProcess nginx;
    ASSERT_TRUE(nginx.spawn({nginxBinary(), "-p", dir.path(), "-c", config, "-g", "daemon off;"},
                            dir.file("nginx.out")));
    struct StopNginx {
        ChildProcess& nginx;
        ~StopNginx() { nginx.stop(SIGQUIT, 5); }
    } stopNginx{nginx};
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (!answers(port) && nginx.running() && Clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(answers(port)) << ChildProcess::readFile(dir.file("nginx.out"))
                               << ChildProcess::readFile(dir.file("error.log"));

    // Four chats through the balancer, spread over both servers, all on "general".
    constexpr int kChats = 4;
    VaultCalls vault(port);
    std::vector<std::unique_ptr<ChatProbe>> chats;
    const auto chatId = [](int c) { return "CHAT" + std::to_string(c); };
    const auto join = [&](int c) {
        auto probe = std::make_unique<ChatProbe>(port);
        EXPECT_TRUE(probe->open());
        EXPECT_TRUE(probe->connect("player" + std::to_string(c), chatId(c), VaultCalls::key(chatId(c))));
        EXPECT_TRUE(probe->subscribe("general"));
        return probe;
    };
    for (int c = 0; c < kChats; ++c) {
        ASSERT_EQ(vault.registerKey(chatId(c), VaultCalls::key(chatId(c))).status, 200);
    }
    for (int c = 0; c < kChats; ++c) {
        chats.push_back(join(c));
    }
    chats[0]->publish("general", "before");
    for (int c = 0; c < kChats; ++c) {
        EXPECT_TRUE(chats[c]->nextWith("before")) << "chat " << c << " did not hear a message across servers";
    }

    // The save stream: each player's saves one after the other, exp counting them.
    constexpr int kPlayers = 8;
    std::vector<int> acknowledged(kPlayers, 0);
    std::atomic<int> total{0};
    std::atomic<int> refused{0};
    std::atomic<bool> stopping{false};
    std::mutex mutex;
    std::map<int, int> refusals;  // by status
    std::vector<std::thread> players;
    for (int p = 0; p < kPlayers; ++p) {
        players.emplace_back([&, p] {
            VaultCalls mine(port);
            const std::string id = "SCALE" + std::to_string(p);
            for (int n = 1; !stopping; ++n) {
                const HttpAnswer r = mine.save(id, VaultCalls::key(id), VaultCalls::snapshot(1, n, id, 10));
                if (r.status == 200 && r.body == "saved") {
                    acknowledged[p] = n;
                    ++total;
                } else {
                    // Not acknowledged: the game sends its save again, as the next one here does.
                    ++refused;
                    std::lock_guard lock(mutex);
                    ++refusals[r.status];
                }
            }
        });
    }
    const auto waitFor = [](const std::function<bool()>& done, std::chrono::seconds limit) {
        const auto end = Clock::now() + limit;
        while (!done() && Clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    };
    EXPECT_TRUE(waitFor([&] { return total >= 300; }, std::chrono::seconds(60)));
    servers[0]->kill();
    const int atKill = total;
    EXPECT_TRUE(waitFor([&] { return total >= atKill + 300; }, std::chrono::seconds(60)))
        << "the saves did not go on through the other server";
    stopping = true;
    for (auto& t : players) {
        t.join();
    }
    // Only a save that reached the killed server fails (nginx answers it 502): the one each player had in
    // flight, and at most one more sent on a kept-alive connection nginx had not yet seen closed. Saves
    // the killed server refused to take went on to the other one.
    EXPECT_LE(refused.load(), 2 * kPlayers);
    for (const auto& [status, count] : refusals) {
        EXPECT_EQ(status, 502) << count << " saves answered " << status;
    }

    for (int p = 0; p < kPlayers; ++p) {
        SCOPED_TRACE("player " + std::to_string(p));
        const std::string id = "SCALE" + std::to_string(p);
        const HttpAnswer r = vault.fetch(id, VaultCalls::key(id));
        ASSERT_EQ(r.status, 200);
        const auto stored = nlohmann::json::parse(r.body, nullptr, false);
        ASSERT_TRUE(stored.is_object()) << r.body.substr(0, 80);
        // The last acknowledged save, or one in flight after it (its reply lost with the server).
        EXPECT_GE(stored["exp"].get<int>(), acknowledged[p]);
    }

    // The chats of the killed server were closed; they come back through the balancer.
    int lost = 0;
    for (int c = 0; c < kChats; ++c) {
        if (chats[c]->closeCode(std::chrono::milliseconds(200)) != -1) {
            ++lost;
            chats[c] = join(c);
        }
    }
    EXPECT_GE(lost, 1) << "no chat was on the killed server";
    EXPECT_LT(lost, kChats) << "every chat was on the killed server";
    for (int from = 0; from < kChats; ++from) {
        const std::string text = "after " + std::to_string(from);
        chats[from]->publish("general", text);
        for (int c = 0; c < kChats; ++c) {
            EXPECT_TRUE(chats[c]->nextWith(text)) << "chat " << c << " did not hear chat " << from;
        }
    }
    std::cout << "[          ] " << atKill << " saves before the kill, " << total - atKill << " after, "
              << refused << " not acknowledged; " << lost << " of " << kChats << " chats reconnected\n";
}

}  // namespace
