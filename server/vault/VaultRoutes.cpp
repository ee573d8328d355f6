#include "VaultRoutes.h"

#include "AccountRules.h"
#include "KeyHash.h"
#include "TimeText.h"
#include "Utf8.h"

#include <boost/beast/core/string.hpp>

namespace {

constexpr std::size_t kMaxLastSeenBytes = 64;
constexpr std::size_t kMaxCoinsBytes = 32;
constexpr std::size_t kMaxAchievementBytes = 64;
constexpr std::size_t kMaxSlotBytes = 32;
constexpr std::size_t kMaxBoardName = 32;

HttpReply text(unsigned status, std::string body) {
    return HttpReply{status, std::move(body), {}};
}

HttpReply keyMismatch() {
    return text(403, "key mismatch");
}

HttpReply storeDown() {
    return text(503, "storage unavailable");
}

// A field the call must carry; nullptr after answering a 400.
const std::string* required(const FormFields& form, const char* name, VaultRoutes::Done& done) {
    const std::string* value = form.find(name);
    if (value == nullptr) {
        done(text(400, std::string("missing field ") + name));
    }
    return value;
}

// A short field within `limit` bytes and free of control characters; false
// after answering a 400.
bool plain(const std::string& value, const char* name, std::size_t limit, VaultRoutes::Done& done) {
    if (value.size() > limit) {
        done(text(400, std::string(name) + " is longer than " + std::to_string(limit) + " bytes"));
        return false;
    }
    if (utf8::hasControl(value)) {
        done(text(400, std::string(name) + " holds control characters"));
        return false;
    }
    return true;
}

// The reply to a caller the account refuses (403) or does not know (an
// empty reply, as for an Id whose register has not arrived yet); nothing when
// the caller may go on.
std::optional<HttpReply> gate(AccountRules::Access access) {
    switch (access) {
        case AccountRules::Access::Unknown:
            return text(200, "");
        case AccountRules::Access::Refused:
            return keyMismatch();
        case AccountRules::Access::Granted:
            break;
    }
    return std::nullopt;
}

bool isForm(const std::string& contentType) {
    if (contentType.empty()) {
        return true;  // the body is read as a form either way
    }
    std::string_view media = contentType;
    media = media.substr(0, media.find(';'));
    while (!media.empty() && media.back() == ' ') {
        media.remove_suffix(1);
    }
    return boost::beast::iequals(media, "application/x-www-form-urlencoded");
}

// A player-chosen name as one leaderboard cell: no tabs or line breaks, bounded.
std::string boardName(const std::string& name) {
    std::string cell(utf8::prefix(name, kMaxBoardName));
    for (char& c : cell) {
        if (utf8::isControl(c)) {
            c = ' ';
        }
    }
    return cell.empty() ? "Player" : cell;
}

std::string boardLine(const Board::Row& row, bool self) {
    return std::to_string(row.position) + "\t" + boardName(row.name) + "\t" + std::to_string(row.rank) +
           "\t" + (self ? "1" : "0") + "\n";
}

}  // namespace

VaultRoutes::VaultRoutes(Vault& vault, BackendData data) : vault_(vault), data_(std::move(data)) {}

