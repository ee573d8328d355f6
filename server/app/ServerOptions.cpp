/*
 * Turns the command line and four environment variables into one checked set of options, or into a
 * single error text. parse lays values down in order, defaults first, then the environment, then
 * each flag from left to right, so the last one written wins. Words without dashes are kept aside
 * and read as a command once all flags are known. The small number readers accept a text only as a
 * whole and within a bound, and parse adds the lower limits. The server start later asks the
 * finished options for the thread count, the data folder and the split listen address.
 */
#include "ServerOptions.h"

#include "BackendData.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <thread>

namespace {

// The whole text must be plain decimal digits: from_chars takes no leading space or plus sign, and
// for an unsigned type no minus. "12x" fails because end stops before the x, and a value too large
// for the type fails through ec. After a false, out may still hold a parsed number, so callers
// must not use it.
bool number(const std::string& text, unsigned long long max, unsigned long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && out <= max;
}

// Seconds with up to three decimals ("5", "0.5", "2.25"), as milliseconds.
bool millis(const std::string& text, unsigned long long& out) {
    // Without a dot, find gives npos and substr(0, npos) is the whole text, so "5" and "5.25" take
    // the same path. ".5" is refused, since the part before the dot is then empty.
    const std::size_t dot = text.find('.');
    unsigned long long whole = 0;
    if (!number(text.substr(0, dot), 1000000, whole)) {
        return false;
    }
    unsigned long long fraction = 0;
    if (dot != std::string::npos) {
        std::string digits = text.substr(dot + 1);
        // "5." is refused for its empty fraction and "0.1234" for its fourth digit, so nothing is
        // rounded silently.
        if (digits.empty() || digits.size() > 3 || !number(digits, 999, fraction)) {
            return false;
        }
        // The padding counts digits rather than the fraction's size, which keeps leading zeros
        // right: "2.25" gives 25, one zero short, so 250 and 2250 ms in all; "0.05" gives 5 from
        // two digits, so 50 ms.
        while (digits.size() < 3) {
            digits += '0';
            fraction *= 10;
        }
    }
    out = whole * 1000 + fraction;
    return true;
}

}  // namespace

// Strips one optional unit letter, reads the rest as a number and shifts it into bytes: "4K"
// becomes 4 with a shift of 10, so 4096. A lone "K" leaves no digits and fails. The parsed number
// sits in a local, so out keeps its old value when the digits are refused.
bool ServerOptions::bytes(const std::string& text, unsigned long long max, unsigned long long& out) {
    std::string digits = text;
    unsigned shift = 0;
    if (!digits.empty()) {
        switch (digits.back()) {
            case 'K':
            case 'k':
                shift = 10;
                break;
            case 'M':
            case 'm':
                shift = 20;
                break;
            case 'G':
            case 'g':
                shift = 30;
                break;
            default:
                break;
        }
        // Only a recognised letter is removed. Another one, as in "4T", stays in the digits and
        // makes number() fail.
        if (shift != 0) {
            digits.pop_back();
        }
    }
    unsigned long long n = 0;
    // The bound is scaled down before the shift, so the shift cannot overflow. With a max of 8M,
    // "9M" is compared as 9 against 8 and refused before anything is multiplied.
    if (!number(digits, max >> shift, n)) {
        return false;
    }
    out = n << shift;
    return out <= max;
}

