// What the program answers without a database: its version, made from the
// project version, and its usage.

#include "ChildProcess.h"
#include "GameVersion.h"
#include "ServerProcess.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ProgramTest, TellsItsVersionAndUsageWithoutADatabase) {
    struct Case {
        std::vector<std::string> args;
        std::string starts;
        std::string holds;
    };
    const std::vector<Case> cases = {
        {{"--version"}, std::string("vault-server ") + protocol::kAppVersion + "\n", ""},
        {{"--help"}, "vault-server: the game's backend", "vault-server --version\n"},
        // The flag wins over whatever else the line holds, as --help does.
        {{"--listen", "nowhere", "--version"},
         std::string("vault-server ") + protocol::kAppVersion + "\n",
         ""},
    };
    TempDir dir;
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::vector<std::string> argv = {ServerProcess::binary()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const std::string out = dir.file("out" + std::to_string(++run) + ".txt");  // the log is appended to
        EXPECT_EQ(ChildProcess::run(argv, out), 0);
        const std::string printed = ChildProcess::readFile(out);
        if (c.holds.empty()) {
            EXPECT_EQ(printed, c.starts);
        } else {
            EXPECT_EQ(printed.rfind(c.starts, 0), 0u) << printed;
            EXPECT_NE(printed.find(c.holds), std::string::npos) << printed;
        }
    }
}

}  // namespace
