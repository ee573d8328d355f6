// Every endpoint of the backend against the real server, on SQLite and on
// PostgreSQL: the replies the game relies on and the key that guards an Id.

#include "PlayerTag.h"
#include "KeyHash.h"
#include "PostgresCluster.h"
#include "ServerFixture.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <map>
#include <thread>

namespace {

class EndpointTest : public ServerFixture {};

// "yyyy-MM-dd HH:mm:ss"
bool isTimeText(const std::string& text) {
    const std::string pattern = "dddd-dd-dd dd:dd:dd";
    if (text.size() != pattern.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != pattern[i]) {
            return false;
        }
    }
    return true;
}

const std::string kAlice = VaultCalls::key("alice");
const std::string kMallory = VaultCalls::key("mallory");

TEST_P(EndpointTest, RegisterBindsTheKeyToTheIdOnce) {
    VaultCalls vault = calls();
    HttpAnswer r = vault.registerKey("A1B2C3", kAlice);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "registered");
    EXPECT_EQ(r.headers["content-type"], "text/plain; charset=utf-8");

    // Until the account holds a snapshot its player is new: a game that
    // registered and never saved signs in to it as a new player again.
    r = vault.registerKey("A1B2C3", kAlice);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "registered");
    ASSERT_EQ(vault.save("A1B2C3", kAlice, VaultCalls::snapshot(1, 0, "Ann")).body, "saved");
    r = vault.registerKey("A1B2C3", kAlice);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "exists");
    ASSERT_EQ(vault.remove("A1B2C3", kAlice).body, "deleted");
    EXPECT_EQ(vault.registerKey("A1B2C3", kAlice).body, "registered");

    r = vault.registerKey("A1B2C3", kMallory);
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.body, "key mismatch");
}

TEST_P(EndpointTest, FetchReturnsTheSnapshotExactlyAsSaved) {
    VaultCalls vault = calls();
    // The fetch may arrive before the register: nothing stored yet.
    HttpAnswer r = vault.fetch("DEVICE1", kAlice);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "");

    ASSERT_EQ(vault.registerKey("DEVICE1", kAlice).body, "registered");
    EXPECT_EQ(vault.fetch("DEVICE1", kAlice).body, "");

    // Quotes, backslashes, line breaks, Cyrillic, CJK, "+" and "&": all kept.
    const std::string snapshot = VaultCalls::snapshot(3, 250, "Вася \"the\" \\ 玩家 + & = %", 50) + "\r\n";
    r = vault.save("DEVICE1", kAlice, snapshot, "1500", "2024-05-01 10:00:00");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "saved");
    r = vault.fetch("DEVICE1", kAlice);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, snapshot);

    r = vault.fetch("DEVICE1", kMallory);
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.body, "key mismatch");
}

TEST_P(EndpointTest, SaveRegistersAnUnknownIdAndRefusesAnotherKey) {
    VaultCalls vault = calls();
    const std::string first = VaultCalls::snapshot(1, 10, "Ann");
    // The save overtook the register.
    ASSERT_EQ(vault.save("NEWDEVICE", kAlice, first).body, "saved");
    EXPECT_EQ(vault.registerKey("NEWDEVICE", kAlice).body, "exists");
    EXPECT_EQ(vault.fetch("NEWDEVICE", kAlice).body, first);

    const HttpAnswer r = vault.save("NEWDEVICE", kMallory, VaultCalls::snapshot(99, 0, "Mallory"));
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.body, "key mismatch");
    EXPECT_EQ(vault.fetch("NEWDEVICE", kAlice).body, first);

    // The later save replaces the earlier one.
    const std::string second = VaultCalls::snapshot(2, 0, "Ann");
    ASSERT_EQ(vault.save("NEWDEVICE", kAlice, second).body, "saved");
    EXPECT_EQ(vault.fetch("NEWDEVICE", kAlice).body, second);
}

TEST_P(EndpointTest, DeleteLeavesTheMarkerAndTakesTheAccountOffTheBoard) {
    VaultCalls vault = calls();
    ASSERT_EQ(vault.save("GONE", kAlice, VaultCalls::snapshot(40, 0, "Ghost")).body, "saved");
    EXPECT_EQ(vault.leaderboard("GONE", kAlice).body, "1\tGhost\t40\t1\n");

    EXPECT_EQ(vault.remove("GONE", kMallory).status, 403);
    EXPECT_EQ(vault.fetch("GONE", kAlice).body, VaultCalls::snapshot(40, 0, "Ghost"));

    const HttpAnswer r = vault.remove("GONE", kAlice);
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "deleted");
    EXPECT_EQ(vault.fetch("GONE", kAlice).body, "Delete");
    EXPECT_EQ(vault.leaderboard("GONE", kAlice).body, "");
}

