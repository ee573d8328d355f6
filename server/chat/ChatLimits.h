#pragma once

#include <chrono>
#include <cstddef>

// What one chat connection may do.
struct ChatLimits {
    std::size_t maxMessage = 500;                                               // characters
    std::size_t rateCount = 10;                                                 // messages per connection ...
    std::chrono::steady_clock::duration rateWindow = std::chrono::seconds(10);  // ... in this time
    std::size_t perAccount = 4;    // connections of one account on this server
    std::size_t maxChannels = 16;  // channels one connection listens to
    std::size_t maxName = 64;      // characters of a user id or channel name
    std::size_t history = 100;     // messages kept per channel
    // The history of every channel together: the channels kept (the ones
    // written to longest ago go first) and, in memory, their bytes.
    std::size_t historyChannels = 1000;
    std::size_t historyBytes = std::size_t{32} << 20;
};
