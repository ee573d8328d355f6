#include "Vault.h"

#include "ServerLog.h"

#include <algorithm>

namespace {

// The fetcher a network thread makes its lookups on, and whose it is.
struct ThreadFetcher {
    const Vault* vault = nullptr;
    AccountFetcher* fetcher = nullptr;
};
thread_local ThreadFetcher tFetcher;

}  // namespace

Vault::Vault(std::unique_ptr<Store> store, unsigned readThreads, std::chrono::milliseconds deadline)
    : store_(std::move(store)),
      deadline_(deadline),
      readThreads_(readThreads == 0 ? 1 : readThreads),
      readers_(readThreads_) {
    for (unsigned lane = 0; lane < store_->writeLanes(); ++lane) {
        writers_.push_back(std::make_unique<WriteBatcher>(*store_, lane));
    }
}

void Vault::readAccount(std::string id, AccountDone done) {
    if (store_->localReads()) {
        std::optional<std::optional<AccountRecord>> result;
        try {
            StoreDeadline inTime(StoreDeadline::Clock::now() + deadline_);
            result = store_->account(id);
        } catch (const std::exception& e) {
            logFailure(e.what());
        }
        done(std::move(result));
        return;
    }
    auto answer = std::make_shared<AccountDone>(std::move(done));
    auto call = std::make_shared<StoreCall>(
        deadline_, [answer](bool) { std::exchange(*answer, nullptr)(std::nullopt); });
    watch_.watch(call);
    if (AccountFetcher* own = threadFetcher()) {
        own->fetch(std::move(id), std::move(call), std::move(answer));
        return;
    }
    bool start = false;
    {
        std::lock_guard lock(lookupsMutex_);
        lookups_.push_back({std::move(id), std::move(call), std::move(answer)});
        // Each looking thread takes every lookup waiting when it comes free,
        // so that few threads make large batches: a quarter of the read
        // threads at most (at least one), the rest staying free for the
        // other reads.
        if (lookingUp_ < std::max(1u, readThreads_ / 4)) {
            ++lookingUp_;
            start = true;
        }
    }
    if (start) {
        boost::asio::post(readers_, [this] { lookUp(); });
    }
}

std::unique_ptr<AccountFetcher> Vault::fetchOn(boost::asio::io_context& io) {
    std::unique_ptr<AccountFetcher> made = store_->fetcher(io);
    if (made) {
        boost::asio::post(io, [this, fetcher = made.get()] { tFetcher = {this, fetcher}; });
    }
    return made;
}

void Vault::forgetFetcher() {
    tFetcher = {};
}

AccountFetcher* Vault::threadFetcher() const {
    return tFetcher.vault == this ? tFetcher.fetcher : nullptr;
}

void Vault::lookUp() {
    std::vector<Lookup> batch;
    {
        std::lock_guard lock(lookupsMutex_);
        while (!lookups_.empty() && batch.size() < kLookupBatch) {
            if (!lookups_.front().call->answered()) {  // else its time ran out while it waited
                batch.push_back(std::move(lookups_.front()));
            }
            lookups_.pop_front();
        }
        if (batch.empty()) {
            --lookingUp_;
            return;
        }
    }
    std::vector<std::string> ids;
    ids.reserve(batch.size());
    auto until = batch.front().call->deadline();
    for (const Lookup& l : batch) {
        ids.push_back(l.id);
        until = std::min(until, l.call->deadline());
    }
    std::vector<std::optional<AccountRecord>> found;
    bool failed = false;
    try {
        StoreDeadline inTime(until);
        found = store_->accounts(ids);
        failed = found.size() != ids.size();
    } catch (const std::exception& e) {
        logFailure(e.what());
        failed = true;
    }
    for (std::size_t i = 0; i < batch.size(); ++i) {
        if (batch[i].call->claim()) {
            std::optional<std::optional<AccountRecord>> result;
            if (!failed) {
                result = std::move(found[i]);
            }
            std::exchange(*batch[i].answer, nullptr)(std::move(result));
        }
    }
    // The next batch goes behind the reads queued meanwhile; the thread
    // stays counted, so a lookup arriving now does not ask for another.
    boost::asio::post(readers_, [this] { lookUp(); });
}

void Vault::write(WriteOp op, WriteBatcher::Done done, std::optional<std::chrono::milliseconds> within) {
    WriteBatcher& writer = *writers_[std::hash<std::string>{}(op.id) % writers_.size()];
    auto answer = std::make_shared<WriteBatcher::Done>(std::move(done));
    auto call = std::make_shared<StoreCall>(within.value_or(deadline_), [answer](bool committing) {
        std::exchange(*answer, nullptr)(
            WriteOutcome{committing ? WriteResult::Unknown : WriteResult::TimedOut, std::nullopt});
    });
    watch_.watch(call);
    // The writer answers only while the call is unanswered (it claims it first).
    writer.submit(
        std::move(op), [answer](const WriteOutcome& outcome) { std::exchange(*answer, nullptr)(outcome); },
        std::move(call));
}

Vault::~Vault() {
    stop();
}

void Vault::stop() {
    readers_.join();
    for (auto& writer : writers_) {
        writer->stop();
    }
}

void Vault::logFailure(const char* what) {
    ServerLog::line(std::string("store: a read failed: ") + what);
}
