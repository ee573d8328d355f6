#pragma once

#include "AddressCounter.h"
#include "BodyBudget.h"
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
    // How long a client may send nothing while it owes part of a request, or
    // read nothing of a reply; and how long a kept-alive connection may wait
    // for its next request.
    std::chrono::seconds timeout{30};
    // What a client must keep up while it sends a request or reads a reply:
    // at least this many bytes in every kRateWindow (0: no minimum).
    std::size_t minRate = 2048;
    static constexpr std::chrono::seconds kRateWindow{10};
    std::size_t maxBody = 8u << 20;
    std::size_t maxConnections = 20000;
    // Open connections of one client address (0: no limit). Not applied
    // behind a load balancer (forwardedFor), where every connection comes
    // from the balancer.
    std::size_t connectionsPerAddress = 256;
    // How long a request waits for room in the body budget before it is
    // refused with 503.
    std::chrono::milliseconds bodyWait{5000};
    // Take the client's address from the last X-Forwarded-For entry (behind
    // a load balancer that appends it) rather than from the connection.
    bool forwardedFor = false;
    std::atomic<std::size_t> connections{0};
    ConnectionRegistry registry;  // who to tell when the server stops
    AddressCounter addresses;     // open connections per client address
    // Request bodies held at once (--body-memory).
    std::unique_ptr<BodyBudget> bodies = std::make_unique<BodyBudget>(std::size_t{256} << 20);
};
