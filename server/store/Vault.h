#pragma once

#include "DeadlineWatch.h"
#include "Store.h"
#include "StoreCall.h"
#include "StoreDeadline.h"
#include "WriteBatcher.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

// The server's way to its store: reads run on a pool of threads (each with
// its own connection), writes go through the batch writers (one per writer
// lane of the store). Callbacks run on those threads, or on the deadline
// watch's; callers post them on to where they belong.
//
// Every read and write has a deadline, `deadline` after it was asked for
// (or a shorter one of its own, the health checks'): the store calls it
// makes end by then, and when they have not, it is answered anyway at the
// deadline, a read as failed, a write as timed out (nothing written) or,
// once its commit had begun, as unknown.
class Vault {
public:
    static constexpr std::chrono::milliseconds kDefaultDeadline{5000};

    Vault(std::unique_ptr<Store> store, unsigned readThreads,
          std::chrono::milliseconds deadline = kDefaultDeadline);
    ~Vault();
    Vault(const Vault&) = delete;
    Vault& operator=(const Vault&) = delete;

    Store& store() { return *store_; }
    std::chrono::milliseconds deadline() const { return deadline_; }
    DeadlineWatch& watch() { return watch_; }

    // Runs work(store) on a read thread and hands its result to done; an
    // empty result when the store failed or did not answer in time.
    template <class Result>
    void read(std::function<Result(Store&)> work, std::function<void(std::optional<Result>)> done,
              std::optional<std::chrono::milliseconds> within = std::nullopt) {
        auto answer = std::make_shared<std::function<void(std::optional<Result>)>>(std::move(done));
        auto call = std::make_shared<StoreCall>(
            within.value_or(deadline_), [answer](bool) { std::exchange(*answer, nullptr)(std::nullopt); });
        watch_.watch(call);
        boost::asio::post(readers_, [this, work = std::move(work), answer, call] {
            if (call->answered()) {
                return;  // its time ran out while it waited for a thread
            }
            std::optional<Result> result;
            try {
                StoreDeadline inTime(call->deadline());
                result = work(*store_);
            } catch (const std::exception& e) {
                logFailure(e.what());
            }
            if (call->claim()) {
                std::exchange(*answer, nullptr)(std::move(result));
            }
        });
    }

    // The same for a read that looks up one row or a few (an account, its
    // achievements, a promotion): on the calling thread, by the same deadline,
    // when the store's reads are local, else as read().
    template <class Result>
    void readQuick(std::function<Result(Store&)> work, std::function<void(std::optional<Result>)> done) {
        if (!store_->localReads()) {
            read<Result>(std::move(work), std::move(done));
            return;
        }
        std::optional<Result> result;
        try {
            StoreDeadline inTime(StoreDeadline::Clock::now() + deadline_);
            result = work(*store_);
        } catch (const std::exception& e) {
            logFailure(e.what());
        }
        done(std::move(result));
    }

    // One account (empty inside when there is none; empty outside when the
    // store failed or did not answer in time). When the store's reads are
    // local, on the calling thread; else the lookups that wait go to the
    // store together, in one Store::accounts() call of the first of a quarter
    // of the read threads that comes free, under the earliest deadline of them.
    // A network thread given a fetcher (fetchOn) makes its own lookups on
    // it, without a thread switch.
    using AccountDone = std::function<void(std::optional<std::optional<AccountRecord>>)>;
    void readAccount(std::string id, AccountDone done);

    // A fetcher of the store's for the thread that runs `io`, used by the
    // lookups asked for on that thread from its next turn on; none when the
    // store has none. It must go before `io` does, and the thread must have
    // stopped running `io` (or called forgetFetcher) by then.
    std::unique_ptr<AccountFetcher> fetchOn(boost::asio::io_context& io);
    // The calling thread's lookups go to the read threads again.
    static void forgetFetcher();

    // Writes to one account always go through the same writer, in order.
    void write(WriteOp op, WriteBatcher::Done done,
               std::optional<std::chrono::milliseconds> within = std::nullopt);

    // Finishes the queued reads and writes.
    void stop();

private:
    struct Lookup {
        std::string id;
        std::shared_ptr<StoreCall> call;
        std::shared_ptr<AccountDone> answer;
    };
    // The most lookups that one store call takes.
    static constexpr std::size_t kLookupBatch = 32;

    // Runs on a read thread: one batch of the waiting lookups, then again
    // later (behind the other reads) while more wait.
    void lookUp();
    static void logFailure(const char* what);
    // The fetcher the calling thread was given by this vault, if any.
    AccountFetcher* threadFetcher() const;

    DeadlineWatch watch_;
    std::unique_ptr<Store> store_;
    std::chrono::milliseconds deadline_;
    unsigned readThreads_;
    boost::asio::thread_pool readers_;
    std::mutex lookupsMutex_;
    std::deque<Lookup> lookups_;
    unsigned lookingUp_ = 0;  // read threads given to lookUp() (queued or running)
    std::vector<std::unique_ptr<WriteBatcher>> writers_;
};
