// Display names against the real server, on SQLite and on PostgreSQL: a
// name (and every lookalike of it) is held by one account, a rename releases
// the old name, a save claims its name only when nobody holds it and is
// stored either way, an older database gets its names from the saved
// snapshots, and the leaderboard shows held names or tags, never an Id.

#include "PlayerTag.h"
#include "ServerFixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

class NameTest : public ServerFixture {
protected:
    static std::string key(const std::string& id) { return VaultCalls::key(id); }

    // Registers each account.
    void registerAll(std::initializer_list<const char*> ids) {
        VaultCalls vault = calls();
        for (const char* id : ids) {
            ASSERT_EQ(vault.registerKey(id, key(id)).body, "registered");
        }
    }

    // The leaderboard's NAME cell of an account, as the account itself sees it.
    std::string boardName(const std::string& id) {
        const std::string board = calls().leaderboard(id, key(id)).body;
        const std::size_t self = board.find("\t1\n");
        if (self == std::string::npos) {
            return "(not listed)";
        }
        const std::size_t lineStart =
            board.rfind('\n', self) == std::string::npos ? 0 : board.rfind('\n', self) + 1;
        const std::size_t nameStart = board.find('\t', lineStart) + 1;
        return board.substr(nameStart, board.find('\t', nameStart) - nameStart);
    }
};

TEST_P(NameTest, ANameAndItsLookalikesBelongToOneAccount) {
    registerAll({"BOB", "MALLORY"});
    struct Step {
        const char* who;
        std::string keyOf;  // whose key the call carries
        std::string name;
        std::string check;  // namecheck's reply before the name.php call
        int status;
        std::string reply;
    };
    const std::string tooLong(33, 'n');
    const std::vector<Step> steps = {
        {"BOB", "BOB", "Bob", "free", 200, "ok"},
        {"BOB", "BOB", "Bob", "yours", 200, "ok"},
        {"BOB", "BOB", "BOB", "yours", 200, "ok"},  // shown in capitals from now on
        {"MALLORY", "MALLORY", "bob", "taken", 409, "taken"},
        {"MALLORY", "MALLORY", "Воb", "taken", 409, "taken"},        // Cyrillic В and о
        {"MALLORY", "MALLORY", "Ｂｏｂ", "taken", 409, "taken"},     // full-width
        {"MALLORY", "MALLORY", "B\u200Dob", "taken", 409, "taken"},  // an invisible joiner
        {"MALLORY", "MALLORY", " b o b ", "free", 200, "ok"},        // spaces inside make another name
        {"MALLORY", "MALLORY", "  Bob  ", "taken", 409, "taken"},
        {"MALLORY", "MALLORY", "Player", "reserved", 400, "reserved"},
        {"MALLORY", "MALLORY", "player #1A2B", "reserved", 400, "reserved"},
        {"MALLORY", "MALLORY", "Рlayer#c0de", "reserved", 400, "reserved"},  // Cyrillic Р
        {"MALLORY", "MALLORY", tooLong, "longer than 32", 400, "longer than 32"},
        {"MALLORY", "MALLORY", "tab\there", "control", 400, "control"},
        {"MALLORY", "BOB", "Mallory", "key mismatch", 403, "key mismatch"},
        {"NOBODY", "NOBODY", "Nobody", "", 200, ""},
    };
    VaultCalls vault = calls();
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.who) + " asks for " + s.name);
        const HttpAnswer check = vault.nameCheck(s.who, key(s.keyOf), s.name);
        EXPECT_NE(check.body.find(s.check), std::string::npos) << check.body;
        EXPECT_EQ(check.body.empty(), s.check.empty()) << check.body;
        const HttpAnswer r = vault.name(s.who, key(s.keyOf), s.name);
        EXPECT_EQ(r.status, s.status);
        EXPECT_NE(r.body.find(s.reply), std::string::npos) << r.body;
        EXPECT_EQ(r.body.empty(), s.reply.empty()) << r.body;
    }
    ASSERT_EQ(vault.save("BOB", key("BOB"), VaultCalls::snapshot(3, 0, "BOB")).body, "saved");
    EXPECT_EQ(boardName("BOB"), "BOB");
}

