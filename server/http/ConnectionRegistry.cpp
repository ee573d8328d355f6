/*
 * Holds one stop callback per open connection under a mutex. add() makes an empty entry, onStop()
 * fills or replaces it, and stopAll() moves the callbacks out and runs them after unlocking, so
 * each is run at most once.
 */
#include "ConnectionRegistry.h"

#include <vector>

ConnectionRegistry::Id ConnectionRegistry::add() {
    std::lock_guard lock(mutex_);
    // Ids count up from 1 and are not reused, so a late remove() cannot hit another connection's
    // entry.
    const Id id = ++next_;
    open_.emplace(id, GoAway{});
    return id;
}

void ConnectionRegistry::onStop(Id id, GoAway goAway) {
    {
        std::lock_guard lock(mutex_);
        const auto found = open_.find(id);
        if (found == open_.end()) {
            return;
        }
        // Read under the lock that stopAll() sets it under, so a callback is either stored in time
        // for stopAll() or run below.
        if (!stopping_) {
            found->second = std::move(goAway);
            return;
        }
        found->second = {};
    }
    if (goAway) {
        goAway();  // the server stops already
    }
}

void ConnectionRegistry::remove(Id id) {
    std::lock_guard lock(mutex_);
    open_.erase(id);
}

void ConnectionRegistry::stopAll() {
    std::vector<GoAway> told;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (auto& [id, goAway] : open_) {
            if (goAway) {
                told.push_back(std::move(goAway));
                // A moved-from std::function has an unspecified state, so it is emptied
                // explicitly.
                goAway = {};
            }
        }
    }
    // Outside the lock: a connection may end (and leave the registry) meanwhile.
    for (const GoAway& goAway : told) {
        goAway();
    }
}

bool ConnectionRegistry::stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

std::size_t ConnectionRegistry::open() const {
    std::lock_guard lock(mutex_);
    return open_.size();
}
