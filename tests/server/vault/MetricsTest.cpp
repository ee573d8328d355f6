// /metrics against the real server: what it counts after some traffic, in the
// Prometheus text format; and the request log, which writes a line for every
// failed request however few of the others it samples.

#include "RawConnection.h"
#include "ServerFixture.h"

#include <chrono>
#include <map>
#include <memory>
// GCC 12 warns of a member "maybe used uninitialized" deep inside <regex> when the sanitizer build
// optimises it (a known false alarm of that header); the warning stays on for this file's own code.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <sstream>
#include <thread>

namespace {

using namespace std::chrono_literals;

// The samples of a text exposition, by their name and labels as written.
std::map<std::string, double> samples(const std::string& text, std::string& wrong) {
    static const std::regex kSample(
        R"(^([a-z_]+(\{[a-z_]+="[^"\\]*"(,[a-z_]+="[^"\\]*")*\})?) (-?[0-9.]+(e[+-]?[0-9]+)?|\+Inf)$)");
    static const std::regex kComment(R"(^# (HELP|TYPE) [a-z_]+ .+$)");
    std::map<std::string, double> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, kSample)) {
            out[m[1]] = std::stod(m[4]);  // +Inf only in labels: no sample is infinite
        } else if (!std::regex_match(line, kComment)) {
            wrong += line + "\n";
        }
    }
    return out;
}

TEST(MetricsTest, CountsRequestsRefusalsWritesAndConnections) {
    TempDir dir;
    ServerProcess server({dir.file("vault.sqlite"),
                          "",
                          "",
                          {"--connections-per-address", "3", "--max-snapshot", "1K", "--log-sample", "0"}},
                         dir.file("server.log"));
    std::string why;
    ASSERT_TRUE(server.start(&why)) << why;
    VaultCalls vault(server.port());
    const std::string key = VaultCalls::key("COUNTED");
    const std::string first = "{\"rank\":1}";
    const std::string second = "{\"rank\":2,\"exp\":40}";
    ASSERT_EQ(vault.save("COUNTED", key, first).body, "saved");
    ASSERT_EQ(vault.save("COUNTED", key, second).body, "saved");
    ASSERT_EQ(vault.unlock("COUNTED", key, "first_case").body, "ok");
    ASSERT_EQ(vault.fetch("COUNTED", key).body, second);
    ASSERT_EQ(vault.save("COUNTED", key, std::string(2000, 'x')).status, 413);
    ASSERT_EQ(vault.http().get("/nowhere/" + std::string(50, 'q')).status, 404);
    ASSERT_EQ(vault.http().get("/vault/getdata3.php").status, 405);
    // Three connections held open, a fourth refused.
    std::vector<std::unique_ptr<RawConnection>> held;
    // (The probe's connections before them close on their own time: until the
    // server has seen them go, they count.)
    for (int attempt = 0; held.size() < 3 && attempt < 100; ++attempt) {
        auto conn = std::make_unique<RawConnection>(server.port());
        conn->send("GET /health HTTP/1.1\r\nHost: a\r\n\r\n");
        if (conn->receiveUntil("\r\n\r\nok", 5s).find("\r\n\r\nok") != std::string::npos) {
            held.push_back(std::move(conn));
        } else {
            std::this_thread::sleep_for(50ms);
        }
    }
    ASSERT_EQ(held.size(), 3u);
    RawConnection refused(server.port());
    ASSERT_EQ(refused.receive(5s).rfind("HTTP/1.1 429", 0), 0u);
    held.pop_back();  // room for the request that reads the counters

    HttpAnswer answer;
    for (int attempt = 0; attempt < 50 && answer.status != 200; ++attempt) {
        answer = vault.http().get("/metrics");
        if (answer.status != 200) {
            std::this_thread::sleep_for(100ms);  // the closed connection not seen yet
        }
    }
    ASSERT_EQ(answer.status, 200) << answer.body;
    std::string wrong;
    const std::map<std::string, double> s = samples(answer.body, wrong);
    EXPECT_EQ(wrong, "") << "lines outside the text format";
    const auto at = [&](const std::string& name) {
        const auto found = s.find(name);
        EXPECT_NE(found, s.end()) << name << " missing from\n" << answer.body;
        return found == s.end() ? -1.0 : found->second;
    };
    EXPECT_EQ(at(R"(vault_http_requests_total{route="/vault/getdata3.php",status="200"})"), 2);
    EXPECT_EQ(at(R"(vault_http_requests_total{route="/vault/getdata3.php",status="413"})"), 1);
    EXPECT_EQ(at(R"(vault_http_requests_total{route="/vault/getdata3.php",status="405"})"), 1);
    EXPECT_EQ(at(R"(vault_http_requests_total{route="/vault/lognew2.php",status="200"})"), 1);
    EXPECT_EQ(at(R"(vault_http_requests_total{route="other",status="404"})"), 1);
    EXPECT_EQ(answer.body.find("qqqq"), std::string::npos) << "an unknown path became a label";
    EXPECT_GE(at(R"(vault_http_requests_total{route="/health",status="200"})"), 3);
    EXPECT_EQ(at(R"(vault_http_request_duration_seconds_count{route="/vault/getdata3.php"})"), 4);
    EXPECT_EQ(at(R"(vault_http_request_duration_seconds_bucket{route="/vault/getdata3.php",le="+Inf"})"), 4);
    EXPECT_GT(at(R"(vault_http_request_duration_seconds_sum{route="/vault/getdata3.php"})"), 0);
    EXPECT_EQ(at(R"(vault_refusals_total{limit="snapshot"})"), 1);
    EXPECT_GE(at(R"(vault_refusals_total{limit="connections_per_address"})"), 1);
    EXPECT_EQ(at(R"(vault_refusals_total{limit="registrations"})"), 0);
    // Two saves and an unlock, and the small write of each health check.
    EXPECT_EQ(at("vault_store_writes_total"),
              3 + at(R"(vault_http_requests_total{route="/health",status="200"})"));
    EXPECT_EQ(at(R"(vault_store_writes_per_commit_bucket{le="+Inf"})"), at("vault_store_commits_total"));
    EXPECT_EQ(at("vault_store_snapshot_bytes_total"), static_cast<double>(first.size() + second.size()));
    EXPECT_GE(at("vault_connections_open"), 3);
    EXPECT_EQ(at("vault_chat_connections"), 0);
    EXPECT_GT(at("process_resident_memory_bytes"), 1e6);

    // Not one successful request got a line; every failed one did.
    server.stop();
    const std::string log = server.log();
    EXPECT_EQ(log.find("/vault/getdata3.php 200"), std::string::npos) << log;
    EXPECT_NE(log.find("POST /vault/getdata3.php 413"), std::string::npos) << log;
    EXPECT_NE(log.find("GET /vault/getdata3.php 405"), std::string::npos) << log;
    EXPECT_NE(log.find(" 404 "), std::string::npos) << log;
}

}  // namespace
