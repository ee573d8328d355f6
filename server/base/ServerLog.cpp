/*
 * Collects log lines in one shared string and writes them to standard error in batches. line()
 * stamps and appends a line, and a background thread calls flush() about every 50 ms, or sooner
 * once 64 KiB are waiting. A caller of line() takes only the short queue lock, not the lock held
 * during the write.
 */
#include "ServerLog.h"

#include "TimeText.h"
#include "Utf8.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

// The lines waiting for the writer, and the writer itself.
class LogQueue {
public:
    static LogQueue& instance() {
        static LogQueue* queue = new LogQueue;  // never destroyed: logging works until the very end
        return *queue;
    }

    void add(std::string&& line) {
        std::lock_guard lock(mutex_);
        // Lines leave in the order in which their add() calls took the lock.
        pending_ += line;
        if (pending_.size() >= kFlushBytes) {
            wake_.notify_one();
        }
    }

    void flush() {
        // Held from the swap through the last write, so that batches of two threads neither mix
        // nor change places. It is taken before mutex_, and that order must stay.
        std::lock_guard write(writeMutex_);
        std::string out;
        {
            std::lock_guard lock(mutex_);
            // The swap empties the queue at once, so add() does not wait for a slow standard
            // error.
            out.swap(pending_);
        }
        const char* p = out.data();
        std::size_t left = out.size();
        while (left > 0) {
            const ssize_t n = ::write(STDERR_FILENO, p, left);
            if (n <= 0) {
                break;  // nowhere to write to: the lines are dropped, the server goes on
            }
            p += n;
            left -= static_cast<std::size_t>(n);
        }
    }

private:
    static constexpr std::size_t kFlushBytes = 64 * 1024;

    LogQueue() {
        std::thread([this] {
            while (true) {
                {
                    std::unique_lock lock(mutex_);
                    wake_.wait_for(lock, std::chrono::milliseconds(50),
                                   [&] { return pending_.size() >= kFlushBytes; });
                }
                flush();
            }
        }).detach();
    }

    std::mutex mutex_;
    std::mutex writeMutex_;
    std::condition_variable wake_;
    std::string pending_;
};

}  // namespace

void ServerLog::line(std::string_view text) {
    std::string out = TimeText::formatMillis(TimeText::nowMicros());
    out += ' ';
    out += text;
    out += '\n';
    LogQueue::instance().add(std::move(out));
}

void ServerLog::flush() {
    LogQueue::instance().flush();
}

std::string ServerLog::clean(std::string_view text, std::size_t limit) {
    std::string out;
    for (const char c : text) {
        // The limit is checked before a character is added, so an escape may pass it by up to
        // three bytes, and the dots come on top.
        if (out.size() >= limit) {
            out += "...";
            break;
        }
        // The backslash is escaped too, so a typed "\x0a" reads differently from an escaped
        // newline.
        if (utf8::isControl(c) || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            out += escaped;
        } else {
            out.push_back(c);
        }
    }
    return out;
}
