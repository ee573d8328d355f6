#pragma once

#include <stdexcept>

// A store that cannot do what it was asked (unreachable, disk full, ...).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
