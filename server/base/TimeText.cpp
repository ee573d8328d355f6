/*
 * Reads the system clock and formats its microseconds as UTC text, the milliseconds being added to
 * the text in seconds.
 */
#include "TimeText.h"

#include <chrono>
#include <cstdio>
#include <ctime>

std::int64_t TimeText::nowMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

std::string TimeText::format(std::int64_t micros) {
    const std::time_t seconds = static_cast<std::time_t>(micros / 1000000);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

std::string TimeText::formatMillis(std::int64_t micros) {
    char millis[8];
    // Milliseconds are cut, not rounded: 1234567 micros gives 1234, then 234, written ".234".
    std::snprintf(millis, sizeof millis, ".%03d", static_cast<int>((micros / 1000) % 1000));
    return format(micros) + millis;
}