TEST_P(EndpointTest, TimeVersionAndPromotions) {
    VaultCalls vault = calls();
    HttpAnswer r = vault.http().get("/vault/time.php");
    ASSERT_EQ(r.status, 200);
    ASSERT_TRUE(isTimeText(r.body)) << r.body;
    std::tm parts{};
    strptime(r.body.c_str(), "%Y-%m-%d %H:%M:%S", &parts);
    EXPECT_LE(std::abs(static_cast<long>(timegm(&parts) - std::time(nullptr))), 5L)
        << "not the current UTC time";

    r = vault.http().request("POST", "/vault/version3.php", "");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "121");

    // The slot is the text as sent: "015" and "15" are two promotions.
    EXPECT_EQ(vault.promotion("15").body, "BLUEHOUR");
    EXPECT_EQ(vault.promotion("015").body, "VAULTKEY");
    EXPECT_EQ(vault.promotion("25").body, "LASTCASE");
    r = vault.promotion("77");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "");

    // The admin command changes a code in the database the server reads.
    const std::string log = dir_.file("admin.log");
    ASSERT_EQ(ChildProcess::run({ServerProcess::binary(), "promo", "set", "015", "SPRING-24", "--db", db_,
                                 "--data", ServerProcess::dataDir()},
                                log),
              0)
        << ChildProcess::readFile(log);
    EXPECT_EQ(vault.promotion("015").body, "SPRING-24");
    EXPECT_EQ(vault.promotion("15").body, "BLUEHOUR");
    ASSERT_EQ(ChildProcess::run({ServerProcess::binary(), "promo", "list", "--db", db_}, log), 0);
    EXPECT_NE(ChildProcess::readFile(log).find("015\tSPRING-24\n"), std::string::npos)
        << ChildProcess::readFile(log);
}

TEST_P(EndpointTest, AchievementsKeepTheFirstUnlockOldestFirst) {
    VaultCalls vault = calls();
    EXPECT_EQ(vault.achievements("HERO", kAlice).body, "");
    ASSERT_EQ(vault.unlock("HERO", kAlice, "CgkIrank10").body, "ok");
    const std::string first = vault.achievements("HERO", kAlice).body;
    ASSERT_EQ(first.rfind("CgkIrank10\t", 0), 0u) << first;
    ASSERT_TRUE(isTimeText(first.substr(11, 19)) && first.size() == 31 && first.back() == '\n') << first;

    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    ASSERT_EQ(vault.unlock("HERO", kAlice, "CgkIrank25").body, "ok");
    ASSERT_EQ(vault.unlock("HERO", kAlice, "CgkIrank10").body, "ok");  // again: keeps its first time
    const std::string both = vault.achievements("HERO", kAlice).body;
    EXPECT_EQ(both.substr(0, first.size()), first);
    EXPECT_EQ(both.find("CgkIrank25\t"), first.size()) << both;
    EXPECT_EQ(std::count(both.begin(), both.end(), '\n'), 2) << both;

    EXPECT_EQ(vault.unlock("HERO", kMallory, "CgkIfake").status, 403);
    EXPECT_EQ(vault.achievements("HERO", kMallory).status, 403);
    EXPECT_EQ(vault.achievements("HERO", kAlice).body, both);
}

// The operator's guide allows keys of 16 to 256 bytes, and every byte of a key
// is part of it: a key that differs from the bound one in its last byte only
// is another key.
TEST_P(EndpointTest, KeysOfSixteenToTwoHundredFiftySixBytesBindAndEveryByteCounts) {
    struct Case {
        std::size_t bytes;
        int status;
        const char* reply;
    };
    const Case cases[] = {{15, 400, "Key is shorter than 16 bytes"},
                          {16, 200, "registered"},
                          {17, 200, "registered"},
                          {64, 200, "registered"},
                          {256, 200, "registered"},
                          {257, 400, "Key is longer than 256 bytes"}};
    VaultCalls vault = calls();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bytes) + " bytes");
        const std::string id = "KEYLEN" + std::to_string(c.bytes);
        std::string key;
        for (std::size_t i = 0; i < c.bytes; ++i) {
            key += static_cast<char>('a' + (i * 7) % 26);
        }
        HttpAnswer r = vault.registerKey(id, key);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.reply);
        if (c.status != 200) {
            // Refused before anything was written: the Id is still free.
            EXPECT_EQ(vault.registerKey(id, kAlice).body, "registered");
            continue;
        }
        ASSERT_EQ(vault.save(id, key, "mine").body, "saved");
        std::string near = key;
        near.back() = near.back() == 'z' ? 'y' : 'z';
        EXPECT_EQ(vault.fetch(id, near).status, 403);
        EXPECT_EQ(vault.save(id, near, "stolen").status, 403);
        EXPECT_EQ(vault.unlock(id, near, "CgkIfake").status, 403);
        EXPECT_EQ(vault.registerKey(id, near).status, 403);
        EXPECT_EQ(vault.fetch(id, key).body, "mine");
        EXPECT_EQ(vault.achievements(id, key).body, "");
    }
}

