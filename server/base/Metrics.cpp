/*
 * Counts requests, latencies, refusals, commits and chat messages for the whole process and prints
 * them as Prometheus text. Per-request counts go into a block chosen by the calling thread, commit
 * counts into counters shared by all threads, and gauges are functions called at the moment of
 * reading. render() adds the blocks up while others keep counting, so its figures are not one
 * snapshot. The route table has no lock: setRoutes() has to finish before the first request is
 * counted.
 */
#include "Metrics.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// Indexed by the value of Refusal, so the order must match the enum; the assertion below catches a
// missing or extra name, but not two swapped ones.
constexpr const char* kRefusalNames[] = {
    "connections",   "connections_per_address", "body_memory", "snapshot",
    "registrations", "account_bytes",           "idle_client", "slow_client",
    "chat_rate",     "chat_channels",
};
static_assert(sizeof kRefusalNames / sizeof kRefusalNames[0] ==
              static_cast<std::size_t>(Metrics::Refusal::Count));

std::string number(double v) {
    char text[32];
    // Whole values below 9e15, just under 2^53, print without fraction or exponent. The rest get
    // 17 significant digits, enough to read back the same double: 2.5 stays 2.5, 0.1 becomes
    // 0.10000000000000001.
    if (v == std::floor(v) && std::fabs(v) < 9e15) {
        std::snprintf(text, sizeof text, "%.0f", v);  // a count as a count
    } else {
        std::snprintf(text, sizeof text, "%.17g", v);
    }
    return text;
}

// A label value as the text format writes it.
std::string label(std::string_view v) {
    std::string out;
    for (const char c : v) {
        // A bare quote would end the label early, so quotes and backslashes get a backslash in
        // front; a newline turns into a space to keep the sample on one line.
        if (c == '\\' || c == '"') {
            out += '\\';
        }
        out += c == '\n' ? ' ' : c;
    }
    return out;
}

// The help text goes in as it is, so it must not contain a newline.
void header(std::string& out, const char* name, const char* type, const char* help) {
    out += "# HELP ";
    out += name;
    out += ' ';
    out += help;
    out += "\n# TYPE ";
    out += name;
    out += ' ';
    out += type;
    out += '\n';
}

}  // namespace

Metrics& Metrics::get() {
    static Metrics* metrics = new Metrics;  // never destroyed: counted into until the very end
    return *metrics;
}

void Metrics::setRoutes(const std::vector<std::string>& paths) {
    // At most 31 paths are kept, as slot 31 collects the rest: of 40 paths the last 9 count as
    // other. A path's position is its slot in each shard, so changing the list later would put old
    // counts under new names.
    routes_.assign(paths.begin(), paths.begin() + std::min(paths.size(), kRoutes - 1));
}

Metrics::Shard& Metrics::shard() {
    // Threads are numbered in the order of their first count, so the 33rd shares block 0 with the
    // first. The counters must stay atomic for that, and for the readers in render().
    static std::atomic<std::size_t> threads{0};
    thread_local const std::size_t mine = threads.fetch_add(1, std::memory_order_relaxed) % kShards;
    return shards_[mine];
}

std::size_t Metrics::route(std::string_view path) const {
    for (std::size_t i = 0; i < routes_.size(); ++i) {
        if (routes_[i] == path) {
            return i;
        }
    }
    return kRoutes - 1;
}

std::size_t Metrics::statusSlot(unsigned status) {
    // The last entry, 0, is left out of the search and takes every status not listed: 404 gives
    // slot 4, 418 gives slot 17.
    for (std::size_t i = 0; i + 1 < kStatuses.size(); ++i) {
        if (kStatuses[i] == status) {
            return i;
        }
    }
    return kStatuses.size() - 1;
}

void Metrics::request(std::string_view path, unsigned status, std::chrono::steady_clock::duration took) {
    Shard& s = shard();
    const std::size_t r = route(path);
    s.requests[r][statusSlot(status)].fetch_add(1, std::memory_order_relaxed);
    const double seconds = std::chrono::duration<double>(took).count();
    std::size_t bucket = 0;
    // Stops at the first bound not below the time, since a bucket's upper bound is inclusive: 3 ms
    // passes 0.0025 and stops at 0.005, slot 5. Above 5 s it ends in slot 15, behind the last
    // bound.
    while (bucket < kLatencyBounds.size() && seconds > kLatencyBounds[bucket]) {
        ++bucket;
    }
    s.latency[r][bucket].fetch_add(1, std::memory_order_relaxed);
    s.micros[r].fetch_add(
        static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(took).count()),
        std::memory_order_relaxed);
}

