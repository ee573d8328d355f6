// `vault-server backup` copies a store while a server streams saves into it,
// and `vault-server restore` brings the copy back into an empty store: a
// server on the restored store has the same accounts, keys, snapshots, held
// names and achievements. Whatever the commands refuse, they leave as it was.

#include "ChildProcess.h"
#include "ServerProcess.h"
#include "TempDir.h"
#include "VaultCalls.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Runs the backup and restore commands as child processes against SQLite stores and judges them by
// exit status, by output and by what a server then serves. The fixture keeps a live server on its
// own store; one test streams saves into it from several threads during a backup, restores the
// copy and compares a second server's answers with the counts acknowledged around the backup. The
// other test runs commands that must be refused, then checks that the files and the live account
// are unchanged.
struct Command {
    int status = -1;
    std::string output;  // standard output and error
};

// vault-server with these arguments, to its end.
Command admin(const TempDir& dir, const std::vector<std::string>& args) {
    // The counter gives each run its own log, so the output returned belongs to that run alone.
    static int runs = 0;
    const std::string log = dir.file("admin-" + std::to_string(++runs) + ".log");
    std::vector<std::string> argv = {ServerProcess::binary()};
    argv.insert(argv.end(), args.begin(), args.end());
    Command c;
    c.status = ChildProcess::run(argv, log);
    c.output = ChildProcess::readFile(log);
    return c;
}

std::string playerId(int p) {
    return "BAK" + std::to_string(p);
}

// The name each player saves under: one of its own, not its id (an id is
// never held as a name, and the board shows the nameless tag instead).
std::string playerName(int p) {
    return "Keeper " + std::to_string(p);
}

// Parsing is told not to throw, so a refusal or an empty body gives -1. That is below every
// acknowledged count, which starts at 1, and so fails the caller's lower bound.
int storedExp(VaultCalls& vault, const std::string& id) {
    const HttpAnswer r = vault.fetch(id, VaultCalls::key(id));
    const auto snapshot = nlohmann::json::parse(r.body, nullptr, false);
    return snapshot.is_object() ? snapshot["exp"].get<int>() : -1;
}

// The names the leaderboard lists, as `id` sees it.
std::set<std::string> boardNames(VaultCalls& vault, const std::string& id) {
    std::set<std::string> names;
    std::istringstream lines(vault.leaderboard(id, VaultCalls::key(id)).body);
    std::string line;
    while (std::getline(lines, line)) {
        // The name is the second tab-separated field: in "1\tKeeper 0\t5" the tabs are at 1 and
        // 10, so 8 characters are taken from position 2. A line with no tab goes in whole, because
        // npos + 1 wraps to 0, and an error text would then show up as an unexpected name.
        const std::size_t a = line.find('\t');
        const std::size_t b = line.find('\t', a + 1);
        names.insert(line.substr(a + 1, b - a - 1));
    }
    return names;
}

class BackupTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_ = std::make_unique<ServerProcess>(ServerProcess::Options{store_, "", "", {}},
                                                  dir_.file("live.log"));
        std::string why;
        ASSERT_TRUE(server_->start(&why)) << why;
    }

    // The order matters: store_ is built from dir_, and members are destroyed in reverse, so the
    // server object goes before the directory holding its files.
    TempDir dir_;
    const std::string store_ = dir_.file("live.sqlite");
    std::unique_ptr<ServerProcess> server_;
};

