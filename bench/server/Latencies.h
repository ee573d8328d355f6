#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Request latencies in microseconds, and their percentiles.
class Latencies {
public:
    void add(double micros) { values_.push_back(micros); }
    void merge(const Latencies& other) {
        values_.insert(values_.end(), other.values_.begin(), other.values_.end());
    }
    std::size_t count() const { return values_.size(); }
    // The p-th percentile (0..100) in milliseconds.
    double percentileMs(double p);

private:
    std::vector<double> values_;
    bool sorted_ = false;
};
