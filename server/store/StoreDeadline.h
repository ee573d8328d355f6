#pragma once

#include <chrono>

// The time by which the store calls of the current thread must be done. A
// read thread or a writer sets it for the request it works on, and the
// stores read it for every connect, statement and commit (a PostgreSQL
// connection waits for its socket no longer, an SQLite connection interrupts
// its statement), throwing StoreTimeout when it has passed. A thread with no
// deadline set (the admin commands, the start) waits as long as the store's
// own limits allow.
class StoreDeadline {
public:
    using Clock = std::chrono::steady_clock;

    // Sets this thread's deadline until the object goes.
    explicit StoreDeadline(Clock::time_point at);
    ~StoreDeadline();
    StoreDeadline(const StoreDeadline&) = delete;
    StoreDeadline& operator=(const StoreDeadline&) = delete;

    // This thread's deadline; Clock::time_point::max() when none is set.
    static Clock::time_point current();
    static bool isSet() { return current() != Clock::time_point::max(); }
    static bool passed() { return isSet() && Clock::now() >= current(); }
    // What is left of it, at least zero; `otherwise` when none is set.
    static std::chrono::milliseconds left(std::chrono::milliseconds otherwise);

private:
    Clock::time_point previous_;
};
