#pragma once

#include "ConnectionRegistry.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>

class VaultRoutes;
class ChatHub;
class Vault;

// What every connection of a server shares.
struct ServerContext {
    VaultRoutes& routes;
    Vault& vault;
    ChatHub& chat;
    std::chrono::seconds timeout{30};  // to receive a request, to read a body, to write a reply
    std::size_t maxBody = 8u << 20;
    std::size_t maxConnections = 20000;
    std::atomic<std::size_t> connections{0};
    ConnectionRegistry registry;  // who to tell when the server stops
};
