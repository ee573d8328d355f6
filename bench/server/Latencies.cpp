/*
 * Sorts the collected latencies for a percentile query, picks the value nearest the asked rank and
 * turns microseconds into milliseconds.
 */
#include "Latencies.h"

#include <algorithm>
#include <cmath>

double Latencies::percentileMs(double p) {
    if (values_.empty()) {
        return 0;
    }
    if (!sorted_) {
        std::sort(values_.begin(), values_.end());
        sorted_ = true;
    }
    const double rank = p / 100.0 * static_cast<double>(values_.size() - 1);
    return values_[static_cast<std::size_t>(std::lround(rank))] / 1000.0;
}
