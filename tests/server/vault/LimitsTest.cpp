// What one client may take of the store: the largest snapshot, the accounts
// an address may register in an hour, and what one account may keep. Each is
// refused with its status and message, nothing of it is stored, and the other
// players are served meanwhile. On both stores.

#include "RawConnection.h"
#include "ServerFixture.h"

#include <chrono>

namespace {

using namespace std::chrono_literals;

std::string padded(std::size_t bytes) {
    const std::string frame = "{\"rank\":4,\"exp\":9,\"pad\":\"\"}";
    return "{\"rank\":4,\"exp\":9,\"pad\":\"" + std::string(bytes - frame.size(), 'x') + "\"}";
}

// A request from another client address than the test's own.
std::string fromElsewhere(unsigned short port, const std::string& path, const Fields& fields) {
    const std::string body = HttpProbe::form(fields);
    RawConnection conn(port, "127.0.0.2");
    conn.send(
        "POST " + path +
        " HTTP/1.1\r\nHost: a\r\nConnection: close\r\nContent-Type: application/x-www-form-urlencoded\r\n"
        "Content-Length: " +
        std::to_string(body.size()) + "\r\n\r\n" + body);
    const std::string reply = conn.receive(10s);
    const std::size_t at = reply.find("\r\n\r\n");
    return at == std::string::npos ? reply : reply.substr(0, reply.find(' ', 9)) + " " + reply.substr(at + 4);
}

class LimitsTest : public ServerFixture {};

TEST_P(LimitsTest, ASnapshotPastTheLargestIsRefusedAndTheLastOneKept) {
    startServer({"--max-snapshot", "64K"});
    VaultCalls vault = calls();
    const std::string key = VaultCalls::key("BIG");
    ASSERT_EQ(vault.save("BIG", key, padded(64 * 1024)).body, "saved");
    const HttpAnswer tooLarge = vault.save("BIG", key, padded(64 * 1024 + 1));
    EXPECT_EQ(tooLarge.status, 413);
    EXPECT_EQ(tooLarge.body, "snapshot too large (at most 65536 bytes)");
    EXPECT_EQ(vault.fetch("BIG", key).body, padded(64 * 1024));
    // A delete is never too large; another player saves meanwhile.
    EXPECT_EQ(vault.save("OTHER", VaultCalls::key("OTHER"), padded(1000)).body, "saved");
    EXPECT_EQ(vault.remove("BIG", key).body, "deleted");
}

TEST_P(LimitsTest, AnAddressRegistersItsShareOfAccountsAnHour) {
    startServer({"--registrations-per-hour", "3"});
    VaultCalls vault = calls();
    // Each way of registering counts: a register, a save, an unlock.
    EXPECT_EQ(vault.registerKey("FIRST", VaultCalls::key("FIRST")).body, "registered");
    EXPECT_EQ(vault.save("SECOND", VaultCalls::key("SECOND"), padded(100)).body, "saved");
    EXPECT_EQ(vault.unlock("THIRD", VaultCalls::key("THIRD"), "first_case").body, "ok");
    struct Refused {
        const char* what;
        HttpAnswer answer;
    };
    const Refused refused[] = {
        {"a register", vault.registerKey("FOURTH", VaultCalls::key("FOURTH"))},
        {"a save", vault.save("FIFTH", VaultCalls::key("FIFTH"), padded(100))},
        {"an unlock", vault.unlock("SIXTH", VaultCalls::key("SIXTH"), "first_case")},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.answer.status, 429);
        EXPECT_EQ(r.answer.body, "too many new accounts from this address");
    }
    EXPECT_EQ(vault.fetch("FIFTH", VaultCalls::key("FIFTH")).body, "") << "a refused save registered its Id";
    // The accounts it has keep working, and using them takes nothing.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(vault.registerKey("FIRST", VaultCalls::key("FIRST")).body, "registered");
        EXPECT_EQ(vault.save("SECOND", VaultCalls::key("SECOND"), padded(200 + i)).body, "saved");
        EXPECT_EQ(vault.unlock("THIRD", VaultCalls::key("THIRD"), "rank_" + std::to_string(i)).body, "ok");
    }
    EXPECT_EQ(vault.fetch("SECOND", VaultCalls::key("SECOND")).body, padded(204));
    // A key mismatch on a known Id is no registration either.
    EXPECT_EQ(vault.save("SECOND", VaultCalls::key("intruder"), padded(100)).status, 403);
    // Another address registers meanwhile.
    EXPECT_EQ(fromElsewhere(port(), "/vault/regcase2.php",
                            {{"Id", "NEIGHBOUR"}, {"Key", VaultCalls::key("NEIGHBOUR")}, {"SaveFile", ""}}),
              "HTTP/1.1 200 registered");
}

TEST_P(LimitsTest, AnAccountKeepsNoMoreThanItMay) {
    startServer({"--max-account-bytes", "20000"});
    VaultCalls vault = calls();
    const std::string key = VaultCalls::key("HOARDER");
    // The snapshot, LastSeen and Coins ("0") come to 19,901 bytes; one more
    // achievement of 60 bytes fits, a second does not.
    ASSERT_EQ(vault.save("HOARDER", key, padded(19900)).body, "saved");
    const std::string first(60, 'a');
    const std::string second(60, 'b');
    EXPECT_EQ(vault.unlock("HOARDER", key, first).body, "ok");
    const HttpAnswer full = vault.unlock("HOARDER", key, second);
    EXPECT_EQ(full.status, 507);
    EXPECT_EQ(full.body, "account storage full (at most 20000 bytes)");
    EXPECT_EQ(vault.achievements("HOARDER", key).body.find(second), std::string::npos);
    // A save counts the achievements the account keeps.
    const HttpAnswer larger = vault.save("HOARDER", key, padded(19950));
    EXPECT_EQ(larger.status, 507);
    EXPECT_EQ(larger.body, "account storage full (at most 20000 bytes)");
    // A snapshot past the limit by itself, for an account yet unknown, is not
    // stored and registers nothing.
    EXPECT_EQ(vault.save("NEWCOMER", VaultCalls::key("NEWCOMER"), padded(25000)).status, 507);
    EXPECT_EQ(vault.registerKey("NEWCOMER", VaultCalls::key("NEWCOMER")).body, "registered");
    EXPECT_EQ(vault.fetch("HOARDER", key).body, padded(19900));
    // Within the limit again, it saves; the other players never noticed.
    EXPECT_EQ(vault.save("HOARDER", key, padded(19000)).body, "saved");
    EXPECT_EQ(vault.save("MODEST", VaultCalls::key("MODEST"), padded(19900)).body, "saved");
    EXPECT_EQ(vault.unlock("MODEST", VaultCalls::key("MODEST"), first).body, "ok");
}

INSTANTIATE_TEST_SUITE_P(Stores, LimitsTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
