// The configuration file is the lowest layer of the settings: the
// environment wins over it, the command line over both; a bad line is
// refused with its file and line.

#include "ConfigFile.h"
#include "ServerOptions.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <map>

namespace {

// These tests pin the order of the settings' layers and the wording of refusals, against a made-up
// environment. A test fills this table, fromTable answers lookups from it, and the fixture's
// options() writes a file, lets ConfigFile::apply rework the arguments and hands the result to
// ServerOptions::parse. The table stands outside the fixture because a free function can reach no
// member; SetUp empties it, so no test inherits another's variables.
std::map<std::string, std::string> environmentTable;

// Answers as getenv does: null for a name that is not set. The pointer leads into the table's own
// string, so it is good only until the table is next assigned or cleared.
const char* fromTable(const char* name) {
    const auto it = environmentTable.find(name);
    return it == environmentTable.end() ? nullptr : it->second.c_str();
}

// Binary mode puts the bytes on disk exactly as given, which the cases with control and non-UTF-8
// bytes need. The temporary stream closes at the end of the statement, so the file is complete
// before anything reads it.
void write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class ConfigFileTest : public ::testing::Test {
protected:
    void SetUp() override { environmentTable.clear(); }

    // The options of this command line with the configuration file `text`,
    // or nothing with the reason in error_.
    std::optional<ServerOptions> options(std::vector<std::string> args, const std::string& text) {
        // Each call overwrites the same file, so one test can try many texts. Its name also
        // matters: the refusals are expected to begin with it.
        write(dir_.file("vault-server.conf"), text);
        args.insert(args.begin(), {"--config", dir_.file("vault-server.conf")});
        // The settings of the file reach parse through args, which apply changes in place; parse
        // must therefore run second and on the same vector.
        if (!ConfigFile::apply(args, &fromTable, error_)) {
            return std::nullopt;
        }
        return ServerOptions::parse(args, &fromTable, error_);
    }

    TempDir dir_;
    std::string error_;
};

TEST_F(ConfigFileTest, EverySettingComesFromTheFileUnlessTheEnvironmentOrAFlagGivesIt) {
    // The text mixes the accepted forms: a comment, an empty line, blanks around a line, "="
    // without spaces and a quoted value. The checks below expect the blanks and the quotes to be
    // gone.
    const std::string file =
        "# the example\n"
        "listen = 0.0.0.0:9000\n"
        "\n"
        "  db=/var/lib/vault-server/vault.sqlite  \n"
        "data = /usr/share/vault-server\n"
        "redis = \"redis://10.0.0.7:6379\"\n"
        "threads = 6\n"
        "timeout = 45\n"
        "max-connections = 900\n"
        "shutdown-deadline = 25\n";
    auto o = options({}, file);
    ASSERT_TRUE(o) << error_;
    EXPECT_EQ(o->listen, "0.0.0.0:9000");
    EXPECT_EQ(o->db, "/var/lib/vault-server/vault.sqlite");
    EXPECT_EQ(o->data, "/usr/share/vault-server");
    EXPECT_EQ(o->redis, "redis://10.0.0.7:6379");
    EXPECT_EQ(o->threads, 6u);
    EXPECT_EQ(o->timeoutSeconds, 45u);
    EXPECT_EQ(o->maxConnections, 900u);
    EXPECT_EQ(o->shutdownSeconds, 25u);

    // Each setting the environment gives wins over the file, and a flag over both.
    struct Layer {
        std::string name;
        std::string fromEnvironment;
        std::string fromFlag;
        // A pointer to member lets one loop check four different fields of the options.
        std::string ServerOptions::*field;
    };
    const std::vector<Layer> layers = {
        {"listen", "127.0.0.1:7000", "[::1]:7001", &ServerOptions::listen},
        {"db", "/env/vault.sqlite", "/flag/vault.sqlite", &ServerOptions::db},
        {"data", "/env/data", "/flag/data", &ServerOptions::data},
        {"redis", "redis://env:1", "redis://flag:2", &ServerOptions::redis},
    };
    for (const Layer& l : layers) {
        SCOPED_TRACE(l.name);
        const char* variable = ConfigFile::environmentVariable(l.name);
        // Stops here on null, since building the table's string key from a null pointer would be
        // undefined.
        ASSERT_NE(variable, nullptr);
        environmentTable = {{variable, l.fromEnvironment}};
        o = options({}, file);
        ASSERT_TRUE(o) << error_;
        EXPECT_EQ((*o).*l.field, l.fromEnvironment);
        // The variable is still set from the step before, so the flag has to beat the environment
        // and the file at once.
        o = options({"--" + l.name, l.fromFlag}, file);
        ASSERT_TRUE(o) << error_;
        EXPECT_EQ((*o).*l.field, l.fromFlag);
        // The rest still comes from the file.
        EXPECT_EQ(o->threads, 6u);
    }
    environmentTable.clear();
    o = options({"--threads=3", "--shutdown-deadline", "0"}, file);
    ASSERT_TRUE(o) << error_;
    EXPECT_EQ(o->threads, 3u);
    // The file says 25, so a 0 given by flag must count as a value and not as "unset".
    EXPECT_EQ(o->shutdownSeconds, 0u);

    // Admin commands read it too.
    o = options({"backup", "/srv/copy.sqlite"}, file);
    ASSERT_TRUE(o) << error_;
    EXPECT_EQ(o->command, ServerOptions::Command::Backup);
    EXPECT_EQ(o->file, "/srv/copy.sqlite");
    EXPECT_EQ(o->db, "/var/lib/vault-server/vault.sqlite");
}

TEST_F(ConfigFileTest, TheFileIsFoundThroughTheFlagOrTheEnvironment) {
    write(dir_.file("a.conf"), "db = /a.sqlite\n");
    write(dir_.file("b.conf"), "db = /b.sqlite\n");
    // The variable names b.conf in all three cases. The first two therefore show that the flag
    // beats it, in both spellings, and the third that it is used when there is no flag.
    environmentTable = {{"VAULT_CONFIG", dir_.file("b.conf")}};
    for (const auto& [args, db] : std::vector<std::pair<std::vector<std::string>, std::string>>{
             {{"--config=" + dir_.file("a.conf")}, "/a.sqlite"},
             {{"--config", dir_.file("a.conf"), "--threads", "2"}, "/a.sqlite"},
             {{"--threads", "2"}, "/b.sqlite"},
         }) {
        SCOPED_TRACE(testing::PrintToString(args));
        // apply needs a vector it may change, and the entries of the table are const.
        std::vector<std::string> given = args;
        ASSERT_TRUE(ConfigFile::apply(given, &fromTable, error_)) << error_;
        const auto o = ServerOptions::parse(given, &fromTable, error_);
        ASSERT_TRUE(o) << error_;
        EXPECT_EQ(o->db, db);
    }
    environmentTable.clear();
    std::vector<std::string> none = {"--db", "x.sqlite"};
    ASSERT_TRUE(ConfigFile::apply(none, &fromTable, error_));
    // With neither flag nor variable there is no file to read: apply succeeds and leaves the
    // arguments as they were.
    EXPECT_EQ(none, (std::vector<std::string>{"--db", "x.sqlite"}));
}

TEST_F(ConfigFileTest, ABadLineIsRefusedWithItsPlace) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"listen 1.2.3.4:80\n", ":1: expected NAME = VALUE"},
        {"# fine\nthreads = many\n", ":2: --threads takes a number"},
        {"frobnicate = 1\n", ":1: unknown option --frobnicate"},
        {"--db = x\n", ":1: expected NAME = VALUE, NAME being a flag"},
        {"Listen = 1.2.3.4:80\n", ":1: expected NAME = VALUE, NAME being a flag"},
        {"listen = nowhere\n", ":1: --listen takes HOST:PORT"},
        {"db = a\n\ndb = b\n", ":3: db is set twice (first on line 1)"},
        {"config = /etc/other.conf\n", ":1: a configuration file cannot name another one"},
        {"db = a\x01"
         "b\n",
         ":1: db holds control characters"},
        {"db = \xff\xfe\n", "not UTF-8 text"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(text);
        // A database is given by flag so that a refusal cannot come from a missing one.
        EXPECT_FALSE(options({"--db", "x.sqlite"}, text));
        // A reason that starts with ":" is a place, so ":1: unknown option" is looked for as
        // "vault-server.conf:1: unknown option". The UTF-8 reason names no line and is looked for
        // as it is.
        const std::string expected = reason.front() == ':' ? "vault-server.conf" + reason : reason;
        EXPECT_NE(error_.find(expected), std::string::npos) << error_;
    }
    std::vector<std::string> args = {"--config", dir_.file("missing.conf")};
    EXPECT_FALSE(ConfigFile::apply(args, &fromTable, error_));
    EXPECT_NE(error_.find("cannot read the configuration file"), std::string::npos) << error_;
    // Here --config is the last argument, so apply has to notice that no value follows it.
    args = {"--db", "x", "--config"};
    EXPECT_FALSE(ConfigFile::apply(args, &fromTable, error_));
    EXPECT_NE(error_.find("--config needs a value"), std::string::npos) << error_;
}

