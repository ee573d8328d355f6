#pragma once

#include "StoreDeadline.h"
#include "StoreError.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

// Database connections shared by the read threads: a connection is lent to
// one thread at a time and opened on first need, up to `capacity`. A
// connection that comes back unusable (Connection::usable() is false, say
// after the database server went away) is closed, and a new one is opened
// when next needed. A thread waits for a connection no longer than its
// StoreDeadline.
template <class Connection>
class ConnectionPool {
public:
    using Factory = std::function<std::unique_ptr<Connection>()>;

    ConnectionPool(std::size_t capacity, Factory factory)
        : capacity_(capacity), factory_(std::move(factory)) {}

    class Lease {
    public:
        Lease(ConnectionPool& pool, std::unique_ptr<Connection> c)
            : pool_(&pool), connection_(std::move(c)) {}
        Lease(Lease&& other) noexcept = default;
        Lease& operator=(Lease&&) = delete;
        ~Lease() {
            if (connection_) {
                pool_->giveBack(std::move(connection_));
            }
        }
        Connection& operator*() { return *connection_; }
        Connection* operator->() { return connection_.get(); }

    private:
        ConnectionPool* pool_;
        std::unique_ptr<Connection> connection_;
    };

    Lease acquire() {
        std::unique_lock lock(mutex_);
        const auto ready = [&] { return !idle_.empty() || open_ < capacity_; };
        if (!StoreDeadline::isSet()) {
            idleChanged_.wait(lock, ready);
        } else if (!idleChanged_.wait_until(lock, StoreDeadline::current(), ready)) {
            throw StoreTimeout("no connection of the pool came free in time");
        }
        if (!idle_.empty()) {
            auto c = std::move(idle_.back());
            idle_.pop_back();
            return Lease(*this, std::move(c));
        }
        ++open_;
        lock.unlock();
        try {
            return Lease(*this, factory_());
        } catch (...) {
            lock.lock();
            --open_;
            idleChanged_.notify_one();
            throw;
        }
    }

private:
    void giveBack(std::unique_ptr<Connection> c) {
        const bool keep = c->usable();
        if (!keep) {
            c.reset();
        }
        std::lock_guard lock(mutex_);
        if (keep) {
            idle_.push_back(std::move(c));
        } else {
            --open_;
        }
        idleChanged_.notify_one();
    }

    std::size_t capacity_;
    Factory factory_;
    std::mutex mutex_;
    std::condition_variable idleChanged_;
    std::vector<std::unique_ptr<Connection>> idle_;
    std::size_t open_ = 0;
};
