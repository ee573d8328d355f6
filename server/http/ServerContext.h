#pragma once

#include "ConnectionRegistry.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>

class RequestHandler;
class UpgradeHandler;

// What every connection of a server shares.
struct ServerContext {
    RequestHandler& requests;
    UpgradeHandler* upgrades = nullptr;  // the paths served over WebSocket; none when null
    std::chrono::seconds timeout{30};    // to receive a request, to read a body, to write a reply
    std::size_t maxBody = 8u << 20;
    std::size_t maxConnections = 20000;
    // Take the client's address from the last X-Forwarded-For entry (behind
    // a load balancer that appends it) rather than from the connection.
    bool forwardedFor = false;
    std::atomic<std::size_t> connections{0};
    ConnectionRegistry registry;  // who to tell when the server stops
};
