#pragma once

#include "ServerContext.h"

#include <string>

// One open connection counted against ServerContext::maxConnections (and,
// when it has an address key, against the connections of its address); the
// counts drop when the last holder of the slot goes. The slot also keeps the
// connection's place in the registry the server tells when it stops.
class ConnectionSlot {
public:
    explicit ConnectionSlot(ServerContext& context, std::string address = {})
        : context_(&context), id_(context.registry.add()), address_(std::move(address)) {
        ++context_->connections;
    }
    ~ConnectionSlot() {
        context_->registry.remove(id_);
        if (!address_.empty()) {
            context_->addresses.remove(address_);
        }
        --context_->connections;
    }
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;

    // What the connection holding the slot does when the server stops (on
    // any thread; it posts to the connection's own).
    void onStop(ConnectionRegistry::GoAway goAway) { context_->registry.onStop(id_, std::move(goAway)); }

private:
    ServerContext* context_;
    ConnectionRegistry::Id id_;
    std::string address_;  // counted in context_->addresses
};