TEST_F(ConfigFileTest, TheExampleThePackageInstallsIsValid) {
    std::ifstream in(VAULT_EXAMPLE_CONFIG, std::ios::binary);
    ASSERT_TRUE(in) << VAULT_EXAMPLE_CONFIG;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<ConfigFile::Setting> settings;
    ASSERT_TRUE(ConfigFile::parse(text, "vault-server.conf", settings, error_)) << error_;
    // Reading an absent name from this map yields an empty string, so a setting missing from the
    // example fails its comparison below.
    std::map<std::string, std::string> given;
    for (const auto& s : settings) {
        given[s.name] = s.value;
    }
    // The service's database lives where the package gives it room.
    EXPECT_EQ(given["db"], "/var/lib/vault-server/vault.sqlite");
    EXPECT_EQ(given["listen"], "127.0.0.1:8480");

    // Every setting it shows commented out ("# name = value") is valid as it stands.
    std::istringstream lines(text);
    std::string line;
    std::string uncommented;
    std::size_t shown = 0;
    while (std::getline(lines, line)) {
        // Takes "# threads = 6": a lower-case letter follows "# ", and the first space after it
        // belongs to " = ". Prose such as "# set a = b" is passed over, because its first space
        // comes before the " = ". The size check comes first so that line[2] exists.
        if (line.size() > 2 && line.rfind("# ", 0) == 0 && line[2] >= 'a' && line[2] <= 'z' &&
            line.find(" = ") != std::string::npos && line.find(' ', 2) == line.find(" = ")) {
            uncommented += line.substr(2) + "\n";
            ++shown;
        }
    }
    // Guards the check below: if the filter matched nothing, an empty text would parse and prove
    // nothing.
    EXPECT_GE(shown, 15u) << uncommented;
    ASSERT_TRUE(ConfigFile::parse(uncommented, "vault-server.conf", settings, error_)) << error_ << "\n"
                                                                                       << uncommented;
}

}  // namespace
