#pragma once

#include "Latencies.h"

#include <cstdint>
#include <functional>
#include <string>

// Keeps `connections` kept-alive HTTP connections busy, each sending its next
// request as soon as the last one is answered, and measures every exchange.
class HttpLoad {
public:
    struct Result {
        std::uint64_t ok = 0;
        std::uint64_t failed = 0;
        double seconds = 0;
        Latencies latencies;
    };
    // The raw bytes of request `n` of connection `c`.
    using Request = std::function<const std::string&(unsigned c, std::uint64_t n)>;
    // Whether a reply (status and body) counts as a success.
    using Check = std::function<bool(unsigned status, const std::string& body)>;

    static Result run(unsigned short port, unsigned connections, double warmupSeconds, double seconds,
                      Request request, Check check, unsigned threads);
};