TEST_F(BackupTest, ABackupTakenWhileSavesStreamRestoresToTheSameAccounts) {
    constexpr int kPlayers = 12;
    // Each player's thread writes only its own element while the main thread reads them all, hence
    // the atomics.
    std::vector<std::atomic<int>> acknowledged(kPlayers);
    {
        // Every account exists, with exp 1 and an achievement, before the streams start, so the
        // backup must find all 12 whenever it begins.
        VaultCalls vault(server_->port());
        for (int p = 0; p < kPlayers; ++p) {
            const std::string id = playerId(p);
            ASSERT_EQ(vault.save(id, VaultCalls::key(id), VaultCalls::snapshot(2, 1, playerName(p), 30)).body,
                      "saved");
            ASSERT_EQ(vault.unlock(id, VaultCalls::key(id), "first_case").body, "ok");
            acknowledged[p] = 1;
        }
    }
    std::atomic<bool> streaming{true};
    std::atomic<int> total{0};
    std::vector<std::thread> players;
    for (int p = 0; p < kPlayers; ++p) {
        // p is captured by value because the loop goes on changing it while the threads run.
        players.emplace_back([&, p, port = server_->port()] {
            VaultCalls vault(port);
            const std::string id = playerId(p);
            for (int n = 2; streaming; ++n) {
                const HttpAnswer r =
                    vault.save(id, VaultCalls::key(id), VaultCalls::snapshot(2, n, playerName(p), 30));
                ASSERT_EQ(r.body, "saved");
                // Recorded only once the reply is in, so the count can lag the store by the one
                // save in flight but never lead it.
                acknowledged[p] = n;
                ++total;
            }
        });
    }
    const auto started = std::chrono::steady_clock::now();
    // The time limit, shared with the second wait below, keeps stalled saves from hanging the
    // test.
    while (total < 200 && std::chrono::steady_clock::now() - started < 60s) {
        std::this_thread::sleep_for(5ms);
    }
    // These counts must be read before the command starts, and the second set only after it has
    // ended; the bounds on the restored exp rest on that order. With 17 before and 25 after, the
    // copy may hold 17 to 26, since save 26 may be stored with its reply still on the way.
    std::vector<int> before(kPlayers);
    for (int p = 0; p < kPlayers; ++p) {
        before[p] = acknowledged[p];
    }
    const std::string copy = dir_.file("copy.sqlite");
    const Command backup = admin(dir_, {"backup", copy, "--db", store_});
    std::vector<int> after(kPlayers);
    for (int p = 0; p < kPlayers; ++p) {
        after[p] = acknowledged[p];
    }
    const int savedDuringBackup = total;
    // Waits for saves made after the backup; stopping at once could leave none to show that the
    // stream survived it.
    while (total < savedDuringBackup + 100 && std::chrono::steady_clock::now() - started < 60s) {
        std::this_thread::sleep_for(5ms);
    }
    streaming = false;
    for (auto& t : players) {
        t.join();
    }
    // Checked only after the joins: a fatal assertion returns from the test, and destroying a
    // thread that is still joinable ends the whole process.
    ASSERT_EQ(backup.status, 0) << backup.output;
    EXPECT_NE(backup.output.find("backup: 12 accounts copied"), std::string::npos) << backup.output;
    EXPECT_GT(total, savedDuringBackup) << "the saves went on after the backup";

    // The live server went on as before.
    VaultCalls live(server_->port());
    EXPECT_EQ(live.http().get("/health").body, "ok");

    const std::string restored = dir_.file("restored.sqlite");
    const Command restore = admin(dir_, {"restore", copy, "--db", restored});
    ASSERT_EQ(restore.status, 0) << restore.output;
    EXPECT_NE(restore.output.find("restore: 12 accounts restored"), std::string::npos) << restore.output;

    ServerProcess second({restored, "", "", {}}, dir_.file("restored.log"));
    std::string why;
    ASSERT_TRUE(second.start(&why)) << why;
    VaultCalls vault(second.port());
    std::set<std::string> everyone;
    for (int p = 0; p < kPlayers; ++p) {
        SCOPED_TRACE(playerId(p));
        const std::string id = playerId(p);
        everyone.insert(playerName(p));
        // A save acknowledged before the backup began is in it; one
        // acknowledged after it ended is not (the one in flight may be).
        const int exp = storedExp(vault, id);
        EXPECT_GE(exp, before[p]);
        EXPECT_LE(exp, after[p] + 1);
        // rfind from position 0 matches only at the start, so the first achievement line must be
        // first_case.
        EXPECT_EQ(vault.achievements(id, VaultCalls::key(id)).body.rfind("first_case\t", 0), 0u);
        // The key came along with the account: another key is refused.
        EXPECT_EQ(vault.fetch(id, VaultCalls::key("someone else")).status, 403);
    }
    // Comparing whole sets catches a lost name as well as an extra one.
    EXPECT_EQ(boardNames(vault, playerId(0)), everyone);
}