void Metrics::refused(Refusal why) {
    shard().refusals[static_cast<std::size_t>(why)].fetch_add(1, std::memory_order_relaxed);
}

void Metrics::commit(std::size_t writes, std::size_t snapshotBytes) {
    commits_.fetch_add(1, std::memory_order_relaxed);
    writes_.fetch_add(writes, std::memory_order_relaxed);
    snapshotBytes_.fetch_add(snapshotBytes, std::memory_order_relaxed);
    std::size_t bucket = 0;
    // The same search as for latency: 3 writes go under the bound 4, 600 into the slot behind 512.
    while (bucket < kBatchBounds.size() && writes > kBatchBounds[bucket]) {
        ++bucket;
    }
    batch_[bucket].fetch_add(1, std::memory_order_relaxed);
}

void Metrics::chatMessage() {
    shard().chatMessages.fetch_add(1, std::memory_order_relaxed);
}

void Metrics::gauge(std::string name, std::string help, std::function<double()> read) {
    std::lock_guard lock(gaugesMutex_);
    for (Gauge& g : gauges_) {
        // A known name is replaced in place, so a gauge registered again does not appear twice.
        if (g.name == name) {
            g = Gauge{std::move(name), std::move(help), std::move(read)};
            return;
        }
    }
    gauges_.push_back(Gauge{std::move(name), std::move(help), std::move(read)});
}

void Metrics::clearGauges() {
    // render() holds this mutex while it calls the gauges, so once this returns none of the
    // cleared ones is still running.
    std::lock_guard lock(gaugesMutex_);
    gauges_.clear();
}

std::size_t Metrics::residentBytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (f == nullptr) {
        return 0;
    }
    unsigned long size = 0;
    unsigned long resident = 0;
    // The file counts in pages, and its second number is the resident set: 2560 pages of 4096
    // bytes give 10485760. An unreadable file gives 0.
    const int read = std::fscanf(f, "%lu %lu", &size, &resident);
    std::fclose(f);
    return read == 2 ? resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

std::uint64_t Metrics::requests() const {
    std::uint64_t n = 0;
    for (const Shard& s : shards_) {
        for (const auto& route : s.requests) {
            for (const Counter& c : route) {
                n += c.load(std::memory_order_relaxed);
            }
        }
    }
    return n;
}

std::uint64_t Metrics::errors() const {
    std::uint64_t n = 0;
    for (const Shard& s : shards_) {
        for (const auto& route : s.requests) {
            for (std::size_t i = 0; i < kStatuses.size(); ++i) {
                // Statuses without a slot of their own are stored under 0 and count as errors too.
                if (kStatuses[i] >= 400 || kStatuses[i] == 0) {
                    n += route[i].load(std::memory_order_relaxed);
                }
            }
        }
    }
    return n;
}

