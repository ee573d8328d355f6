#include "DeadlineWatch.h"

#include <algorithm>

namespace {

constexpr std::chrono::milliseconds kSweepEvery{100};

}  // namespace

DeadlineWatch::DeadlineWatch() : thread_([this] { run(); }) {}

DeadlineWatch::~DeadlineWatch() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void DeadlineWatch::watch(std::shared_ptr<StoreCall> call) {
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        auto lane =
            std::find_if(lanes_.begin(), lanes_.end(), [&](const Lane& l) { return l.span == call->span(); });
        if (lane == lanes_.end()) {
            lanes_.push_back(Lane{call->span(), {}});
            lane = lanes_.end() - 1;
        }
        // A lane that was empty may now hold the earliest deadline.
        wake = lane->calls.empty();
        lane->calls.push_back(std::move(call));
    }
    if (wake) {
        changed_.notify_one();
    }
}

void DeadlineWatch::run() {
    std::vector<std::shared_ptr<StoreCall>> due;
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const auto now = StoreCall::Clock::now();
        auto wake = now + kSweepEvery;
        for (Lane& lane : lanes_) {
            while (!lane.calls.empty()) {
                std::shared_ptr<StoreCall>& front = lane.calls.front();
                if (front->answered()) {
                    lane.calls.pop_front();
                } else if (front->deadline() <= now) {
                    due.push_back(std::move(front));
                    lane.calls.pop_front();
                } else {
                    wake = std::min(wake, front->deadline());
                    break;
                }
            }
        }
        if (!due.empty()) {
            // The answers go out without the lock: they may take a while.
            lock.unlock();
            for (const auto& call : due) {
                if (call->expire()) {
                    ++expired_;
                }
            }
            due.clear();
            lock.lock();
            continue;
        }
        changed_.wait_until(lock, wake);
    }
}
