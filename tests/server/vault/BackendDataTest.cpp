// backend.json as the server reads it: the build number the version check
// answers comes from the project version unless the file names one, and a
// file that names it wrongly stops the server with the reason.

#include "BackendData.h"
#include "GameVersion.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

struct BuildCase {
    const char* what;
    const char* file;
    std::optional<std::string> build;  // none: the file is refused
};

class BackendDataTest : public ::testing::TestWithParam<BuildCase> {};

TEST_P(BackendDataTest, BuildNumber) {
    const BuildCase& c = GetParam();
    TempDir dir;
    std::ofstream(dir.file(BackendData::kFileName)) << c.file;
    if (!c.build) {
        try {
            BackendData::load(dir.path());
            FAIL() << c.what << ": the file was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("\"build\""), std::string::npos) << e.what();
        }
        return;
    }
    EXPECT_EQ(BackendData::load(dir.path()).build, *c.build) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Files, BackendDataTest,
                         ::testing::Values(BuildCase{"no build: the server's own", R"({"promotions": []})",
                                                     protocol::kBuild},
                                           BuildCase{"nothing at all", "{}", protocol::kBuild},
                                           BuildCase{"a build of its own", R"({"build": "130"})", "130"},
                                           BuildCase{"an empty build", R"({"build": ""})", std::nullopt},
                                           BuildCase{"a number", R"({"build": 121})", std::nullopt}));

// The project's data folder names no build: a server of this release calls
// the game of this release current, and that is build 121 for version 1.21.
TEST(BackendDataFile, TheShippedFileAnswersTheProjectBuild) {
    EXPECT_EQ(BackendData::load(VAULT_DATA_DIR).build, protocol::kBuild);
    EXPECT_STREQ(protocol::kBuild, "121");
    EXPECT_STREQ(protocol::kAppVersion, "1.21");
}

}  // namespace