void VaultRoutes::handle(const HttpCall& call, std::string& logId, Done done) {
    using Handler = void (VaultRoutes::*)(const FormFields&, Done);
    struct Route {
        const char* path;
        const char* method;
        Handler handler;
    };
    static const Route kRoutes[] = {
        {"/vault/regcase2.php", "POST", &VaultRoutes::registerKey},
        {"/vault/lognew2.php", "POST", &VaultRoutes::fetch},
        {"/vault/getdata3.php", "POST", &VaultRoutes::save},
        {"/vault/time.php", "GET", nullptr},
        {"/vault/getdata4.php", "POST", &VaultRoutes::promotion},
        {"/vault/version3.php", "POST", nullptr},
        {"/vault/achievement.php", "POST", &VaultRoutes::unlock},
        {"/vault/achievements.php", "POST", &VaultRoutes::achievements},
        {"/vault/leaderboard.php", "POST", &VaultRoutes::leaderboard},
        {"/health", "GET", nullptr},
    };
    const Route* route = nullptr;
    for (const Route& r : kRoutes) {
        if (call.path == r.path) {
            route = &r;
        }
    }
    if (route == nullptr) {
        done(text(404, "not found"));
        return;
    }
    if (call.method != route->method) {
        done(HttpReply{405, "method not allowed", route->method});
        return;
    }
    if (call.path == "/vault/time.php") {
        done(text(200, TimeText::format(TimeText::nowMicros())));
        return;
    }
    if (call.path == "/health") {
        health(std::move(done));
        return;
    }
    if (route->handler == nullptr) {
        done(text(200, data_.build));  // the version check: no fields, whatever the body
        return;
    }
    if (!isForm(call.contentType)) {
        done(text(415, "expected a form (application/x-www-form-urlencoded)"));
        return;
    }
    std::string error;
    const std::optional<FormFields> form = FormFields::parse(call.body, error);
    if (!form) {
        done(text(400, error));
        return;
    }
    if (const std::string* id = form->find("Id")) {
        logId = *id;
    }
    (this->*route->handler)(*form, std::move(done));
}

bool VaultRoutes::account(const FormFields& form, Account& out, Done& done) {
    const std::string* id = required(form, "Id", done);
    if (id == nullptr) {
        return false;
    }
    const std::string* key = required(form, "Key", done);
    if (key == nullptr) {
        return false;
    }
    if (id->empty()) {
        done(text(400, "empty Id"));
        return false;
    }
    if (key->empty()) {
        done(text(400, "empty Key"));
        return false;
    }
    if (!plain(*id, "Id", AccountRules::kMaxIdBytes, done) ||
        !plain(*key, "Key", AccountRules::kMaxKeyBytes, done)) {
        return false;
    }
    if (key->size() < AccountRules::kMinKeyBytes) {
        done(text(400, "Key is shorter than " + std::to_string(AccountRules::kMinKeyBytes) + " bytes"));
        return false;
    }
    out.id = *id;
    out.keyHash = KeyHash::of(*key);
    return true;
}

void VaultRoutes::registerKey(const FormFields& form, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    // SaveFile is not stored: snapshots arrive only through the save.
    WriteOp op;
    op.kind = WriteOp::Kind::Register;
    op.id = std::move(a.id);
    op.keyHash = std::move(a.keyHash);
    write(std::move(op), std::move(done),
          {{WriteResult::Registered, text(200, "registered")}, {WriteResult::Exists, text(200, "exists")}});
}

void VaultRoutes::fetch(const FormFields& form, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    readReply(
        [a = std::move(a)](Store& store) {
            std::optional<AccountRecord> record = store.account(a.id);
            if (auto refused = gate(AccountRules::check(record, a.keyHash))) {
                return *refused;
            }
            return text(200, std::move(record->snapshot));
        },
        std::move(done));
}

void VaultRoutes::save(const FormFields& form, Done done) {
    const std::string* snapshot = required(form, "SaveFile", done);
    const std::string* lastSeen = snapshot ? required(form, "LastSeen", done) : nullptr;
    const std::string* coins = lastSeen ? required(form, "Coins", done) : nullptr;
    const std::string* donate = coins ? required(form, "DonateTime", done) : nullptr;
    Account a;
    if (donate == nullptr || !account(form, a, done)) {
        return;
    }
    const bool remove = *donate == "90";
    if (!remove && *donate != "91") {
        done(text(400, "DonateTime must be 91 (save) or 90 (delete)"));
        return;
    }
    if (!plain(*lastSeen, "LastSeen", kMaxLastSeenBytes, done) ||
        !plain(*coins, "Coins", kMaxCoinsBytes, done)) {
        return;
    }
    WriteOp op;
    op.kind = WriteOp::Kind::Save;
    op.id = std::move(a.id);
    op.keyHash = std::move(a.keyHash);
    op.snapshot = remove ? "Delete" : *snapshot;
    op.lastSeen = *lastSeen;
    op.coins = *coins;
    op.summary = SnapshotSummary::read(op.snapshot);
    write(std::move(op), std::move(done), {{WriteResult::Saved, text(200, remove ? "deleted" : "saved")}});
}

