#pragma once

#include <string>
#include <string_view>

// The server's log on standard error: one line per event, stamped with the
// UTC time. Lines are handed to a writer thread and written in batches, so a
// busy server does not queue its requests behind the log; flush() (called
// at exit) writes what is still waiting. Texts that came from a client go
// through clean() first.
class ServerLog {
public:
    static void line(std::string_view text);
    static void flush();
    // The text with control characters escaped and cut to `limit` bytes, so a
    // client cannot forge or flood log lines.
    static std::string clean(std::string_view text, std::size_t limit = 96);
};
