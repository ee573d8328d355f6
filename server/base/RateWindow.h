#pragma once

#include <chrono>
#include <cstddef>
#include <deque>

// At most `count` events in any `window` of time.
class RateWindow {
public:
    using Clock = std::chrono::steady_clock;

    RateWindow(std::size_t count, Clock::duration window) : count_(count), window_(window) {}

    // Counts an event at `now` when the limit allows it; false when it does not.
    bool allow(Clock::time_point now) {
        while (!times_.empty() && now - times_.front() >= window_) {
            times_.pop_front();
        }
        if (times_.size() >= count_) {
            return false;
        }
        times_.push_back(now);
        return true;
    }

    // Takes back the latest event counted (it turned out not to count).
    void undo() {
        if (!times_.empty()) {
            times_.pop_back();
        }
    }

    // True when none of the events counted is within the window any more.
    bool idle(Clock::time_point now) const { return times_.empty() || now - times_.back() >= window_; }

private:
    std::size_t count_;
    Clock::duration window_;
    std::deque<Clock::time_point> times_;
};