void VaultRoutes::promotion(const FormFields& form, Done done) {
    const std::string* slot = required(form, "Promo", done);
    if (slot == nullptr || !plain(*slot, "Promo", kMaxSlotBytes, done)) {
        return;
    }
    // "Idpromo" is sent as "1" by every caller and means nothing here.
    readReply([slot = *slot](Store& store) { return text(200, store.promotion(slot).value_or("")); },
              std::move(done));
}

void VaultRoutes::unlock(const FormFields& form, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    const std::string* achievement = required(form, "Achievement", done);
    if (achievement == nullptr || !plain(*achievement, "Achievement", kMaxAchievementBytes, done)) {
        return;
    }
    if (achievement->empty()) {
        done(text(400, "empty Achievement"));
        return;
    }
    WriteOp op;
    op.kind = WriteOp::Kind::Unlock;
    op.id = std::move(a.id);
    op.keyHash = std::move(a.keyHash);
    op.achievement = *achievement;
    write(std::move(op), std::move(done),
          {{WriteResult::Unlocked, text(200, "ok")},
           {WriteResult::TooMany, text(409, "too many achievements")}});
}

void VaultRoutes::achievements(const FormFields& form, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    readReply(
        [a = std::move(a)](Store& store) {
            if (auto refused = gate(AccountRules::check(store.keyHash(a.id), a.keyHash))) {
                return *refused;
            }
            std::string lines;
            for (const Achievement& x : store.achievements(a.id)) {
                lines += x.id + "\t" + TimeText::format(x.unlockedAt) + "\n";
            }
            return text(200, std::move(lines));
        },
        std::move(done));
}

void VaultRoutes::leaderboard(const FormFields& form, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    readReply(
        [a = std::move(a)](Store& store) {
            if (AccountRules::check(store.keyHash(a.id), a.keyHash) == AccountRules::Access::Refused) {
                return keyMismatch();
            }
            const Board board = store.leaderboard(a.id, kBoardSize);
            std::string lines;
            bool selfShown = false;
            for (const Board::Row& row : board.top) {
                const bool self = row.id == a.id;
                selfShown = selfShown || self;
                lines += boardLine(row, self);
            }
            if (board.self && !selfShown) {
                lines += boardLine(*board.self, true);
            }
            return text(200, std::move(lines));
        },
        std::move(done));
}

void VaultRoutes::readReply(std::function<HttpReply(Store&)> work, Done done) {
    vault_.read<HttpReply>(std::move(work), [done = std::move(done)](std::optional<HttpReply> reply) {
        done(reply ? std::move(*reply) : storeDown());
    });
}

void VaultRoutes::write(WriteOp op, Done done, std::vector<std::pair<WriteResult, HttpReply>> answers) {
    vault_.write(std::move(op), [done = std::move(done), answers = std::move(answers)](WriteResult r) {
        for (const auto& [result, reply] : answers) {
            if (result == r) {
                return done(reply);
            }
        }
        done(r == WriteResult::Mismatch ? keyMismatch() : storeDown());
    });
}

void VaultRoutes::health(Done done) {
    vault_.read<bool>([](Store& store) { return store.ping(); },
                      [done = std::move(done)](std::optional<bool> up) {
                          done(up && *up ? text(200, "ok") : text(503, "store unreachable"));
                      });
}
