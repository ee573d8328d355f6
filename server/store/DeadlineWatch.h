#pragma once

#include "StoreCall.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Answers the store calls whose deadline passes before their worker is done
// with them, from a thread of its own, so that a request is answered in time
// even while every read thread or the writer is stuck in the store (a
// database that stopped answering, a disk that stalls inside a commit).
// Calls of one span are kept in the order they came, which is the order of
// their deadlines; the watch wakes at the earliest deadline still open, and
// at least ten times a second to let go of the calls answered meanwhile.
class DeadlineWatch {
public:
    DeadlineWatch();
    ~DeadlineWatch();
    DeadlineWatch(const DeadlineWatch&) = delete;
    DeadlineWatch& operator=(const DeadlineWatch&) = delete;

    void watch(std::shared_ptr<StoreCall> call);
    // How many calls the watch answered.
    std::uint64_t expired() const { return expired_; }

private:
    struct Lane {
        StoreCall::Clock::duration span;
        std::deque<std::shared_ptr<StoreCall>> calls;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Lane> lanes_;
    bool stopping_ = false;
    std::atomic<std::uint64_t> expired_{0};
    std::thread thread_;
};
