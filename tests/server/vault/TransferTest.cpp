// Moving an account to another device with a transfer code, against the
// real server on SQLite and on PostgreSQL: the code moves the account once,
// the old key is refused afterwards, and codes that are wrong, spent,
// replaced or expired move nothing. The limits answer 429 while everyone
// else is still served, and no code is ever written to the log.

#include "ServerFixture.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

namespace {

// XXXX-XXXX-XXXX in the code's alphabet.
bool looksLikeACode(const std::string& text) {
    const std::string alphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
    if (text.size() != 14) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 4 || i == 9;
        if (dash ? text[i] != '-' : alphabet.find(text[i]) == std::string::npos) {
            return false;
        }
    }
    return true;
}

class TransferTest : public ServerFixture {
protected:
    // A fresh code for the account.
    std::string codeFor(const std::string& id, const std::string& key) {
        const HttpAnswer r = calls().transfer(id, key);
        EXPECT_EQ(r.status, 200) << r.body;
        EXPECT_TRUE(looksLikeACode(r.body)) << r.body;
        issued_.push_back(r.body);
        return r.body;
    }

    // No code this test was given, or tried, is in the server's log.
    void expectNoCodeInTheLog() {
        const std::string log = server_->log();
        for (std::string code : issued_) {
            EXPECT_EQ(log.find(code), std::string::npos) << "the log holds the code " << code;
            code.erase(std::remove(code.begin(), code.end(), '-'), code.end());
            EXPECT_EQ(log.find(code), std::string::npos) << "the log holds the code " << code;
        }
    }

    std::vector<std::string> issued_;
};

const std::string kOldKey = VaultCalls::key("old phone");
const std::string kNewKey = VaultCalls::key("new phone");

TEST_P(TransferTest, ACodeMovesTheAccountOnce) {
    VaultCalls vault = calls();
    const std::string snapshot = VaultCalls::snapshot(14, 900, "Вася 大", 200) + " ";
    ASSERT_EQ(vault.save("OLDPHONE", kOldKey, snapshot, "4321").body, "saved");
    ASSERT_EQ(vault.unlock("OLDPHONE", kOldKey, "CgkIrank10").body, "ok");
    const std::string achievements = vault.achievements("OLDPHONE", kOldKey).body;
    // The new phone has its own Id and key, registered as a fresh install would.
    ASSERT_EQ(vault.registerKey("NEWPHONE", kNewKey).body, "registered");

    const std::string code = codeFor("OLDPHONE", kOldKey);
    std::string typed = code;  // as a player types it: small letters, spaces for dashes
    std::transform(typed.begin(), typed.end(), typed.begin(),
                   [](unsigned char c) { return c == '-' ? ' ' : static_cast<char>(std::tolower(c)); });
    HttpAnswer r = vault.claim(typed, "NEWPHONE", kNewKey);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "moved OLDPHONE");

    // The account is the new phone's now, byte for byte; the old key is refused.
    EXPECT_EQ(vault.fetch("OLDPHONE", kNewKey).body, snapshot);
    EXPECT_EQ(vault.achievements("OLDPHONE", kNewKey).body, achievements);
    EXPECT_EQ(vault.fetch("OLDPHONE", kOldKey).status, 403);
    EXPECT_EQ(vault.save("OLDPHONE", kOldKey, VaultCalls::snapshot(1, 0, "thief")).status, 403);
    EXPECT_EQ(vault.transfer("OLDPHONE", kOldKey).status, 403);
    EXPECT_EQ(vault.fetch("OLDPHONE", kNewKey).body, snapshot);
    ASSERT_EQ(vault.save("OLDPHONE", kNewKey, VaultCalls::snapshot(15, 0, "Вася 大")).body, "saved");

    // The code is spent: a second claim by anyone else is refused. The new
    // phone asking again (its first reply lost on the way) is told the same
    // and moves nothing.
    for (const auto& [device, key] :
         {std::pair{"THIRDPHONE", VaultCalls::key("third")}, {"OLDPHONE", kOldKey}}) {
        r = vault.claim(code, device, key);
        EXPECT_EQ(r.status, 404) << device;
        EXPECT_EQ(r.body, "unknown code");
    }
    r = vault.claim(code, "NEWPHONE", kNewKey);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "moved OLDPHONE");
    EXPECT_EQ(vault.fetch("OLDPHONE", kNewKey).body, VaultCalls::snapshot(15, 0, "Вася 大"));

    // A phone that lost its key claims its own account back with a new one.
    const std::string again = codeFor("OLDPHONE", kNewKey);
    const std::string fresh = VaultCalls::key("reinstalled");
    r = vault.claim(again, "OLDPHONE", fresh);
    EXPECT_EQ(r.body, "moved OLDPHONE");
    EXPECT_EQ(vault.fetch("OLDPHONE", fresh).status, 200);
    EXPECT_EQ(vault.fetch("OLDPHONE", kNewKey).status, 403);
    expectNoCodeInTheLog();
}