// The whole hash of a key is compared: a key whose hash begins like the bound
// key's (two such keys are found by trying some tens of thousands) is another key.
TEST_P(EndpointTest, AKeyWhoseHashBeginsLikeTheBoundOnesIsRefused) {
    std::map<std::string, std::string> byPrefix;
    std::string bound;
    std::string other;
    for (int n = 0; n < 2000000 && bound.empty(); ++n) {
        std::string key = "collision-key-" + std::to_string(1000000 + n);  // 21 bytes
        const std::string prefix = KeyHash::of(key).substr(0, 8);  // the first 32 bits
        const auto [at, added] = byPrefix.emplace(prefix, key);
        if (!added) {
            bound = at->second;
            other = std::move(key);
        }
    }
    ASSERT_FALSE(bound.empty()) << "no two keys with hashes beginning alike";
    VaultCalls vault = calls();
    ASSERT_EQ(vault.save("PREFIX", bound, "mine").body, "saved");
    EXPECT_EQ(vault.fetch("PREFIX", other).status, 403);
    EXPECT_EQ(vault.save("PREFIX", other, "stolen").status, 403);
    EXPECT_EQ(vault.unlock("PREFIX", other, "CgkIfake").status, 403);
    EXPECT_EQ(vault.achievements("PREFIX", other).status, 403);
    EXPECT_EQ(vault.fetch("PREFIX", bound).body, "mine");
}

// An account keeps at most 200 achievements: the 200th is recorded, the 201st
// is refused and not stored, one already recorded still answers ok, and the
// limit is the account's own.
TEST_P(EndpointTest, AnAccountKeepsAtMostTwoHundredAchievements) {
    VaultCalls vault = calls();
    for (int i = 1; i <= 200; ++i) {
        const HttpAnswer r = vault.unlock("COLLECTOR", kAlice, "ach" + std::to_string(i));
        ASSERT_EQ(r.status, 200) << "achievement " << i << ": " << r.body;
        ASSERT_EQ(r.body, "ok");
    }
    HttpAnswer r = vault.unlock("COLLECTOR", kAlice, "ach201");
    EXPECT_EQ(r.status, 409);
    EXPECT_EQ(r.body, "too many achievements");
    EXPECT_EQ(vault.unlock("COLLECTOR", kAlice, "ach200").body, "ok");
    const std::string list = vault.achievements("COLLECTOR", kAlice).body;
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 200);
    EXPECT_EQ(list.find("ach201\t"), std::string::npos);
    EXPECT_EQ(list.rfind("ach1\t", 0), 0u) << "oldest first";
    EXPECT_EQ(vault.unlock("OTHER", kMallory, "ach201").body, "ok");
}

