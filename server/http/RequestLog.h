#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

// The log of the requests: each is counted (Metrics), and given its line
// (method, path, status, duration and the account Id when the request names
// one; keys and snapshots never appear) when it failed (a status of 400 or
// more) or was slow, and otherwise one time in `sample`. Failed lines past
// kFailedPerSecond in a second are only counted, so a flood of bad requests
// cannot flood the log; the summary says how many.
class RequestLog {
public:
    static constexpr unsigned kFailedPerSecond = 100;
    static constexpr std::chrono::seconds kSlow{1};

    // One in `sample` successful requests is logged (1: every one; 0: none).
    static void configure(unsigned sample);
    static void write(std::string_view method, std::string_view path, unsigned status,
                      std::chrono::steady_clock::duration took, std::string_view id);
    // Failed requests not logged since the start (past kFailedPerSecond).
    static std::uint64_t unlogged();
};
