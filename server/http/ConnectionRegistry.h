#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>

// The open connections of a server, each with what it does when the server
// stops: an HTTP connection closes once it has answered the request it is
// on (at once when it is waiting for one), a chat connection closes with
// "going away" (1001) so that its client connects to another server.
class ConnectionRegistry {
public:
    using GoAway = std::function<void()>;
    using Id = std::uint64_t;

    Id add();
    // What connection `id` does when the server stops, replacing what it did
    // before (an HTTP connection handed to the chat). When the server is
    // stopping already, it runs at once.
    void onStop(Id id, GoAway goAway);
    void remove(Id id);
    // Tells every open connection, and every one that comes later, that the
    // server stops.
    void stopAll();
    bool stopping() const;
    std::size_t open() const;

private:
    mutable std::mutex mutex_;
    std::unordered_map<Id, GoAway> open_;
    Id next_ = 0;
    bool stopping_ = false;
};
