#pragma once

#include "BackendData.h"
#include "ServerOptions.h"

#include <memory>

class Store;

// One running server: the store, the HTTP endpoints and the chat on one
// listening address, until SIGINT or SIGTERM.
class VaultServer {
public:
    VaultServer(const ServerOptions& options, BackendData data, std::unique_ptr<Store> store);
    ~VaultServer();
    // Serves until a stop signal; returns the exit status.
    int run();

private:
    ServerOptions options_;
    BackendData data_;
    std::unique_ptr<Store> store_;
};
