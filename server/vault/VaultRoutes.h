#pragma once

#include "BackendData.h"
#include "FormFields.h"
#include "HttpCall.h"
#include "HttpReply.h"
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

    VaultRoutes(Vault& vault, BackendData data);

    // Answers the call through done (exactly once, on any thread). The
    // account Id the call names, if any, goes into logId at once.
    void handle(const HttpCall& call, std::string& logId, Done done) override;

private:
    struct Account {
        std::string id;
        std::string keyHash;
    };

    void registerKey(const FormFields& form, Done done);
    void fetch(const FormFields& form, Done done);
    void save(const FormFields& form, Done done);
    void promotion(const FormFields& form, Done done);
    void unlock(const FormFields& form, Done done);
    void achievements(const FormFields& form, Done done);
    void leaderboard(const FormFields& form, Done done);
    void health(Done done);

    // Runs work on a read thread; a store failure answers 503.
    void readReply(std::function<HttpReply(Store&)> work, Done done);
    // Queues a write and answers with the reply listed for its result; a key
    // mismatch answers 403 and a store failure 503.
    void write(WriteOp op, Done done, std::vector<std::pair<WriteResult, HttpReply>> answers);

    // The Id and the hash of the Key of a form; false after answering a 400.
    static bool account(const FormFields& form, Account& out, Done& done);

    Vault& vault_;
    BackendData data_;
};
