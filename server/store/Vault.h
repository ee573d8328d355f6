#pragma once

#include "Store.h"
#include "WriteBatcher.h"

#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The server's way to its store: reads run on a pool of threads (each with
// its own connection), writes go through the batch writers (one per writer
// lane of the store). Callbacks run on
// those threads; callers post them on to where they belong.
class Vault {
public:
    Vault(std::unique_ptr<Store> store, unsigned readThreads);
    ~Vault();
    Vault(const Vault&) = delete;
    Vault& operator=(const Vault&) = delete;

    Store& store() { return *store_; }

    // Runs work(store) on a read thread and hands its result to done; an
    // empty result when the store failed.
    template <class Result>
    void read(std::function<Result(Store&)> work, std::function<void(std::optional<Result>)> done) {
        boost::asio::post(readers_, [this, work = std::move(work), done = std::move(done)] {
            std::optional<Result> result;
            try {
                result = work(*store_);
            } catch (const std::exception& e) {
                logFailure(e.what());
            }
            done(std::move(result));
        });
    }

    // The same for a read that looks up one row or a few (an account, its
    // achievements, a promotion): on the calling thread when the store's
    // reads are local, else as read().
    template <class Result>
    void readQuick(std::function<Result(Store&)> work, std::function<void(std::optional<Result>)> done) {
        if (!store_->localReads()) {
            read<Result>(std::move(work), std::move(done));
            return;
        }
        std::optional<Result> result;
        try {
            result = work(*store_);
        } catch (const std::exception& e) {
            logFailure(e.what());
        }
        done(std::move(result));
    }

    // Writes to one account always go through the same writer, in order.
    void write(WriteOp op, WriteBatcher::Done done);

    // Finishes the queued reads and writes.
    void stop();

private:
    static void logFailure(const char* what);

    std::unique_ptr<Store> store_;
    boost::asio::thread_pool readers_;
    std::vector<std::unique_ptr<WriteBatcher>> writers_;
};