TEST_P(TransferTest, CodesThatCannotMoveTheAccountMoveNothing) {
    struct Case {
        const char* what;
        // Makes the code to claim for the account ID (key kOldKey).
        std::function<std::string(const std::string& id)> code;
        std::string device;
        std::string deviceKey;
        int status;
        std::string reply;
    };
    VaultCalls vault = calls();
    ASSERT_EQ(vault.registerKey("OTHERPHONE", VaultCalls::key("other")).body, "registered");
    std::string later;  // the code that replaced another
    const std::vector<Case> cases = {
        {"a code nobody was given", [](const std::string&) { return std::string("2345-6789-ABCD"); },
         "NEWPHONE", kNewKey, 404, "unknown code"},
        {"a code replaced by a later one",
         [&](const std::string& id) {
             const std::string first = codeFor(id, kOldKey);
             later = codeFor(id, kOldKey);
             return first;
         },
         "NEWPHONE", kNewKey, 404, "unknown code"},
        {"an expired code",
         [&](const std::string& id) {
             const std::string code = codeFor(id, kOldKey);
             EXPECT_TRUE(
                 executeSql(db_, "UPDATE transfer_codes SET expires_at = 1 WHERE account_id = '" + id + "'"));
             return code;
         },
         "NEWPHONE", kNewKey, 410, "code expired"},
        {"a claiming Id that is another account, with the wrong key",
         [&](const std::string& id) { return codeFor(id, kOldKey); }, "OTHERPHONE", kNewKey, 403,
         "key mismatch"},
        {"too short", [](const std::string&) { return std::string("2345-6789"); }, "NEWPHONE", kNewKey, 400,
         "malformed code"},
        {"a letter outside the alphabet", [](const std::string&) { return std::string("2345-6789-ABC0"); },
         "NEWPHONE", kNewKey, 400, "malformed code"},
        {"no Key", [](const std::string&) { return std::string("2345-6789-ABCD"); }, "NEWPHONE", "", 400,
         "empty Key"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "CASE" + std::to_string(++n);
        const std::string snapshot = VaultCalls::snapshot(n, 0, "");
        ASSERT_EQ(vault.save(id, kOldKey, snapshot).body, "saved");
        const HttpAnswer r = vault.claim(c.code(id), c.device, c.deviceKey);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.body.find(c.reply), std::string::npos) << r.body;
        EXPECT_EQ(vault.fetch(id, kOldKey).body, snapshot);
        EXPECT_EQ(vault.fetch(id, c.deviceKey.empty() ? kNewKey : c.deviceKey).status, 403);
    }
    // The later of two codes still works.
    EXPECT_EQ(vault.claim(later, "NEWPHONE", kNewKey).body, "moved CASE2");
    const HttpAnswer missing = vault.http().post("/vault/claim.php", {{"Id", "NEWPHONE"}, {"Key", kNewKey}});
    EXPECT_EQ(missing.status, 400);
    EXPECT_EQ(missing.body, "missing field Code");
    EXPECT_EQ(vault.transfer("NOBODY", kOldKey).body, "");
    EXPECT_EQ(vault.transfer("CASE1", kNewKey).status, 403);
    EXPECT_TRUE(server_->logShows("vault: a transfer claim by device NEWPHONE from 127.0.0.1 failed: unknown code"))
        << server_->log();
    expectNoCodeInTheLog();
}

// The client address comes from X-Forwarded-For here, so one test can be
// many players. Each limit stops its own caller only.
TEST_P(TransferTest, LimitsAnswer429AndEveryoneElseIsServed) {
    startServer({"--client-address", "forwarded-for"});
    VaultCalls vault = calls();
    const std::string key = VaultCalls::key("limited");
    ASSERT_EQ(vault.save("LIMITED", key, VaultCalls::snapshot(1, 0, "")).body, "saved");
    ASSERT_EQ(vault.save("PATIENT", key, VaultCalls::snapshot(2, 0, "")).body, "saved");
    // Wrong keys do not use up the account's codes.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(vault.transfer("LIMITED", kNewKey).status, 403);
    }
    for (int i = 0; i < 5; ++i) {
        codeFor("LIMITED", key);
    }
    HttpAnswer r = vault.transfer("LIMITED", key);
    EXPECT_EQ(r.status, 429);
    EXPECT_EQ(r.body, "too many codes");
    const std::string patientCode = codeFor("PATIENT", key);

    struct Caller {
        const char* what;
        std::function<std::string(int)> address;
        std::function<std::string(int)> device;
    };
    const std::vector<Caller> callers = {
        {"one address, many devices", [](int) { return std::string("203.0.113.5"); },
         [](int i) { return "GUESSER" + std::to_string(i); }},
        {"one IPv6 network, many addresses and devices",
         [](int i) { return "2001:db8:0:7::" + std::to_string(i + 1); },
         [](int i) { return "V6GUESSER" + std::to_string(i); }},
        {"one device, many addresses", [](int i) { return "198.51.100." + std::to_string(i + 1); },
         [](int) { return std::string("ROAMER"); }},
    };
    for (const Caller& c : callers) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < 10; ++i) {
            r = vault.claim("2345-6789-ABCD", c.device(i), kNewKey, c.address(i));
            EXPECT_EQ(r.status, 404) << i;
        }
        r = vault.claim("2345-6789-ABCD", c.device(10), kNewKey, c.address(10));
        EXPECT_EQ(r.status, 429);
        EXPECT_EQ(r.body, "too many attempts");
        EXPECT_EQ(vault.http().get("/health").body, "ok");
        EXPECT_EQ(vault.fetch("LIMITED", key).status, 200);
    }
    // Everyone else still claims, even with a code the limited callers might have guessed.
    r = vault.claim(patientCode, "PATIENTPHONE", kNewKey, "192.0.2.44");
    EXPECT_EQ(r.body, "moved PATIENT");
    expectNoCodeInTheLog();
}

INSTANTIATE_TEST_SUITE_P(Stores, TransferTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
