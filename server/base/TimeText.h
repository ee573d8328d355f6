#pragma once

#include <cstdint>
#include <string>

// Times the server keeps (microseconds since 1970, UTC) and how it writes them.
class TimeText {
public:
    static std::int64_t nowMicros();
    // "yyyy-MM-dd HH:mm:ss" in UTC.
    static std::string format(std::int64_t micros);
    // "yyyy-MM-dd HH:mm:ss.zzz" in UTC, for the request log.
    static std::string formatMillis(std::int64_t micros);
};