TEST_P(EndpointTest, LeaderboardRanksByRankThenExperienceThenWhoGotThereFirst) {
    VaultCalls vault = calls();
    const auto key = [](const std::string& id) { return VaultCalls::key(id); };
    ASSERT_EQ(vault.save("P1", key("P1"), VaultCalls::snapshot(5, 100, "First at five")).body, "saved");
    ASSERT_EQ(vault.save("P2", key("P2"), VaultCalls::snapshot(7, 0, "Seven")).body, "saved");
    ASSERT_EQ(vault.save("P3", key("P3"), VaultCalls::snapshot(5, 200, "More exp")).body, "saved");
    ASSERT_EQ(vault.save("P4", key("P4"), VaultCalls::snapshot(5, 100, "")).body, "saved");
    ASSERT_EQ(vault.save("P5", key("P5"), VaultCalls::snapshot(9, 0, "Tab\there\nline")).body, "saved");
    ASSERT_EQ(vault.registerKey("P6", key("P6")).body, "registered");        // no snapshot: not listed
    ASSERT_EQ(vault.save("P7", key("P7"), "not a snapshot").body, "saved");  // stored, not listed
    ASSERT_EQ(vault.save("P8", key("P8"), VaultCalls::snapshot(50, 0, "Quitter")).body, "saved");
    ASSERT_EQ(vault.remove("P8", key("P8")).body, "deleted");
    // P1 saves again without progress: it still got there first.
    ASSERT_EQ(vault.save("P1", key("P1"), VaultCalls::snapshot(5, 100, "First at five")).body, "saved");

    // P4 chose no name: it is shown by its tag.
    const std::string nameless = PlayerTag::name("P4");
    const std::string expected =
        "1\tTab here line\t9\t0\n"
        "2\tSeven\t7\t0\n"
        "3\tMore exp\t5\t0\n"
        "4\tFirst at five\t5\t1\n"
        "5\t" +
        nameless + "\t5\t0\n";
    EXPECT_EQ(vault.leaderboard("P1", key("P1")).body, expected);
    EXPECT_EQ(vault.fetch("P7", key("P7")).body, "not a snapshot");
    // A caller without a snapshot sees the board without a row of its own.
    EXPECT_EQ(vault.leaderboard("P6", key("P6")).body.find("\t1\n"), std::string::npos);
    EXPECT_EQ(vault.leaderboard("P1", key("P2")).status, 403);

    // P4 passes P1 by gaining experience, then P1 levels up past everyone.
    ASSERT_EQ(vault.save("P4", key("P4"), VaultCalls::snapshot(5, 150, "")).body, "saved");
    ASSERT_EQ(vault.save("P1", key("P1"), VaultCalls::snapshot(10, 0, "First at five")).body, "saved");
    EXPECT_EQ(vault.leaderboard("P4", key("P4")).body,
              "1\tFirst at five\t10\t0\n"
              "2\tTab here line\t9\t0\n"
              "3\tSeven\t7\t0\n"
              "4\tMore exp\t5\t0\n"
              "5\t" +
                  nameless + "\t5\t1\n");
}

TEST_P(EndpointTest, LeaderboardShowsTheTopFiftyAndTheCallersOwnRow) {
    VaultCalls vault = calls();
    for (int i = 0; i < 55; ++i) {
        const std::string id = "TOP" + std::to_string(i);
        ASSERT_EQ(
            vault.save(id, VaultCalls::key(id), VaultCalls::snapshot(100 + i, 0, "Top " + std::to_string(i)))
                .body,
            "saved");
    }
    ASSERT_EQ(vault.save("LOW", VaultCalls::key("LOW"), VaultCalls::snapshot(1, 0, "Lowly")).body, "saved");
    const std::string board = vault.leaderboard("LOW", VaultCalls::key("LOW")).body;
    EXPECT_EQ(std::count(board.begin(), board.end(), '\n'), 51);
    EXPECT_EQ(board.rfind("1\tTop 54\t154\t0\n", 0), 0u) << board.substr(0, 60);
    EXPECT_NE(board.find("50\tTop 5\t105\t0\n"), std::string::npos);
    EXPECT_EQ(board.find("Top 4\t"), std::string::npos);
    EXPECT_EQ(board.substr(board.rfind('\n', board.size() - 2) + 1), "56\tLowly\t1\t1\n");

    // Inside the top fifty the caller's row is marked where it stands, once.
    const std::string mid = vault.leaderboard("TOP50", VaultCalls::key("TOP50")).body;
    EXPECT_NE(mid.find("5\tTop 50\t150\t1\n"), std::string::npos);
    EXPECT_EQ(std::count(mid.begin(), mid.end(), '\n'), 50);
}

TEST_P(EndpointTest, HealthSaysOk) {
    const HttpAnswer r = calls().http().get("/health");
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "ok");
}

// A store that went away: health says so, saves are refused, nothing crashes.
TEST(StoreOutageTest, HealthAndSavesAnswer503WhenTheDatabaseIsGone) {
    TempDir dir;
    const std::string db = freshDatabase(Backend::Postgres, dir);
    if (db.empty()) {
        return;
    }
    ServerProcess server({db, "", "", {}}, dir.file("server.log"));
    std::string why;
    ASSERT_TRUE(server.start(&why)) << why;
    VaultCalls vault(server.port());
    ASSERT_EQ(vault.save("OUT", kAlice, "before").body, "saved");
    ASSERT_EQ(vault.http().get("/health").body, "ok");

    const std::string name = db.substr(db.rfind('/') + 1);
    ASSERT_TRUE(PostgresCluster::execute(db.substr(0, db.rfind('/')) + "/postgres",
                                         "DROP DATABASE " + name + " WITH (FORCE)"));
    HttpAnswer r = vault.http().get("/health");
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.body, "store unreachable");
    r = vault.save("OUT", kAlice, "after");
    EXPECT_EQ(r.status, 503);
    EXPECT_EQ(r.body, "storage unavailable");
    EXPECT_EQ(vault.fetch("OUT", kAlice).status, 503);
    EXPECT_TRUE(server.running());
}

INSTANTIATE_TEST_SUITE_P(Stores, EndpointTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