// The defaults and ranges in this text are written by hand, apart from the initial values in
// ServerOptions and the checks in parse. Whoever changes one of those has to change it here too.
std::string ServerOptions::usage() {
    return R"(vault-server: the game's backend (saves, promotions, version, achievements, leaderboard) and its chat

usage:
  vault-server --db PATH|postgresql://URL [--listen HOST:PORT] [--data DIR] [--redis redis://HOST:PORT]
               [--threads N] [--timeout SECONDS] [--min-rate BYTES] [--max-connections N]
               [--connections-per-address N] [--body-memory BYTES] [--max-snapshot BYTES]
               [--registrations-per-hour N] [--max-account-bytes BYTES] [--chat-history-bytes BYTES]
               [--chat-channels N] [--log-sample N] [--shutdown-deadline SECONDS]
               [--store-deadline SECONDS] [--read-connections N] [--write-connections N]
               [--fetch-connections N]
               [--client-address connection|forwarded-for] [--config FILE]
  vault-server promo set SLOT CODE --db ... [--data DIR]
  vault-server promo list --db ... [--data DIR]
  vault-server backup FILE --db PATH
  vault-server restore FILE --db PATH
  vault-server --help
  vault-server --version

options:
  --listen HOST:PORT     where to listen (default 127.0.0.1:8480; port 0 picks a free one)      VAULT_LISTEN
  --db PATH|URL          an SQLite file (created when missing) or a postgresql:// connection URL  VAULT_DB
  --data DIR             the folder holding backend.json (default: data/ next to bin/)          VAULT_DATA
  --redis URL            share the chat with other servers through Redis (default: in memory)   VAULT_REDIS
  --threads N            network and database threads (default: one per processor core)
  --timeout SECONDS      how long a client may send nothing of a request it began, read nothing of
                         a reply, or keep a connection idle between requests (default 30)
  --min-rate BYTES       what a request or reply must move in every 10 s, per second (default 2K;
                         a slower client is dropped with 408; 0: no minimum)
  --max-connections N    open connections at most; later ones are closed at once (default 20000)
  --connections-per-address N
                         open connections of one client address; later ones get 429 (default 256;
                         0: no limit; not applied with --client-address forwarded-for)
  --body-memory BYTES    request bodies held at once across the server; a request past it waits,
                         then gets 503 with Retry-After (default 256M)
  --max-snapshot BYTES   the largest snapshot a save may store; larger gets 413 (default 2M; 0: only
                         the 8 MiB request limit)
  --registrations-per-hour N
                         new accounts per client address per hour; more get 429 (default 100; 0: no
                         limit)
  --max-account-bytes BYTES
                         what one account may keep (snapshot, LastSeen, Coins, achievements); a save
                         or unlock past it gets 507 (default 4M; 0: no limit)
  --chat-history-bytes BYTES
                         the chat history this server keeps in memory, all channels together; past
                         it the channels written to longest ago lose their oldest messages (32M)
  --chat-channels N      channels whose history is kept, in memory or in Redis (default 1000)
  --log-sample N         log one in N successful requests (default 1000; 1: every one; 0: none);
                         failed and slow requests are always logged, and a summary every minute
  --client-address FROM  where the limits per client address read it: "connection" (default), or
                         "forwarded-for", the last X-Forwarded-For entry (only behind a load
                         balancer that appends it to every request)
  --shutdown-deadline S  on SIGTERM, how long to wait for requests in flight and chats to end (default 10)
  --test-clock FILE      for tests only: the time endpoint answers the time written in FILE
                         ("yyyy-MM-dd HH:mm:ss", UTC, read at every request) instead of the clock
  --store-deadline S     how long one request may wait for the store (connect, statements, commit)
                         before it is answered 503 and its transaction rolled back (default 5;
                         0.1 to 600, decimals allowed)
  --read-connections N   connections (and threads) that read the store (default 8)
  --write-connections N  connections that write to PostgreSQL, each with its batch writer
                         (default 4; SQLite always writes through one)
  --fetch-connections N  on PostgreSQL, network threads that fetch accounts on a connection of their
                         own (default 16; 0 to 256; 0: the read threads fetch them)
  --config FILE          read settings from FILE, one NAME = VALUE per line (NAME: a flag without its
                         dashes); the command line and the environment win over it            VAULT_CONFIG

promo set stores the code of a promotion slot ("015" and "15" are different slots; an empty
CODE leaves the slot without a code); promo list prints every slot and its code.
backup copies an SQLite store into FILE (a new file), consistent even while servers write to it;
restore copies such a FILE into an empty store (no accounts yet). PostgreSQL stores are backed up
with pg_dump and pg_restore.
)";
}

