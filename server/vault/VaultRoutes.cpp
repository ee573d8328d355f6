#include "VaultRoutes.h"

#include "AccountRules.h"
#include "KeyHash.h"
#include "TimeText.h"
#include "Utf8.h"
#include "VaultProtocol.h"

#include <boost/beast/core/string.hpp>

namespace {

namespace path = protocol::path;
namespace field = protocol::field;
namespace reply = protocol::reply;
using protocol::method::kGet;
using protocol::method::kPost;

constexpr std::size_t kMaxLastSeenBytes = 64;
constexpr std::size_t kMaxCoinsBytes = 32;
constexpr std::size_t kMaxAchievementBytes = 64;
constexpr std::size_t kMaxSlotBytes = 32;
constexpr std::size_t kMaxBoardName = 32;

HttpReply text(unsigned status, std::string body) {
    return HttpReply{status, std::move(body), {}};
}

HttpReply keyMismatch() {
    return text(403, reply::kKeyMismatch);
}

HttpReply storeDown() {
    return text(503, reply::kStorageUnavailable);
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
        {path::kRegister, kPost, &VaultRoutes::registerKey},
        {path::kFetch, kPost, &VaultRoutes::fetch},
        {path::kSave, kPost, &VaultRoutes::save},
        {path::kTime, kGet, nullptr},
        {path::kPromotion, kPost, &VaultRoutes::promotion},
        {path::kVersion, kPost, nullptr},
        {path::kAchievement, kPost, &VaultRoutes::unlock},
        {path::kAchievements, kPost, &VaultRoutes::achievements},
        {path::kLeaderboard, kPost, &VaultRoutes::leaderboard},
        {path::kHealth, kGet, nullptr},
    };
    const Route* route = nullptr;
    for (const Route& r : kRoutes) {
        if (call.path == r.path) {
            route = &r;
        }
    }
    if (route == nullptr) {
        done(text(404, reply::kNotFound));
        return;
    }
    if (call.method != route->method) {
        done(HttpReply{405, reply::kMethodNotAllowed, route->method});
        return;
    }
    if (call.path == path::kTime) {
        done(text(200, TimeText::format(TimeText::nowMicros())));
        return;
    }
    if (call.path == path::kHealth) {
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
    if (const std::string* id = form->find(field::kId)) {
        logId = *id;
    }
    (this->*route->handler)(*form, std::move(done));
}

bool VaultRoutes::account(const FormFields& form, Account& out, Done& done) {
    const std::string* id = required(form, field::kId, done);
    if (id == nullptr) {
        return false;
    }
    const std::string* key = required(form, field::kKey, done);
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
    if (!plain(*id, field::kId, AccountRules::kMaxIdBytes, done) ||
        !plain(*key, field::kKey, AccountRules::kMaxKeyBytes, done)) {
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
          {{WriteResult::Registered, text(200, reply::kRegistered)},
           {WriteResult::Exists, text(200, reply::kExists)}});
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
    const std::string* snapshot = required(form, field::kSaveFile, done);
    const std::string* lastSeen = snapshot ? required(form, field::kLastSeen, done) : nullptr;
    const std::string* coins = lastSeen ? required(form, field::kCoins, done) : nullptr;
    const std::string* donate = coins ? required(form, field::kDonateTime, done) : nullptr;
    Account a;
    if (donate == nullptr || !account(form, a, done)) {
        return;
    }
    const bool remove = *donate == protocol::value::kDonateDelete;
    if (!remove && *donate != protocol::value::kDonateSave) {
        done(text(400, "DonateTime must be 91 (save) or 90 (delete)"));
        return;
    }
    if (!plain(*lastSeen, field::kLastSeen, kMaxLastSeenBytes, done) ||
        !plain(*coins, field::kCoins, kMaxCoinsBytes, done)) {
        return;
    }
    WriteOp op;
    op.kind = WriteOp::Kind::Save;
    op.id = std::move(a.id);
    op.keyHash = std::move(a.keyHash);
    op.snapshot = remove ? protocol::value::kDeleted : *snapshot;
    op.lastSeen = *lastSeen;
    op.coins = *coins;
    op.summary = SnapshotSummary::read(op.snapshot);
    write(std::move(op), std::move(done),
          {{WriteResult::Saved, text(200, remove ? reply::kDeleted : reply::kSaved)}});
}

void VaultRoutes::promotion(const FormFields& form, Done done) {
    const std::string* slot = required(form, field::kPromo, done);
    if (slot == nullptr || !plain(*slot, field::kPromo, kMaxSlotBytes, done)) {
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
    const std::string* achievement = required(form, field::kAchievement, done);
    if (achievement == nullptr || !plain(*achievement, field::kAchievement, kMaxAchievementBytes, done)) {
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
          {{WriteResult::Unlocked, text(200, reply::kOk)},
           {WriteResult::TooMany, text(409, reply::kTooManyAchievements)}});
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
                          done(up && *up ? text(200, reply::kOk) : text(503, reply::kStoreUnreachable));
                      });
}
