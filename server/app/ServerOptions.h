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
    unsigned threads = 0;          // 0: one per processor core (see threadCount())
    unsigned timeoutSeconds = 30;  // the idle timeout: a client silent this long is dropped
    std::size_t minRate = 2048;    // bytes a second a request or reply must keep up (0: none)
    std::size_t maxConnections = 20000;
    // The limits that keep one client from taking what everyone else needs
    // (0 lifts a limit).
    std::size_t connectionsPerAddress = 256;
    std::size_t bodyMemory = std::size_t{256} << 20;  // request bodies held at once, in bytes
    std::size_t maxSnapshot = std::size_t{2} << 20;
    std::size_t registrationsPerHour = 100;  // per client address
    std::size_t maxAccountBytes = std::size_t{4} << 20;
    std::size_t chatHistoryBytes = std::size_t{32} << 20;  // the chat's history in memory, all channels
    std::size_t chatChannels = 1000;                       // channels whose history is kept
    unsigned logSample = 1000;      // one in this many successful requests gets its log line (0: none)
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
    unsigned writeConnections = 4;  // writing connections to PostgreSQL (SQLite always has one writer)
    // Network threads that look accounts up on a PostgreSQL connection of their own (the others'
    // lookups go to the read threads).
    unsigned fetchConnections = 16;

    // The options, or nothing with the reason in `error`. `environment`
    // looks a variable up (getenv in the program, a table in tests).
    static std::optional<ServerOptions> parse(const std::vector<std::string>& args,
                                              const char* (*environment)(const char*), std::string& error);
    static std::string usage();
    // A number of bytes: digits, optionally followed by K, M or G (KiB, MiB,
    // GiB); false when the text is not one or passes `max`.
    static bool bytes(const std::string& text, unsigned long long max, unsigned long long& out);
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