// Stops at the first problem and returns nothing, with `error` set. A flag given twice keeps its
// last value, which the configuration file relies on: its settings are put in front of the real
// arguments as flags, so the command line overwrites them.
std::optional<ServerOptions> ServerOptions::parse(const std::vector<std::string>& args,
                                                  const char* (*environment)(const char*),
                                                  std::string& error) {
    ServerOptions o;
    // The pointers lead into o itself, so the loop below fills the fields directly. A new variable
    // needs a row here, and ConfigFile::environmentVariable has to know it as well.
    const std::pair<const char*, std::string*> fromEnvironment[] = {
        {"VAULT_LISTEN", &o.listen}, {"VAULT_DB", &o.db}, {"VAULT_DATA", &o.data}, {"VAULT_REDIS", &o.redis}};
    for (const auto& [name, field] : fromEnvironment) {
        if (const char* value = environment(name); value != nullptr && *value != '\0') {
            *field = value;
        }
    }
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Returning at once skips the database check at the end, so help and version work without
        // --db. A bad flag standing before them is still reported first.
        if (a == "--help" || a == "-h") {
            o.command = Command::Help;
            return o;
        }
        if (a == "--version") {
            o.command = Command::Version;
            return o;
        }
        // Words may stand before, between or after the flags, as they are only collected here. An
        // empty argument is a word too, which lets `promo set 015 ""` arrive with its four words.
        if (a.rfind("--", 0) != 0) {
            words.push_back(a);
            continue;
        }
        std::string flag = a;
        std::string value;
        const std::size_t eq = a.find('=');
        if (eq != std::string::npos) {
            flag = a.substr(0, eq);
            value = a.substr(eq + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is the value whatever it looks like, and moving i past it keeps it
            // from being read as a flag: in `--db --help` the database is named "--help".
            value = args[++i];
        } else {
            error = a + " needs a value";
            return std::nullopt;
        }
        unsigned long long n = 0;
        if (flag == "--listen") {
            o.listen = value;
        } else if (flag == "--db") {
            o.db = value;
        } else if (flag == "--data") {
            o.data = value;
        } else if (flag == "--redis") {
            o.redis = value;
        } else if (flag == "--threads") {
            // Zero is refused here although the field uses it for one thread per core; that choice
            // is made by leaving the flag out.
            if (!number(value, 256, n) || n == 0) {
                error = "--threads takes a number from 1 to 256";
                return std::nullopt;
            }
            o.threads = static_cast<unsigned>(n);
        } else if (flag == "--timeout") {
            if (!number(value, 3600, n) || n == 0) {
                error = "--timeout takes a number of seconds from 1 to 3600";
                return std::nullopt;
            }
            o.timeoutSeconds = static_cast<unsigned>(n);
        } else if (flag == "--max-connections") {
            if (!number(value, 1000000, n) || n == 0) {
                error = "--max-connections takes a number from 1 to 1000000";
                return std::nullopt;
            }
            o.maxConnections = static_cast<std::size_t>(n);
        } else if (flag == "--min-rate") {
            if (!bytes(value, 1ull << 30, n)) {
                error = "--min-rate takes a number of bytes a second (2048, 4K; 0 for no minimum)";
                return std::nullopt;
            }
            o.minRate = static_cast<std::size_t>(n);
        } else if (flag == "--connections-per-address") {
            if (!number(value, 1000000, n)) {
                error = "--connections-per-address takes a number from 0 (no limit) to 1000000";
                return std::nullopt;
            }
            o.connectionsPerAddress = static_cast<std::size_t>(n);
        } else if (flag == "--body-memory") {
            // The upper bound is 1 TiB and the lower one 1048576 bytes, so "1M" just passes and
            // "1023K" does not.
            if (!bytes(value, 1ull << 40, n) || n < (1u << 20)) {
                error = "--body-memory takes a number of bytes of at least 1M (256M, 2G)";
                return std::nullopt;
            }
            o.bodyMemory = static_cast<std::size_t>(n);
        } else if (flag == "--max-snapshot") {
            // Zero has a meaning of its own and must get past the lower bound, so only 1 to 1023
            // are refused as too small.
            if (!bytes(value, 8ull << 20, n) || (n != 0 && n < 1024)) {
                error = "--max-snapshot takes a number of bytes from 1K to 8M (0: only the request limit)";
                return std::nullopt;
            }
            o.maxSnapshot = static_cast<std::size_t>(n);
        } else if (flag == "--registrations-per-hour") {
            if (!number(value, 1000000, n)) {
                error = "--registrations-per-hour takes a number from 0 (no limit) to 1000000";
                return std::nullopt;
            }
            o.registrationsPerHour = static_cast<std::size_t>(n);
        } else if (flag == "--max-account-bytes") {
            if (!bytes(value, 1ull << 30, n) || (n != 0 && n < 1024)) {
                error = "--max-account-bytes takes a number of bytes from 1K to 1G (0: no limit)";
                return std::nullopt;
            }
            o.maxAccountBytes = static_cast<std::size_t>(n);
        } else if (flag == "--chat-history-bytes") {
            if (!bytes(value, 1ull << 40, n) || n < (64u << 10)) {
                error = "--chat-history-bytes takes a number of bytes of at least 64K (32M, 1G)";
                return std::nullopt;
            }
            o.chatHistoryBytes = static_cast<std::size_t>(n);
        } else if (flag == "--chat-channels") {
            if (!number(value, 10000000, n) || n == 0) {
                error = "--chat-channels takes a number from 1 to 10000000";
                return std::nullopt;
            }
            o.chatChannels = static_cast<std::size_t>(n);
        } else if (flag == "--log-sample") {
            // The maximum of 1000000000 fits a 32-bit unsigned, so the cast below loses nothing.
            if (!number(value, 1000000000, n)) {
                error = "--log-sample takes a number from 0 (no request lines) to 1000000000";
                return std::nullopt;
            }
            o.logSample = static_cast<unsigned>(n);
        } else if (flag == "--shutdown-deadline") {
            if (!number(value, 3600, n)) {
                error = "--shutdown-deadline takes a number of seconds from 0 to 3600";
                return std::nullopt;
            }
            o.shutdownSeconds = static_cast<unsigned>(n);
        } else if (flag == "--store-deadline") {
            // n is in milliseconds here: "0.1" gives 100 and passes, "0.05" gives 50 and is
            // refused, and "600.001" gives 600001, one past the end.
            if (!millis(value, n) || n < 100 || n > 600000) {
                error = "--store-deadline takes a number of seconds from 0.1 to 600";
                return std::nullopt;
            }
            o.storeDeadline = std::chrono::milliseconds(n);
        } else if (flag == "--read-connections") {
            if (!number(value, 1024, n) || n == 0) {
                error = "--read-connections takes a number from 1 to 1024";
                return std::nullopt;
            }
            o.readConnections = static_cast<unsigned>(n);
        } else if (flag == "--write-connections") {
            if (!number(value, 64, n) || n == 0) {
                error = "--write-connections takes a number from 1 to 64";
                return std::nullopt;
            }
            o.writeConnections = static_cast<unsigned>(n);
        } else if (flag == "--fetch-connections") {
            // Zero is valid: VaultServer::run then makes no fetchers, as its loop ends before the
            // first one.
            if (!number(value, 256, n)) {
                error = "--fetch-connections takes a number from 0 to 256";
                return std::nullopt;
            }
            o.fetchConnections = static_cast<unsigned>(n);
        } else if (flag == "--client-address") {
            if (value != "connection" && value != "forwarded-for") {
                error = "--client-address takes connection or forwarded-for";
                return std::nullopt;
            }
            o.forwardedFor = value == "forwarded-for";
        } else if (flag == "--test-clock") {
            // An empty testClock is the field's default, meaning no file, so an empty value is
            // refused rather than quietly ignored.
            if (value.empty()) {
                error = "--test-clock takes a file";
                return std::nullopt;
            }
            o.testClock = value;
        } else {
            // Reached only after a value was found, so an unknown flag standing last without one
            // is reported as needing a value.
            error = "unknown option " + flag;
            return std::nullopt;
        }
    }
    // Commands are judged after the loop, when every flag has been read, so `backup FILE --db
    // PATH` and `--db PATH backup FILE` mean the same.
    if (!words.empty() && (words[0] == "backup" || words[0] == "restore")) {
        if (words.size() != 2 || words[1].empty()) {
            error = "usage: vault-server " + words[0] + " FILE --db PATH";
            return std::nullopt;
        }
        o.command = words[0] == "backup" ? Command::Backup : Command::Restore;
        o.file = words[1];
    } else if (!words.empty()) {
        if (words[0] != "promo") {
            error = "unknown command " + words[0];
            return std::nullopt;
        }
        if (words.size() == 2 && words[1] == "list") {
            o.command = Command::PromoList;
        } else if (words.size() == 4 && words[1] == "set") {
            // Slot and code are kept exactly as typed: "015" is not turned into a number, and an
            // empty code is passed on to clear the slot.
            o.command = Command::PromoSet;
            o.slot = words[2];
            o.code = words[3];
        } else {
            error = "usage: vault-server promo set SLOT CODE --db ... | vault-server promo list --db ...";
            return std::nullopt;
        }
    }
    // Every command that gets this far works on a store, the promo and copy commands included.
    if (o.db.empty()) {
        error = "no database: give --db PATH (an SQLite file) or --db postgresql://... (or set VAULT_DB)";
        return std::nullopt;
    }
    std::string host;
    unsigned short port = 0;
    // Only serving opens a port, so a bad VAULT_LISTEN does not stop a backup. The parts are
    // thrown away: VaultServer::run splits the address again without looking at the result, and
    // depends on this check having passed.
    if (o.command == Command::Serve && !splitListen(o.listen, host, port, error)) {
        return std::nullopt;
    }
    return o;
}