TEST_F(BackupTest, RefusalsLeaveEverythingAsItWas) {
    VaultCalls live(server_->port());
    ASSERT_EQ(live.save("KEEP", VaultCalls::key("KEEP"), "the live store").body, "saved");
    const std::string copy = dir_.file("copy.sqlite");
    ASSERT_EQ(admin(dir_, {"backup", copy, "--db", store_}).status, 0);
    const std::string notAStore = dir_.file("notes.txt");
    ChildProcess::run({"sh", "-c", "echo 'not a database' > " + notAStore}, dir_.file("sh.log"));

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string reason;
    };
    // The refused commands that would create a file all name never.sqlite, so one check after the
    // loop shows that none of them left anything there. The last case leaves out FILE, which
    // brings up the usage text.
    const std::vector<Case> cases = {
        {{"restore", copy, "--db", store_}, 1, "is not empty"},
        {{"backup", copy, "--db", store_}, 1, "already exists"},
        {{"backup", dir_.file("never.sqlite"), "--db", dir_.file("missing.sqlite")}, 1, "there is no store"},
        {{"restore", dir_.file("missing.sqlite"), "--db", dir_.file("never.sqlite")},
         1,
         "there is no backup"},
        {{"restore", notAStore, "--db", dir_.file("never.sqlite")}, 1, "is not a vault-server backup"},
        {{"restore", copy, "--db", notAStore}, 1, "is not an empty store"},
        {{"backup", dir_.file("never.sqlite"), "--db", "postgresql://vault:pw@127.0.0.1/vault"},
         2,
         "pg_dump"},
        {{"restore", copy, "--db", "postgresql://vault:pw@127.0.0.1/vault"}, 2, "pg_restore"},
        {{"backup", "--db", store_}, 2, "usage: vault-server backup FILE"},
    };
    const auto copySize = std::filesystem::file_size(copy);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const Command run = admin(dir_, c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
        // The database addresses above carry a password, and an error message that quoted one
        // whole would contain this piece of it.
        EXPECT_EQ(run.output.find("pw@"), std::string::npos) << "a password in the output";
    }
    EXPECT_FALSE(std::filesystem::exists(dir_.file("never.sqlite")));
    EXPECT_EQ(std::filesystem::file_size(copy), copySize);
    EXPECT_EQ(ChildProcess::readFile(notAStore), "not a database\n");
    EXPECT_EQ(live.fetch("KEEP", VaultCalls::key("KEEP")).body, "the live store");

    // A store a server created and nobody saved to counts as empty.
    const std::string fresh = dir_.file("fresh.sqlite");
    {
        // The block ends this server object before restore opens the same file, leaving a store
        // that has been set up but holds no accounts.
        ServerProcess empty({fresh, "", "", {}}, dir_.file("fresh.log"));
        std::string why;
        ASSERT_TRUE(empty.start(&why)) << why;
    }
    const Command restore = admin(dir_, {"restore", copy, "--db", fresh});
    ASSERT_EQ(restore.status, 0) << restore.output;
    ServerProcess again({fresh, "", "", {}}, dir_.file("fresh.log"));
    std::string why;
    ASSERT_TRUE(again.start(&why)) << why;
    EXPECT_EQ(VaultCalls(again.port()).fetch("KEEP", VaultCalls::key("KEEP")).body, "the live store");
}

}  // namespace
