#pragma once

#include <string>
#include <vector>

// The configuration file of vault-server (/etc/vault-server/vault-server.conf
// in the package): one setting per line, `NAME = VALUE`, NAME being any flag
// without its dashes (`listen`, `db`, `shutdown-deadline`, ...); `#` starts a
// comment line, blank lines are skipped, a VALUE may be put in double quotes
// (`redis = ""`). The file is the lowest layer: an environment variable
// (VAULT_LISTEN, VAULT_DB, VAULT_DATA, VAULT_REDIS) wins over it, and a flag
// on the command line wins over both.
class ConfigFile {
public:
    struct Setting {
        std::string name;
        std::string value;
        int line = 0;
    };

    // Finds `--config FILE` (or `--config=FILE`) in args, else VAULT_CONFIG
    // in the environment; without either, args stay as they are. With one,
    // the --config flag is taken out of args and the file's settings go in
    // front of the rest as flags, leaving out those the environment gives.
    // False, with the reason in `error`, when the file cannot be read or a
    // line is not a valid setting.
    static bool apply(std::vector<std::string>& args, const char* (*environment)(const char*),
                      std::string& error);

    // The settings of a file's text, each checked as its flag would be;
    // false with "FILE:LINE: reason" in `error`.
    static bool parse(const std::string& text, const std::string& fileName, std::vector<Setting>& settings,
                      std::string& error);

    // The environment variable that gives a setting, or nullptr.
    static const char* environmentVariable(const std::string& name);
};
