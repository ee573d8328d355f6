#pragma once

#include "AccountRecord.h"
#include "StoreCall.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

// Looks accounts up for the requests of one network thread, on that thread,
// without blocking it: a store whose reads go over the network answers each
// lookup from its own connection's replies, and the request's answer needs no
// other thread. Everything of it runs on its thread (the io_context it was
// made for), except the answers given by the deadline watch.
class AccountFetcher {
public:
    // Empty inside when there is no such account; empty outside when the
    // store failed.
    using Done = std::function<void(std::optional<std::optional<AccountRecord>>)>;

    virtual ~AccountFetcher() = default;

    // Answers through `answer` once `call` is claimed; a call the deadline
    // watch answered first is left alone.
    virtual void fetch(std::string id, std::shared_ptr<StoreCall> call, std::shared_ptr<Done> answer) = 0;
};
