/*
 * Reserves and returns bytes on one shared atomic counter, without a lock.
 */
#include "BodyBudget.h"

bool BodyBudget::take(std::size_t bytes) {
    std::size_t used = used_.load(std::memory_order_relaxed);
    do {
        // Testing bytes first keeps limit_ - bytes from wrapping below zero.
        if (bytes > limit_ || used > limit_ - bytes) {
            return false;
        }
    } while (!used_.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed));
    return true;
}

void BodyBudget::give(std::size_t bytes) {
    // Giving back more than was taken would wrap the unsigned count.
    used_.fetch_sub(bytes, std::memory_order_relaxed);
}
