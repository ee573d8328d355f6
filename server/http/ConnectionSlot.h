#pragma once

#include "ServerContext.h"

// One open connection counted against ServerContext::maxConnections; the
// count drops when the last holder of the slot goes.
class ConnectionSlot {
public:
    explicit ConnectionSlot(ServerContext& context) : context_(&context) { ++context_->connections; }
    ~ConnectionSlot() { --context_->connections; }
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;

private:
    ServerContext* context_;
};