// Only the shape and the port are checked. Whether the host is an IP address or "localhost" is
// decided in VaultServer::run. When the port is bad, host has already been written.
bool ServerOptions::splitListen(const std::string& listen, std::string& host, unsigned short& port,
                                std::string& error) {
    std::size_t colon = std::string::npos;
    if (!listen.empty() && listen.front() == '[') {
        const std::size_t close = listen.find(']');
        // The size test comes before the index, so "[::1]" without a port is refused instead of
        // read past its end. For "[::1]:8480" the bracket closes at 4, the host is "::1" and the
        // colon is at 5.
        if (close == std::string::npos || close + 1 >= listen.size() || listen[close + 1] != ':') {
            error = "--listen takes HOST:PORT or [IPv6]:PORT, not " + listen;
            return false;
        }
        host = listen.substr(1, close - 1);
        colon = close + 1;
    } else {
        // The last colon separates the port. A colon at 0, as in ":8480", would leave an empty
        // host and is refused.
        colon = listen.rfind(':');
        if (colon == std::string::npos || colon == 0) {
            error = "--listen takes HOST:PORT, not " + listen;
            return false;
        }
        host = listen.substr(0, colon);
    }
    unsigned long long n = 0;
    if (!number(listen.substr(colon + 1), 65535, n)) {
        error = "--listen: bad port in " + listen;
        return false;
    }
    port = static_cast<unsigned short>(n);
    return true;
}

