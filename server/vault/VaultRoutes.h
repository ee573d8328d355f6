#pragma once

#include "BackendData.h"
#include "FormFields.h"
#include "HttpCall.h"
#include "HttpReply.h"
#include "RateLimiter.h"
#include "RequestHandler.h"
#include "Vault.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// The backend's endpoints under "/vault/" and "/health". Every POST body is a
// form; every field is checked before the store sees it and is then only
// ever passed to the store as a bound parameter.
class VaultRoutes : public RequestHandler {
public:
    static constexpr int kBoardSize = 50;
    static constexpr std::size_t kCodesPerHour = 5;          // transfer codes per account
    static constexpr std::size_t kClaimAttempts = 10;        // per client address and per device ...
    static constexpr std::chrono::minutes kClaimWindow{15};  // ... in this time
    static constexpr std::size_t kMaxCodeBytes = 64;
    static constexpr std::size_t kMaxHistoryBytes = 512 * 1024;  // an opening history
    // The health checks answer within this (or the store's deadline, when shorter).
    static constexpr std::chrono::milliseconds kProbeDeadline{2000};
    // What a 503 or 504 tells the client to wait before it tries again, in seconds.
    static constexpr unsigned kRetryAfter = 2;

    // Whether the chat's relay answers: calls back with the answer, maybe
    // late or never (the readiness check gives up at its deadline).
    using RelayPing = std::function<void(std::function<void(bool)>)>;

    // What the chat hears of the accounts (on the writer's thread).
    struct Events {
        // The name an account holds changed; "" when it holds none now.
        std::function<void(const std::string& account, const std::string& name)> renamed;
        // The account was moved onto another device's key.
        std::function<void(const std::string& account)> moved;
    };

    VaultRoutes(Vault& vault, BackendData data);
    // Before the server starts.
    void setEvents(Events events) { events_ = std::move(events); }
    // For tests: the time endpoint answers the time in this file ("" for the clock).
    void setTestClock(std::string file) { testClock_ = std::move(file); }
    // Before the server starts, when the chat goes through Redis: readiness covers it.
    void setRelayPing(RelayPing ping) { relayPing_ = std::move(ping); }

    // Answers the call through done (exactly once, on any thread). The
    // account Id the call names, if any, goes into logId at once.
    void handle(const HttpCall& call, std::string& logId, Done done) override;

private:
    struct Account {
        std::string id;
        std::string keyHash;
    };

    void registerKey(const FormFields& form, const HttpCall& call, Done done);
    void fetch(const FormFields& form, const HttpCall& call, Done done);
    void save(const FormFields& form, const HttpCall& call, Done done);
    void promotion(const FormFields& form, const HttpCall& call, Done done);
    void unlock(const FormFields& form, const HttpCall& call, Done done);
    void achievements(const FormFields& form, const HttpCall& call, Done done);
    void leaderboard(const FormFields& form, const HttpCall& call, Done done);
    void transfer(const FormFields& form, const HttpCall& call, Done done);
    void claim(const FormFields& form, const HttpCall& call, Done done);
    void name(const FormFields& form, const HttpCall& call, Done done);
    void nameCheck(const FormFields& form, const HttpCall& call, Done done);
    void saveHistory(const FormFields& form, const HttpCall& call, Done done);
    void history(const FormFields& form, const HttpCall& call, Done done);
    // The time endpoint's answer: the clock's, or the test clock's.
    std::string timeNow() const;
    // /health: the store read and written; /health/ready: that and the relay.
    void health(bool withRelay, Done done);
    // A read and a small write of the store, and the relay's ping when asked
    // for, all by the probe deadline; done(true) when every one succeeded,
    // with `relayUp` false when only the relay failed.
    void probe(bool withRelay, std::function<void(bool storeUp, bool relayUp)> done);

    // Runs work on a read thread; a store failure answers 503.
    void readReply(std::function<HttpReply(Store&)> work, Done done);
    // Queues a write and answers with the reply listed for its result; a key
    // mismatch answers 403 and a store failure 503. `then` sees the outcome
    // first.
    void write(WriteOp op, Done done, std::vector<std::pair<WriteResult, HttpReply>> answers,
               std::function<void(const WriteOutcome&)> then = {});
    // Tells the chat when a write changed the name the account holds.
    void renamed(const std::string& account, const WriteOutcome& outcome);
    // A claim that did not move an account, in the log (never its code).
    static void logFailedClaim(const std::string& client, const std::string& device, const char* why);

    // The Id and the hash of the Key of a form; false after answering a 400.
    static bool account(const FormFields& form, Account& out, Done& done);
    // The name a name request asks for (nothing for an empty one); false
    // after answering a 400.
    static bool wantedName(const FormFields& form, const std::string& account, std::optional<HeldName>& out,
                           Done& done);

    Vault& vault_;
    BackendData data_;
    Events events_;
    std::string testClock_;
    RelayPing relayPing_;
    RateLimiter codesPerAccount_{kCodesPerHour, std::chrono::hours(1)};
    RateLimiter claimsPerClient_{kClaimAttempts, kClaimWindow};
    RateLimiter claimsPerDevice_{kClaimAttempts, kClaimWindow};
};
