// The opening history, a record of its own beside the snapshot, and the test clock of the time
// endpoint, against the real server on SQLite and on PostgreSQL.

#include "ChildProcess.h"
#include "ServerFixture.h"

#include <fstream>

namespace {

// Posts to the history endpoints and reads back what the server kept, so every claim about a
// stored record rests on a second request and not on the reply to the write. Two static helpers
// carry that traffic through the HTTP probe inside VaultCalls, while snapshots go through the
// ordinary save and fetch calls, which lets a test mix the two and see that neither disturbs the
// other. The last test leaves records aside and steers the time endpoint through a file that it
// rewrites between requests. Each test builds its own accounts, and the first write under an Id
// decides which key owns it.
class HistoryTest : public ServerFixture {
protected:
    static HttpAnswer saveHistory(VaultCalls& vault, const std::string& id, const std::string& key,
                                  const std::string& record) {
        return vault.http().post("/vault/savehistory.php", {{"Id", id}, {"Key", key}, {"History", record}});
    }
    static HttpAnswer history(VaultCalls& vault, const std::string& id, const std::string& key) {
        return vault.http().post("/vault/history.php", {{"Id", id}, {"Key", key}});
    }
};

const std::string kHistoryOwner = VaultCalls::key("alice");
const std::string kHistoryThief = VaultCalls::key("mallory");

TEST_P(HistoryTest, TheRecordIsKeyedKeptAsSentAndLeavesTheSnapshotAlone) {
    VaultCalls vault = calls();
    // Nothing stored, nor an account, yet.
    HttpAnswer r = history(vault, "PLAYER", kHistoryOwner);
    // An Id the server has never seen answers 200 with an empty body, the same as an account
    // without a history, so neither case is an error to the caller.
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "");

    const std::string snapshot = VaultCalls::snapshot(3, 120, "Ann", 2);
    // This save also ties PLAYER to the owner's key, which the 403 answers further down depend on.
    ASSERT_EQ(vault.save("PLAYER", kHistoryOwner, snapshot).body, "saved");
    EXPECT_EQ(history(vault, "PLAYER", kHistoryOwner).body, "") << "a save brings no history";

    // The &, + and % have meanings of their own in a form body, and the Cyrillic and Chinese
    // letters take several bytes each, so an equal reply shows that encoding and storage changed
    // nothing.
    const std::string first =
        R"({"v":1,"events":3,"openings":[{"case":6,"pic":"Вася & 玩家 + %"}],"stats":{}})";
    r = saveHistory(vault, "PLAYER", kHistoryOwner, first);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "saved");
    EXPECT_EQ(history(vault, "PLAYER", kHistoryOwner).body, first);
    EXPECT_EQ(vault.fetch("PLAYER", kHistoryOwner).body, snapshot) << "the snapshot is untouched";

    // Another key neither reads nor writes it.
    r = history(vault, "PLAYER", kHistoryThief);
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.body, "key mismatch");
    // The record is well formed, which leaves the key as the only ground for refusal.
    r = saveHistory(vault, "PLAYER", kHistoryThief, R"({"v":1,"stats":{}})");
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(history(vault, "PLAYER", kHistoryOwner).body, first);

    // The later record replaces the earlier; a snapshot saved after it changes nothing of it.
    const std::string second = R"({"v":1,"events":4,"openings":[],"stats":{"openings":1}})";
    ASSERT_EQ(saveHistory(vault, "PLAYER", kHistoryOwner, second).body, "saved");
    ASSERT_EQ(vault.save("PLAYER", kHistoryOwner, VaultCalls::snapshot(4, 0, "Ann")).body, "saved");
    EXPECT_EQ(history(vault, "PLAYER", kHistoryOwner).body, second);

    // A record may come before any save: it registers the Id with the key, as a save does.
    ASSERT_EQ(saveHistory(vault, "FRESH", kHistoryOwner, second).body, "saved");
    EXPECT_EQ(vault.registerKey("FRESH", kHistoryOwner).body, "registered") << "holding no snapshot yet";
    EXPECT_EQ(vault.registerKey("FRESH", kHistoryThief).status, 403);
}

