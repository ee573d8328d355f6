#pragma once

#include "StoreDeadline.h"

#include <atomic>
#include <functional>

// One request's turn at the store, with its deadline. It is answered once:
// by the thread that works on it when that finishes in time, or by the
// DeadlineWatch when the deadline passes first; whoever claims it first
// answers, and the other leaves it alone. A write also marks the moment its
// commit begins: a call that expires after that moment has an outcome nobody
// knows yet (the commit may still land), one that expires before it is
// never committed, because its writer checks the call before it commits.
class StoreCall {
public:
    using Clock = StoreDeadline::Clock;
    // What the watch answers with when the deadline passes first: whether
    // the commit holding the call had begun.
    using Expiry = std::function<void(bool committing)>;

    StoreCall(Clock::duration span, Expiry expiry)
        : span_(span), deadline_(Clock::now() + span), expiry_(std::move(expiry)) {}
    StoreCall(const StoreCall&) = delete;
    StoreCall& operator=(const StoreCall&) = delete;

    Clock::duration span() const { return span_; }
    Clock::time_point deadline() const { return deadline_; }
    bool answered() const { return stage_.load() == Stage::Answered; }

    // The worker's side: true when it may answer (the watch has not).
    bool claim() {
        Stage s = stage_.load();
        while (s != Stage::Answered) {
            if (stage_.compare_exchange_weak(s, Stage::Answered)) {
                return true;
            }
        }
        return false;
    }
    // Just before the commit that holds the call's write; false when the
    // watch answered it already (the commit must then not be made).
    bool beginCommit() {
        Stage s = Stage::Waiting;
        return stage_.compare_exchange_strong(s, Stage::Committing);
    }
    // The commit was not made after all (another write of its batch had run
    // out of time): the call is waiting again.
    void commitNotMade() {
        Stage s = Stage::Committing;
        stage_.compare_exchange_strong(s, Stage::Waiting);
    }

    // The watch's side, at the deadline: answers through the expiry unless
    // the call was answered; true when it did.
    bool expire() {
        Stage s = stage_.load();
        while (s != Stage::Answered) {
            if (stage_.compare_exchange_weak(s, Stage::Answered)) {
                expiry_(s == Stage::Committing);
                return true;
            }
        }
        return false;
    }

private:
    enum class Stage { Waiting, Committing, Answered };

    Clock::duration span_;
    Clock::time_point deadline_;
    Expiry expiry_;
    std::atomic<Stage> stage_{Stage::Waiting};
};
