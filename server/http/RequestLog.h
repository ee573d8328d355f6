#pragma once

#include <chrono>
#include <string_view>

// The one log line of a request: method, path, status, duration and the
// account Id when the request names one. Keys and snapshots never appear.
class RequestLog {
public:
    static void write(std::string_view method, std::string_view path, unsigned status,
                      std::chrono::steady_clock::duration took, std::string_view id);
};
