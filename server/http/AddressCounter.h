#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

// The open connections of each client address, for the limit per address.
class AddressCounter {
public:
    // Counts a connection from `key` unless it has `limit` open already (0:
    // no limit); false when it does.
    bool add(const std::string& key, std::size_t limit);
    void remove(const std::string& key);
    std::size_t addresses() const;

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::size_t> open_;
};
