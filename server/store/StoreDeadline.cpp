/*
 * A per-thread deadline that nests: each object saves the value it found and restores it, so
 * objects must be destroyed in reverse order on their own thread.
 */
#include "StoreDeadline.h"

#include <algorithm>

namespace {

thread_local StoreDeadline::Clock::time_point threadDeadline = StoreDeadline::Clock::time_point::max();

}  // namespace

StoreDeadline::StoreDeadline(Clock::time_point at) : previous_(threadDeadline) {
    // A nested deadline can only shorten the outer one.
    threadDeadline = std::min(at, previous_);
}

StoreDeadline::~StoreDeadline() {
    threadDeadline = previous_;
}

StoreDeadline::Clock::time_point StoreDeadline::current() {
    return threadDeadline;
}

std::chrono::milliseconds StoreDeadline::left(std::chrono::milliseconds otherwise) {
    if (!isSet()) {
        return otherwise;
    }
    // Rounded up: 0.3 ms left gives 1, not 0.
    const auto rest = std::chrono::ceil<std::chrono::milliseconds>(threadDeadline - Clock::now());
    return std::max(rest, std::chrono::milliseconds(0));
}
