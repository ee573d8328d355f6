/*
 * Counts every request in the metrics, then decides whether it also gets a line. Failed and slow
 * requests draw on one allowance per second for the whole process, and the others are sampled
 * separately on each thread. The shared state is a few relaxed atomics, so write() may run on
 * several threads without a lock.
 */
#include "RequestLog.h"

#include "Metrics.h"
#include "ServerLog.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<unsigned> sampleEvery{1000};
std::atomic<std::int64_t> failedSecond{0};
std::atomic<unsigned> failedInSecond{0};
std::atomic<std::uint64_t> failedUnlogged{0};

// May one more failed request get its line this second?
bool failedLineAllowed() {
    const std::int64_t second =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    std::int64_t seen = failedSecond.load(std::memory_order_relaxed);
    // Only the thread that wins the exchange resets the count for the new second. Another may add
    // to it just before the reset, so the limit is approximate at the turn of a second.
    if (seen != second && failedSecond.compare_exchange_strong(seen, second, std::memory_order_relaxed)) {
        failedInSecond.store(0, std::memory_order_relaxed);
    }
    // fetch_add returns the count before this request: 0 to 99 pass, and the 101st request sees
    // 100 and is only counted.
    if (failedInSecond.fetch_add(1, std::memory_order_relaxed) < RequestLog::kFailedPerSecond) {
        return true;
    }
    failedUnlogged.fetch_add(1, std::memory_order_relaxed);
    return false;
}

}  // namespace

void RequestLog::configure(unsigned sample) {
    sampleEvery.store(sample, std::memory_order_relaxed);
}

std::uint64_t RequestLog::unlogged() {
    return failedUnlogged.load(std::memory_order_relaxed);
}

void RequestLog::write(std::string_view method, std::string_view path, unsigned status,
                       std::chrono::steady_clock::duration took, std::string_view id) {
    Metrics::get().request(path, status, took);
    // A slow success uses the same allowance, so unlogged() includes those as well.
    if (status >= 400 || took >= kSlow) {
        if (!failedLineAllowed()) {
            return;
        }
    } else {
        // Counted per thread: no shared counter on the way of every request.
        thread_local unsigned counted = 0;
        const unsigned every = sampleEvery.load(std::memory_order_relaxed);
        // With a sample of 3, a thread skips two requests, logs the third and starts again; 0
        // returns before the counter moves.
        if (every == 0 || ++counted < every) {
            return;
        }
        counted = 0;
    }
    const double ms = std::chrono::duration<double, std::milli>(took).count();
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.2fms", ms);
    std::string line = ServerLog::clean(method.empty() ? "-" : method, 16) + " " +
                       ServerLog::clean(path.empty() ? "-" : path) + " " + std::to_string(status) + " " +
                       duration;
    if (!id.empty()) {
        line += " id=" + ServerLog::clean(id, 64);
    }
    ServerLog::line(line);
}
