#pragma once

#include <QString>
#include <cstdint>

// A small deterministic random source: the same seed draws the same art on every machine and run.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    explicit Rng(const QString& key) : Rng(hash(key)) {}

    std::uint64_t next() {
        // splitmix64
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    bool chance(double p) { return uniform() < p; }

    // FNV-1a over the UTF-16 text: stable across processes (unlike qHash, which is seeded per run).
    static std::uint64_t hash(const QString& key) {
        std::uint64_t h = 1469598103934665603ull;
        for (QChar c : key) {
            h ^= c.unicode();
            h *= 1099511628211ull;
        }
        return h;
    }

private:
    std::uint64_t state_;
};
