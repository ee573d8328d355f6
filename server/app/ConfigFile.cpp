/*
 * Turns a text file of settings into flags and puts them ahead of the ones given on the command
 * line. apply takes the --config flag out of args or falls back on VAULT_CONFIG, reads the file up
 * to a size cap and hands the text to parse, which tests each setting by running it through
 * ServerOptions::parse. Settings whose environment variable is non-empty are then dropped, and the
 * rest become flags. Nothing is kept between calls, but args loses its --config flag before the
 * file is opened, so a failed call can leave args changed.
 */
#include "ConfigFile.h"

#include "ServerOptions.h"
#include "Utf8.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

namespace {

constexpr const char* kFlag = "--config";
constexpr std::size_t kMaxFileSize = 1u << 20;

// Carriage returns count as blanks, so files with CRLF line ends parse the same: " db \r" has from
// 1 and to 2, giving "db".
std::string trimmed(const std::string& text) {
    const std::size_t from = text.find_first_not_of(" \t\r");
    if (from == std::string::npos) {
        return "";
    }
    const std::size_t to = text.find_last_not_of(" \t\r");
    return text.substr(from, to - from + 1);
}

// Checks the shape only; whether such a flag exists is left to ServerOptions::parse. A leading
// dash is refused because parse and apply add the two dashes themselves.
bool validName(const std::string& name) {
    if (name.empty() || name.front() == '-') {
        return false;
    }
    for (const char c : name) {
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')) {
            return false;
        }
    }
    return true;
}

// Given to ServerOptions::parse while a file is checked, so that a line is judged by its own text
// and not by variables that happen to be set.
const char* noEnvironment(const char*) {
    return nullptr;
}

// Takes `--config FILE` or `--config=FILE` out of args; "" when there is none.
bool takeConfigFlag(std::vector<std::string>& args, std::string& path, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == kFlag) {
            if (i + 1 >= args.size()) {
                error = "--config needs a value";
                return false;
            }
            path = args[i + 1];
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i),
                       args.begin() + static_cast<std::ptrdiff_t>(i + 2));
            return true;
        }
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. For "--config=a.conf" the path starts at 8 + 1 = 9.
        if (args[i].rfind(std::string(kFlag) + "=", 0) == 0) {
            path = args[i].substr(std::strlen(kFlag) + 1);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return true;
}

}  // namespace

const char* ConfigFile::environmentVariable(const std::string& name) {
    // The settings ServerOptions::parse also reads from the environment.
    static const std::map<std::string, const char*> variables = {
        {"listen", "VAULT_LISTEN"}, {"db", "VAULT_DB"}, {"data", "VAULT_DATA"}, {"redis", "VAULT_REDIS"}};
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second;
}

bool ConfigFile::parse(const std::string& text, const std::string& fileName, std::vector<Setting>& settings,
                       std::string& error) {
    // After a failure, settings still holds the lines accepted before the bad one.
    settings.clear();
    if (!utf8::valid(text)) {
        error = fileName + ": not UTF-8 text";
        return false;
    }
    std::map<std::string, int> seen;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        const std::string where = fileName + ":" + std::to_string(number) + ": ";
        const std::string line = trimmed(raw);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // Only the first '=' splits, so a value may contain more of them.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            error = where + "expected NAME = VALUE";
            return false;
        }
        Setting s{trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1)), number};
        if (!validName(s.name)) {
            error = where + "expected NAME = VALUE, NAME being a flag without its dashes (listen, db, ...)";
            return false;
        }
        // The length test keeps a lone quote from counting as both ends. Trimming came earlier, so
        // blanks inside the quotes survive.
        if (s.value.size() >= 2 && s.value.front() == '"' && s.value.back() == '"') {
            s.value = s.value.substr(1, s.value.size() - 2);
        }
        if (utf8::hasControl(s.value)) {
            error = where + s.name + " holds control characters";
            return false;
        }
        if (s.name == "config") {
            error = where + "a configuration file cannot name another one";
            return false;
        }
        // emplace leaves an existing entry alone, so on a duplicate at->second is the line that
        // set the name first.
        if (const auto [at, fresh] = seen.emplace(s.name, number); !fresh) {
            error = where + s.name + " is set twice (first on line " + std::to_string(at->second) + ")";
            return false;
        }
        // Each setting is checked the way its flag is, with a stand-in database
        // (the file need not name one when the command line does).
        std::string why;
        if (!ServerOptions::parse({"--db=-", "--" + s.name + "=" + s.value}, &noEnvironment, why)) {
            error = where + why;
            return false;
        }
        settings.push_back(std::move(s));
    }
    return true;
}

bool ConfigFile::apply(std::vector<std::string>& args, const char* (*environment)(const char*),
                       std::string& error) {
    std::string path;
    if (!takeConfigFlag(args, path, error)) {
        return false;
    }
    // An empty path counts as none, so "--config=" also falls back on the environment.
    if (path.empty()) {
        const char* fromEnvironment = environment("VAULT_CONFIG");
        if (fromEnvironment == nullptr || *fromEnvironment == '\0') {
            return true;
        }
        path = fromEnvironment;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the configuration file " + path + ": " + std::strerror(errno);
        return false;
    }
    std::string text;
    char chunk[4096];
    // The last read usually comes up short and fails, yet its bytes count: 5000 bytes arrive as
    // 4096, then 904, and the next gcount of 0 ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > kMaxFileSize) {
            error = path + ": larger than a configuration file can be (1 MiB)";
            return false;
        }
    }
    std::vector<Setting> settings;
    if (!parse(text, path, settings, error)) {
        return false;
    }
    std::vector<std::string> fromFile;
    for (const Setting& s : settings) {
        const char* variable = environmentVariable(s.name);
        const char* value = variable != nullptr ? environment(variable) : nullptr;
        // A variable set to nothing counts as unset, and the file's value stays.
        if (value != nullptr && *value != '\0') {
            continue;  // the environment wins over the file
        }
        fromFile.push_back("--" + s.name + "=" + s.value);
    }
    // In front, so that every flag of the command line comes later and wins.
    args.insert(args.begin(), fromFile.begin(), fromFile.end());
    return true;
}
