#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The command line of vault-server. Every setting may also come from the
// environment (VAULT_LISTEN, VAULT_DB, VAULT_DATA, VAULT_REDIS); a flag wins.
// Both win over the configuration file (see ConfigFile).
struct ServerOptions {
    enum class Command { Serve, Help, Version, PromoSet, PromoList, Backup, Restore };

    Command command = Command::Serve;
    std::string listen = "127.0.0.1:8480";
    std::string db;
    std::string data;
    std::string redis;
    unsigned threads = 0;  // 0: one per processor core (see threadCount())
    unsigned timeoutSeconds = 30;
    std::size_t maxConnections = 20000;
    bool forwardedFor = false;      // --client-address forwarded-for
    std::string slot;               // promo set
    std::string code;               // promo set
    std::string file;               // backup, restore: the copy
    unsigned shutdownSeconds = 10;  // how long a stopping server waits for requests and chats to end
    // For tests only, never set by default: a file whose "yyyy-MM-dd HH:mm:ss" (UTC) the time
    // endpoint answers instead of the clock, read at every request.
    std::string testClock;
    // How long one request may take in the store (connect, statements, commit) before it is answered 503.
    std::chrono::milliseconds storeDeadline{5000};
    unsigned readConnections = 8;   // reading connections (and read threads) to the store
    unsigned writeConnections = 8;  // writing connections to PostgreSQL (SQLite always has one writer)

    // The options, or nothing with the reason in `error`. `environment`
    // looks a variable up (getenv in the program, a table in tests).
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args,
                                              const char* (*environment)(const char*), std::string& error);
    static std::string usage();
    // HOST:PORT or [IPv6]:PORT.
    static bool splitListen(const std::string& listen, std::string& host, unsigned short& port,
                            std::string& error);
    // The network and database threads: as given, else one per processor core
    // (at least two).
    unsigned threadCount() const;
    // The data folder: as given, else the data/ next to the program's bin/ (a build folder), else the
    // installed share/vault-server/ next to it, else ./data.
    std::string dataDir(const std::string& programPath) const;
};
