#pragma once

#include <stdexcept>

// A store that cannot do what it was asked (unreachable, disk full, ...).
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A store call that did not end by its deadline (see StoreDeadline): it was
// abandoned, and its transaction, if it had one, is not committed by it.
class StoreTimeout : public StoreError {
public:
    using StoreError::StoreError;
};