TEST_P(NameTest, ARenameReleasesTheOldName) {
    registerAll({"BOB", "MALLORY"});
    VaultCalls vault = calls();
    ASSERT_EQ(vault.name("BOB", key("BOB"), "Bob").body, "ok");
    ASSERT_EQ(vault.name("MALLORY", key("MALLORY"), "bob").status, 409);
    ASSERT_EQ(vault.name("BOB", key("BOB"), "Robert").body, "ok");
    EXPECT_EQ(vault.nameCheck("MALLORY", key("MALLORY"), "bob").body, "free");
    EXPECT_EQ(vault.nameCheck("MALLORY", key("MALLORY"), "ROBERT").body, "taken");
    ASSERT_EQ(vault.name("MALLORY", key("MALLORY"), "bob").body, "ok");
    // An empty name releases the one held.
    ASSERT_EQ(vault.name("BOB", key("BOB"), "").body, "ok");
    EXPECT_EQ(vault.nameCheck("MALLORY", key("MALLORY"), "Robert").body, "free");
    EXPECT_EQ(vault.nameCheck("BOB", key("BOB"), "bob").body, "taken");
    ASSERT_EQ(vault.save("BOB", key("BOB"), VaultCalls::snapshot(3, 0, "")).body, "saved");
    EXPECT_EQ(boardName("BOB"), PlayerTag::name("BOB"));
}

TEST_P(NameTest, ASaveClaimsItsNameOnlyWhenNobodyHoldsIt) {
    registerAll({"BOB"});
    VaultCalls vault = calls();
    ASSERT_EQ(vault.name("BOB", key("BOB"), "Bob").body, "ok");
    struct Save {
        const char* id;
        std::string name2;
        std::string holds;  // the name the account holds afterwards ("" for none)
    };
    const std::vector<Save> saves = {
        {"CAROL", "Caro", "Caro"},
        {"MALLORY", "Bob", ""},  // Bob's: the save is stored, the name stays his
        {"MALLORY", "ВОВ", ""},
        {"CAROL", "Caroline", "Caroline"},                     // and "Caro" is free again
        {"CAROL", "", "Caroline"},                             // an empty name2 releases nothing
        {"DAN", "Player #1234", ""},                           // reserved
        {"FRANK", "frank", ""},  // an older game's device id: never shown as a name
        {"FRANK", "FRANK", ""},
        {"ERIN", std::string(40, 'e'), std::string(32, 'e')},  // cut as the leaderboard always cut it
    };
    for (const Save& s : saves) {
        SCOPED_TRACE(std::string(s.id) + " saves " + s.name2);
        const std::string snapshot = VaultCalls::snapshot(4, 0, s.name2, 2);
        ASSERT_EQ(vault.save(s.id, key(s.id), snapshot).body, "saved");
        EXPECT_EQ(vault.fetch(s.id, key(s.id)).body, snapshot);
        EXPECT_EQ(boardName(s.id), s.holds.empty() ? PlayerTag::name(s.id) : s.holds);
        if (!s.holds.empty()) {
            EXPECT_EQ(vault.nameCheck(s.id, key(s.id), s.holds).body, "yours");
        }
    }
    EXPECT_EQ(vault.nameCheck("BOB", key("BOB"), "Bob").body, "yours");
    EXPECT_EQ(vault.nameCheck("MALLORY", key("MALLORY"), "Caro").body, "free");
}

TEST_P(NameTest, OfManyAskingForOneNameAtOnceOneGetsIt) {
    constexpr int kPlayers = 8;
    std::vector<std::string> ids;
    for (int i = 0; i < kPlayers; ++i) {
        ids.push_back("RACER" + std::to_string(i));
        ASSERT_EQ(calls().registerKey(ids.back(), key(ids.back())).body, "registered");
    }
    std::atomic<int> held{0};
    std::atomic<int> taken{0};
    std::vector<std::thread> players;
    for (int i = 0; i < kPlayers; ++i) {
        players.emplace_back([&, i] {
            // Half of them through name.php, half through a save.
            VaultCalls vault(port());
            const std::string name = i % 2 ? "Ace" : "ACE";
            if (i < kPlayers / 2) {
                const HttpAnswer r = vault.name(ids[i], key(ids[i]), name);
                (r.body == "ok" ? held : taken)++;
            } else {
                EXPECT_EQ(vault.save(ids[i], key(ids[i]), VaultCalls::snapshot(1, 0, name)).body, "saved");
            }
        });
    }
    for (auto& p : players) {
        p.join();
    }
    int holders = 0;
    for (const std::string& id : ids) {
        holders += calls().nameCheck(id, key(id), "ace").body == "yours" ? 1 : 0;
    }
    EXPECT_EQ(holders, 1);
    EXPECT_LE(held.load(), 1);
    EXPECT_EQ(held + taken, kPlayers / 2);
}

