#include "Random.h"

#include <algorithm>

namespace platform {

Random::Random() : engine_(std::random_device{}()) {}

int Random::range(int a, int b) {
    if (b <= a) return a;
    if (!ints_.empty()) {
        const int v = ints_.front();
        ints_.pop_front();
        // A forced value outside the range would index past a list: keep it in.
        return std::clamp(v, a, b - 1);
    }
    return std::uniform_int_distribution<int>(a, b - 1)(engine_);
}

float Random::range(float a, float b) {
    if (!floats_.empty()) {
        const float v = floats_.front();
        floats_.pop_front();
        return std::clamp(v, std::min(a, b), std::max(a, b));
    }
    // 2^24 evenly spaced steps from a to b, both ends reachable.
    constexpr unsigned kSteps = (1u << 24) - 1;
    const unsigned k = unsigned(engine_()) >> 8;
    return a + (b - a) * (float(k) / float(kSteps));
}

void Random::forceInts(const QList<int>& values) { ints_.insert(ints_.end(), values.begin(), values.end()); }
void Random::forceFloats(const QList<float>& values) { floats_.insert(floats_.end(), values.begin(), values.end()); }

void Random::clearForced() {
    ints_.clear();
    floats_.clear();
}

}  // namespace platform
