#pragma once

#include "RateWindow.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

// A RateWindow for each of many callers (an account, a client address, a
// device), shared by every thread of a server. Callers whose window has
// passed are forgotten from time to time; while `maxKeys` callers are
// recent, a new one is refused rather than let the table grow without end.
class RateLimiter {
public:
    RateLimiter(std::size_t count, RateWindow::Clock::duration window, std::size_t maxKeys = 200000)
        : count_(count), window_(window), maxKeys_(maxKeys) {}

    // Counts an event of `key` at `now` when its limit allows it.
    bool allow(const std::string& key, RateWindow::Clock::time_point now) {
        std::lock_guard lock(mutex_);
        const bool full = windows_.size() >= maxKeys_;
        if (++calls_ % kSweepEvery == 0 || (full && now - lastSweep_ >= std::chrono::seconds(1))) {
            lastSweep_ = now;
            for (auto it = windows_.begin(); it != windows_.end();) {
                it = it->second.idle(now) ? windows_.erase(it) : std::next(it);
            }
        }
        auto found = windows_.find(key);
        if (found == windows_.end()) {
            if (windows_.size() >= maxKeys_) {
                return false;
            }
            found = windows_.emplace(key, RateWindow(count_, window_)).first;
        }
        return found->second.allow(now);
    }

    // Takes back the latest event allow() counted for `key`.
    void refund(const std::string& key) {
        std::lock_guard lock(mutex_);
        const auto found = windows_.find(key);
        if (found != windows_.end()) {
            found->second.undo();
        }
    }

private:
    static constexpr std::size_t kSweepEvery = 4096;

    std::size_t count_;
    RateWindow::Clock::duration window_;
    std::size_t maxKeys_;
    std::mutex mutex_;
    std::unordered_map<std::string, RateWindow> windows_;
    std::size_t calls_ = 0;
    RateWindow::Clock::time_point lastSweep_{};
};