TEST_P(HistoryTest, BadRecordsAreRefusedAndNothingIsLost) {
    VaultCalls vault = calls();
    const std::string kept = R"({"v":1,"events":1,"stats":{}})";
    ASSERT_EQ(saveHistory(vault, "PLAYER", kHistoryOwner, kept).body, "saved");
    struct Case {
        std::string what;
        Fields fields;
        std::string reply;
    };
    // 512 * 1024 is 524288 bytes: two braces and 524286 spaces between them, still a JSON object.
    // The case that appends one space sends 524289.
    const std::string longest = "{" + std::string(512 * 1024 - 2, ' ') + "}";
    // An absent field and an empty one get different replies. The byte \xff can occur nowhere in
    // UTF-8.
    const Case cases[] = {
        {"no History", {{"Id", "PLAYER"}, {"Key", kHistoryOwner}}, "missing field History"},
        {"no Key", {{"Id", "PLAYER"}, {"History", kept}}, "missing field Key"},
        {"empty", {{"Id", "PLAYER"}, {"Key", kHistoryOwner}, {"History", ""}}, "History is no record"},
        {"not an object",
         {{"Id", "PLAYER"}, {"Key", kHistoryOwner}, {"History", "[1,2]"}},
         "History is no record"},
        {"one byte too long",
         {{"Id", "PLAYER"}, {"Key", kHistoryOwner}, {"History", longest + " "}},
         "History is longer than 524288 bytes"},
        {"not UTF-8",
         {{"Id", "PLAYER"}, {"Key", kHistoryOwner}, {"History", "{\"x\":\"\xff\"}"}},
         "field History is not UTF-8 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpAnswer r = vault.http().post("/vault/savehistory.php", c.fields);
        EXPECT_EQ(r.status, 400);
        EXPECT_EQ(r.body, c.reply);
        // Read back after every case, so a lost record is reported under the case that lost it.
        EXPECT_EQ(history(vault, "PLAYER", kHistoryOwner).body, kept);
    }
    // The longest record there may be is kept whole.
    ASSERT_EQ(saveHistory(vault, "PLAYER", kHistoryOwner, longest).body, "saved");
    EXPECT_EQ(history(vault, "PLAYER", kHistoryOwner).body, longest);
}

TEST_P(HistoryTest, TheTestClockSetsTheTimeEndpointOnly) {
    const std::string clock = dir_.file("clock.txt");
    // The server starts before the clock file is first written, and calls() comes after it so that
    // the requests reach the server given this option.
    startServer({"--test-clock", clock});
    VaultCalls vault = calls();
    // The stream closes when the lambda returns, so the whole text is in the file before the next
    // request.
    auto setClock = [&](const std::string& text) {
        std::ofstream out(clock, std::ios::trunc);
        out << text;
    };
    // The newline at the end is not part of the reply; the next time is written without one and is
    // read just as well.
    setClock("2031-02-03 23:59:58\n");
    EXPECT_EQ(vault.http().get("/vault/time.php").body, "2031-02-03 23:59:58");
    setClock("2031-02-04 00:00:01");
    EXPECT_EQ(vault.http().get("/vault/time.php").body, "2031-02-04 00:00:01") << "read at every request";
    // A file that holds no time leaves the real clock.
    setClock("tomorrow");
    const std::string now = vault.http().get("/vault/time.php").body;
    // A time such as "2031-02-03 23:59:58" has 10 + 1 + 8 = 19 characters.
    EXPECT_EQ(now.size(), 19u);
    EXPECT_NE(now.rfind("2031-", 0), 0u) << now;
}

// Runs each test above once per store, with backendName supplying the suffix that tells the runs
// apart.
INSTANTIATE_TEST_SUITE_P(Stores, HistoryTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
