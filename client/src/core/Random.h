#pragma once

#include <QList>
#include <deque>
#include <random>

#include "Installable.h"

namespace platform {

// The game's random source. Integers are drawn over [a, b) (a draw below N is
// range(0, N)), floats over [a, b], both ends included. A test can force the
// next draws: forced values come out first, in order, then the real source
// resumes.
class Random : public Installable<Random> {
public:
    Random();

    int range(int a, int b);
    float range(float a, float b);

    void forceInts(const QList<int>& values);
    void forceFloats(const QList<float>& values);
    int forcedIntsLeft() const { return int(ints_.size()); }
    int forcedFloatsLeft() const { return int(floats_.size()); }
    void clearForced();
    void seed(unsigned value) { engine_.seed(value); }


private:
    std::mt19937 engine_;
    std::deque<int> ints_;
    std::deque<float> floats_;
};

inline Random& rng() { return Random::current(); }

}  // namespace platform
