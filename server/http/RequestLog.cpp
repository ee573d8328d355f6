#include "RequestLog.h"

#include "ServerLog.h"

#include <cstdio>

void RequestLog::write(std::string_view method, std::string_view path, unsigned status,
                       std::chrono::steady_clock::duration took, std::string_view id) {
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
