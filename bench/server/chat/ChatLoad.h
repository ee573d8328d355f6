#pragma once

#include "Latencies.h"

#include <cstdint>
#include <string>
#include <vector>

// Chat fan-out: `clients` WebSocket clients join one channel, spread over
// the given servers; `senders` of them publish `messages` in all, each
// stamped with its send time; every delivery to every client is measured.
class ChatLoad {
public:
    struct Result {
        std::uint64_t joined = 0;
        std::uint64_t expected = 0;
        std::uint64_t delivered = 0;
        std::uint64_t refused = 0;
        Latencies latencies;
    };

    // Accounts "<prefix><i>" with keys made by accountKey(i) must be registered.
    static Result run(const std::vector<unsigned short>& ports, unsigned clients, unsigned senders,
                      unsigned messages, const std::string& prefix, unsigned threads);
    static std::string accountKey(unsigned i);
};