// A database from before names were held: the names table is dropped, as
// the older server never had it. At the next start every account gets the
// name its last snapshot chose, earliest account first; later saves do not
// change who came first.
TEST_P(NameTest, AnOlderDatabaseGetsItsNamesFromTheSavedSnapshots) {
    VaultCalls vault = calls();
    const std::vector<std::pair<std::string, std::string>> saves = {
        {"ZED", "Ace"}, {"ABE", "ace"},    {"SOLO", "Soloist"},
        {"NOBODY", ""}, {"ODD", "Player"}, {"DEV-7", "dev-7"}, {"ZED", "Ace"},  // ZED saves again, last of all
    };
    for (const auto& [id, name2] : saves) {
        ASSERT_EQ(vault.save(id, key(id), VaultCalls::snapshot(2, 0, name2)).body, "saved");
    }
    ASSERT_EQ(vault.save("GONE", key("GONE"), VaultCalls::snapshot(9, 0, "Ghost")).body, "saved");
    ASSERT_EQ(vault.remove("GONE", key("GONE")).body, "deleted");
    server_->stop();
    ASSERT_TRUE(executeSql(db_, "DROP TABLE names"));
    startServer();
    vault = calls();
    EXPECT_NE(server_->log().find("the names table is new; 2 names taken from the saved snapshots"),
              std::string::npos)
        << server_->log();
    EXPECT_EQ(vault.nameCheck("ZED", key("ZED"), "ACE").body, "yours");
    EXPECT_EQ(vault.nameCheck("ABE", key("ABE"), "ACE").body, "taken");
    EXPECT_EQ(vault.nameCheck("SOLO", key("SOLO"), "Soloist").body, "yours");
    EXPECT_EQ(vault.nameCheck("ABE", key("ABE"), "Ghost").body, "free");
    EXPECT_EQ(boardName("ABE"), PlayerTag::name("ABE"));
    EXPECT_EQ(boardName("ODD"), PlayerTag::name("ODD"));
    EXPECT_EQ(boardName("DEV-7"), PlayerTag::name("DEV-7"));
    // Only once: a start that finds the table leaves the names as they are.
    ASSERT_EQ(vault.name("ZED", key("ZED"), "").body, "ok");
    startServer();
    EXPECT_EQ(calls().nameCheck("ABE", key("ABE"), "Ace").body, "free");
}

TEST_P(NameTest, TheLeaderboardShowsNoId) {
    VaultCalls vault = calls();
    const std::vector<std::string> nameless = {"8F2C01AA", "A1B2C3D4E5F6", "device-7781"};
    for (std::size_t i = 0; i < nameless.size(); ++i) {
        const std::string& id = nameless[i];
        ASSERT_EQ(vault.save(id, key(id), VaultCalls::snapshot(10 + static_cast<int>(i), 0, "")).body,
                  "saved");
    }
    ASSERT_EQ(vault.save("NAMED", key("NAMED"), VaultCalls::snapshot(50, 0, "Nomad")).body, "saved");
    const std::string board = vault.leaderboard("NAMED", key("NAMED")).body;
    EXPECT_EQ(board,
              "1\tNomad\t50\t1\n"
              "2\t" +
                  PlayerTag::name("device-7781") +
                  "\t12\t0\n"
                  "3\t" +
                  PlayerTag::name("A1B2C3D4E5F6") +
                  "\t11\t0\n"
                  "4\tPlayer #AFB4\t10\t0\n");
    for (const std::string& id : nameless) {
        SCOPED_TRACE(id);
        EXPECT_EQ(board.find(id.substr(0, 4)), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, NameTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
