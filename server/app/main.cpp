// vault-server: the game's backend and chat, and its admin commands.

#include "BackendData.h"
#include "ConfigFile.h"
#include "GameVersion.h"
#include "ServerLog.h"
#include "ServerOptions.h"
#include "Store.h"
#include "StoreBackup.h"
#include "StoreFactory.h"
#include "Utf8.h"
#include "VaultServer.h"

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

// Thousands of idle connections need as many descriptors as the system allows.
void raiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        // The soft limit goes up to the hard one, which needs no privilege: with 1024 and 4096 it
        // becomes 4096. If either call fails, the old limit stays and startup goes on.
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

// A plain function, so that main can pass its address to ConfigFile::apply and
// ServerOptions::parse; it returns null for a variable that is not set.
const char* environment(const char* name) {
    return std::getenv(name);
}

int promoSet(Store& store, const ServerOptions& o) {
    // Only the slot must be non-empty; an empty code passes. Refusing control characters in both
    // keeps promoList's output at one line per promotion, with a single tab between slot and code.
    if (o.slot.empty() || !utf8::valid(o.slot) || utf8::hasControl(o.slot) || !utf8::valid(o.code) ||
        utf8::hasControl(o.code)) {
        std::cerr << "vault-server: the slot must be a non-empty text, and slot and code plain UTF-8 text\n";
        return 2;
    }
    store.setPromotion(o.slot, o.code);
    std::cout << "promotion " << o.slot << " = " << o.code << "\n";
    return 0;
}

int promoList(Store& store) {
    for (const Promotion& p : store.promotions()) {
        std::cout << p.slot << "\t" << p.code << "\n";
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever the log still holds is written on the way out.
    struct FlushLog {
        // As the first local of main this is destroyed last, after the server, the store and the
        // data, and it runs on each return below, the early ones included.
        ~FlushLog() { ServerLog::flush(); }
    } flushLog;
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    if (!ConfigFile::apply(args, &environment, error)) {
        std::cerr << "vault-server: " << error << "\n";
        // Status 2 stands for bad input or missing data, 1 for a store that failed.
        return 2;
    }
    const std::optional<ServerOptions> options = ServerOptions::parse(args, &environment, error);
    if (!options) {
        std::cerr << "vault-server: " << error << "\n(see vault-server --help)\n";
        return 2;
    }
    // Help and version answer before the data folder or the store is touched, so they work without
    // either.
    if (options->command == ServerOptions::Command::Help) {
        std::cout << ServerOptions::usage();
        return 0;
    }
    if (options->command == ServerOptions::Command::Version) {
        std::cout << "vault-server " << protocol::kAppVersion << "\n";
        return 0;
    }
    // Copies of a store work on the file alone, while its servers run.
    if (options->command == ServerOptions::Command::Backup) {
        return StoreBackup::backup(options->db, options->file, std::cout, std::cerr);
    }
    if (options->command == ServerOptions::Command::Restore) {
        // The same two paths as for a backup, in the opposite order.
        return StoreBackup::restore(options->file, options->db, std::cout, std::cerr);
    }
    // Writing to a connection the peer has closed raises SIGPIPE, which would end the process;
    // with the signal ignored, the write fails with an error instead.
    std::signal(SIGPIPE, SIG_IGN);
    raiseDescriptorLimit();

    const bool serving = options->command == ServerOptions::Command::Serve;
    BackendData data;
    bool haveData = false;
    try {
        data = BackendData::load(options->dataDir(argv[0]));
        // Set only once load has returned, so an admin command running without data skips the
        // seeding below.
        haveData = true;
    } catch (const std::exception& e) {
        // The server needs its build number; the admin commands can do without.
        std::cerr << "vault-server: " << e.what() << " (give the data folder with --data DIR)\n";
        if (serving) {
            return 2;
        }
    }
    std::unique_ptr<Store> store;
    try {
        StoreFactory::Sizes sizes;
        sizes.readConnections = options->readConnections;
        sizes.writeConnections = options->writeConnections;
        sizes.budget = options->storeDeadline;
        store = StoreFactory::open(options->db, sizes);
        if (haveData && store->seedPromotions(data.promotions)) {
            ServerLog::line("vault-server: the promotions table was empty; " +
                            std::to_string(data.promotions.size()) + " promotions taken from backend.json");
        }
    } catch (const StoreError& e) {
        std::cerr << "vault-server: " << e.what() << "\n";
        return 1;
    }
    try {
        // The two promotion commands end here; what has not returned by now goes on to serve.
        switch (options->command) {
            case ServerOptions::Command::PromoSet:
                return promoSet(*store, *options);
            case ServerOptions::Command::PromoList:
                return promoList(*store);
            default:
                break;
        }
    } catch (const StoreError& e) {
        std::cerr << "vault-server: " << e.what() << "\n";
        return 1;
    }
    // Both are moved from, so data and store must not be used after this line; the server now owns
    // the store.
    VaultServer server(*options, std::move(data), std::move(store));
    return server.run();
}