std::string Metrics::render() const {
    std::string out;
    out.reserve(16 * 1024);
    const auto routeName = [&](std::size_t r) -> std::string {
        // Slots between the last known path and slot 31 would be named other as well, but nothing
        // is counted into them and zero totals are not printed.
        return r < routes_.size() ? label(routes_[r]) : std::string("other");
    };
    // The callers spell out const Counter& as the return type of pick, because an atomic cannot be
    // copied.
    const auto sum = [&](auto pick) {
        std::uint64_t n = 0;
        for (const Shard& s : shards_) {
            n += pick(s).load(std::memory_order_relaxed);
        }
        return n;
    };

    header(out, "vault_http_requests_total", "counter", "Requests answered, by route and status.");
    for (std::size_t r = 0; r < kRoutes; ++r) {
        for (std::size_t st = 0; st < kStatuses.size(); ++st) {
            const std::uint64_t n = sum([&](const Shard& s) -> const Counter& { return s.requests[r][st]; });
            if (n == 0) {
                continue;
            }
            out += "vault_http_requests_total{route=\"" + routeName(r) + "\",status=\"" +
                   (kStatuses[st] == 0 ? std::string("other") : std::to_string(kStatuses[st])) + "\"} " +
                   std::to_string(n) + "\n";
        }
    }

    header(out, "vault_http_request_duration_seconds", "histogram",
           "Time from a request's header to its reply's last byte, by route.");
    for (std::size_t r = 0; r < kRoutes; ++r) {
        std::uint64_t buckets[kLatencyBounds.size() + 1];
        std::uint64_t count = 0;
        for (std::size_t b = 0; b <= kLatencyBounds.size(); ++b) {
            // Each bucket is read once and count is made from those same reads, so the +Inf bucket
            // equals the printed count even while requests come in.
            buckets[b] = sum([&](const Shard& s) -> const Counter& { return s.latency[r][b]; });
            count += buckets[b];
        }
        if (count == 0) {
            continue;
        }
        const std::string name = routeName(r);
        std::uint64_t cumulative = 0;
        for (std::size_t b = 0; b <= kLatencyBounds.size(); ++b) {
            // A bucket includes all smaller ones: counts of 2, 3 and 0 print as 2, 5 and 5.
            cumulative += buckets[b];
            out += "vault_http_request_duration_seconds_bucket{route=\"" + name + "\",le=\"" +
                   (b < kLatencyBounds.size() ? number(kLatencyBounds[b]) : std::string("+Inf")) + "\"} " +
                   std::to_string(cumulative) + "\n";
        }
        const double seconds =
            static_cast<double>(sum([&](const Shard& s) -> const Counter& { return s.micros[r]; })) / 1e6;
        out += "vault_http_request_duration_seconds_sum{route=\"" + name + "\"} " + number(seconds) + "\n";
        out += "vault_http_request_duration_seconds_count{route=\"" + name + "\"} " + std::to_string(count) +
               "\n";
    }

    header(out, "vault_refusals_total", "counter", "Clients turned away, by the limit that did it.");
    for (std::size_t i = 0; i < static_cast<std::size_t>(Refusal::Count); ++i) {
        out += std::string("vault_refusals_total{limit=\"") + kRefusalNames[i] + "\"} " +
               std::to_string(sum([&](const Shard& s) -> const Counter& { return s.refusals[i]; })) + "\n";
    }

    header(out, "vault_store_commits_total", "counter", "Write transactions committed.");
    out += "vault_store_commits_total " + std::to_string(commits_.load()) + "\n";
    header(out, "vault_store_writes_total", "counter", "Writes (saves, registers, unlocks, ...) committed.");
    out += "vault_store_writes_total " + std::to_string(writes_.load()) + "\n";
    header(out, "vault_store_snapshot_bytes_total", "counter", "Bytes of snapshots committed.");
    out += "vault_store_snapshot_bytes_total " + std::to_string(snapshotBytes_.load()) + "\n";
    header(out, "vault_store_writes_per_commit", "histogram", "Writes batched into one commit.");
    std::uint64_t cumulative = 0;
    for (std::size_t b = 0; b <= kBatchBounds.size(); ++b) {
        cumulative += batch_[b].load();
        out += "vault_store_writes_per_commit_bucket{le=\"" +
               (b < kBatchBounds.size() ? std::to_string(kBatchBounds[b]) : std::string("+Inf")) + "\"} " +
               std::to_string(cumulative) + "\n";
    }
    out += "vault_store_writes_per_commit_sum " + std::to_string(writes_.load()) + "\n";
    out += "vault_store_writes_per_commit_count " + std::to_string(commits_.load()) + "\n";

    header(out, "vault_chat_messages_total", "counter", "Chat messages sent by this server's connections.");
    out += "vault_chat_messages_total " +
           std::to_string(sum([](const Shard& s) -> const Counter& { return s.chatMessages; })) + "\n";

    header(out, "process_resident_memory_bytes", "gauge", "Resident memory size in bytes.");
    out += "process_resident_memory_bytes " + std::to_string(residentBytes()) + "\n";
    // Held until the return, while the gauges run: a gauge's function must not call gauge(),
    // clearGauges() or render(), since the mutex is not recursive.
    std::lock_guard lock(gaugesMutex_);
    for (const Gauge& g : gauges_) {
        header(out, g.name.c_str(), "gauge", g.help.c_str());
        out += g.name + " " + number(g.read()) + "\n";
    }
    return out;
}
