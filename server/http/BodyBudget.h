#pragma once

#include <atomic>
#include <cstddef>

// The request bodies a server holds at once, across all its connections: a
// body takes its size from the budget before it is read and gives it back
// when its request has ended. A connection that finds no room waits (it
// reads nothing meanwhile) or is refused, so a crowd of large uploads cannot
// take the memory of the machine.
class BodyBudget {
public:
    // Bodies up to this size take nothing: every connection may hold that
    // much anyway, as it may a header.
    static constexpr std::size_t kFree = 16 * 1024;

    explicit BodyBudget(std::size_t limit) : limit_(limit) {}

    // Takes `bytes` when there is room; false when there is not.
    bool take(std::size_t bytes);
    void give(std::size_t bytes);
    std::size_t used() const { return used_.load(std::memory_order_relaxed); }
    std::size_t limit() const { return limit_; }

private:
    std::size_t limit_;
    std::atomic<std::size_t> used_{0};
};