// hardware_concurrency() may return 0 when the count is unknown, and the minimum of two covers
// that as well as a single core. An explicit 1 is honoured.
unsigned ServerOptions::threadCount() const {
    return threads != 0 ? threads : std::max(2u, std::thread::hardware_concurrency());
}

std::string ServerOptions::dataDir(const std::string& programPath) const {
    // A given folder is returned without a look at whether it exists.
    if (!data.empty()) {
        return data;
    }
    // The running program itself, wherever it was started from (argv[0] is
    // only a name when it was found on the PATH).
    std::error_code ec;
    auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        // Used where /proc is not available; a relative programPath is resolved against the
        // working directory.
        program = std::filesystem::canonical(programPath, ec);
    }
    if (!ec) {
        // Going up twice drops the program's name and its folder: /opt/vault/bin/vault-server
        // gives /opt/vault, so /opt/vault/data is tried first and /opt/vault/share/vault-server
        // second.
        const auto prefix = program.parent_path().parent_path();
        for (const auto& beside : {prefix / "data", prefix / "share" / "vault-server"}) {
            // The test is for the data file itself, so an unrelated or empty data folder does not
            // hide the installed one. With ec passed, a path that cannot be examined counts as
            // absent instead of throwing.
            if (std::filesystem::exists(beside / BackendData::kFileName, ec)) {
                return beside.string();
            }
        }
    }
    // Relative to the working directory and not checked, so a missing file shows only when the
    // data is loaded.
    return "data";
}
