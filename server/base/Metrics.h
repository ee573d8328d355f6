#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

// What the server counts for its operator, read at /metrics in the
// Prometheus text format. Counting is a relaxed atomic add into a block of
// counters the counting thread has to itself (one of kShards, picked once per
// thread), so a request costs a few additions and no lock; reading adds the
// blocks up.
class Metrics {
public:
    // The limits that turn a client away.
    enum class Refusal {
        Connections,            // --max-connections
        ConnectionsPerAddress,  // --connections-per-address
        BodyMemory,             // --body-memory: waited too long for room
        Snapshot,               // --max-snapshot
        Registrations,          // --registrations-per-hour
        AccountBytes,           // --max-account-bytes
        IdleClient,             // --timeout: nothing came
        SlowClient,             // --min-rate: too little came
        ChatRate,               // messages per connection
        ChatChannels,           // channels per connection
        Count
    };

    static constexpr std::size_t kRoutes = 32;  // the last one stands for every unknown path
    static constexpr std::size_t kShards = 32;

    static Metrics& get();

    // The paths counted by name (before the server starts); every other path
    // counts as "other", so a client cannot grow the table.
    void setRoutes(const std::vector<std::string>& paths);
    // A request answered with `status` after `took`.
    void request(std::string_view path, unsigned status, std::chrono::steady_clock::duration took);
    void refused(Refusal why);
    // A commit of `writes` writes holding `snapshotBytes` bytes of snapshots.
    void commit(std::size_t writes, std::size_t snapshotBytes);
    void chatMessage();
    // A value read when the metrics are: connections open, chat connections, ...
    void gauge(std::string name, std::string help, std::function<double()> read);
    // Before what the gauges read goes away.
    void clearGauges();
    // The memory the process holds (resident set), in bytes.
    static std::size_t residentBytes();

    // Totals since the start, for the log's summary.
    std::uint64_t requests() const;
    std::uint64_t errors() const;  // replies with a status of 400 or more

    std::string render() const;

private:
    static constexpr std::array<unsigned, 18> kStatuses = {101, 200, 400, 403, 404, 405, 408, 409, 410,
                                                           413, 415, 426, 429, 431, 500, 503, 507, 0};
    static constexpr std::array<double, 15> kLatencyBounds = {
        0.0001, 0.00025, 0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5, 5};
    static constexpr std::array<std::size_t, 10> kBatchBounds = {1, 2, 4, 8, 16, 32, 64, 128, 256, 512};
    using Counter = std::atomic<std::uint64_t>;

    struct alignas(64) Shard {
        Counter requests[kRoutes][kStatuses.size()] = {};
        Counter latency[kRoutes][kLatencyBounds.size() + 1] = {};
        Counter micros[kRoutes] = {};
        Counter refusals[static_cast<std::size_t>(Refusal::Count)] = {};
        Counter chatMessages{0};
    };
    struct Gauge {
        std::string name;
        std::string help;
        std::function<double()> read;
    };

    Metrics() = default;
    Shard& shard();
    std::size_t route(std::string_view path) const;
    static std::size_t statusSlot(unsigned status);

    std::vector<std::string> routes_;
    Shard shards_[kShards];
    Counter commits_{0};
    Counter writes_{0};
    Counter snapshotBytes_{0};
    Counter batch_[kBatchBounds.size() + 1] = {};
    mutable std::mutex gaugesMutex_;
    std::vector<Gauge> gauges_;
};
