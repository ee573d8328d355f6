/*
 * Counts under one mutex, and an entry goes when its count falls to zero, so the map holds just
 * the keys with open connections.
 */
#include "AddressCounter.h"

bool AddressCounter::add(const std::string& key, std::size_t limit) {
    std::lock_guard lock(mutex_);
    std::size_t& n = open_[key];
    // With a limit of 2, a third add() finds n at 2 and is refused uncounted, so the caller must
    // not pair it with a remove().
    if (limit != 0 && n >= limit) {
        if (n == 0) {
            open_.erase(key);
        }
        return false;
    }
    ++n;
    return true;
}

void AddressCounter::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto found = open_.find(key);
    if (found != open_.end() && --found->second == 0) {
        open_.erase(found);
    }
}

std::size_t AddressCounter::addresses() const {
    std::lock_guard lock(mutex_);
    return open_.size();
}
