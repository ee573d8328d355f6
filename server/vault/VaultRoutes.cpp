/*
 * Answers the game's HTTP calls: handle finds the route, checks method and body type, parses the
 * form and calls the handler, which validates its fields and starts a read or a write on the
 * vault. The handlers do not wait for the store. They hand over callbacks, and `done` gets the
 * reply once, either at once for a refused request or later from a callback. Everything such a
 * callback needs is copied or moved into it, because the parsed form is gone when handle returns.
 * readReply and write turn store results into replies, so failures read alike on the routes that
 * use them.
 */
#include "VaultRoutes.h"

#include "AccountRules.h"
#include "KeyHash.h"
#include "Metrics.h"
#include "NameFold.h"
#include "PlayerTag.h"
#include "ServerLog.h"
#include "TimeText.h"
#include "TransferCode.h"
#include "Utf8.h"
#include "VaultProtocol.h"

#include <boost/beast/core/string.hpp>

#include <fstream>
#include <algorithm>
#include <atomic>

namespace {

namespace path = protocol::path;
namespace field = protocol::field;
namespace reply = protocol::reply;
using protocol::method::kGet;
using protocol::method::kPost;

// plain() compares the limits down to kMaxSlotBytes with value.size(), so they count bytes: a
// letter that takes two bytes in UTF-8 counts twice.
constexpr std::size_t kMaxLastSeenBytes = 64;
constexpr std::size_t kMaxCoinsBytes = 32;
constexpr std::size_t kMaxAchievementBytes = AccountRules::kMaxAchievementIdBytes;
constexpr std::size_t kMaxSlotBytes = 32;
constexpr std::size_t kMaxBoardName = 32;

HttpReply text(unsigned status, std::string body) {
    return HttpReply{status, std::move(body), {}};
}

HttpReply keyMismatch() {
    return text(403, reply::kKeyMismatch);
}

// The store failed or did not answer in time: nothing was written, and
// nothing of the request will be.
HttpReply storeDown() {
    HttpReply r = text(503, reply::kStorageUnavailable);
    r.retryAfter = VaultRoutes::kRetryAfter;
    return r;
}

// The deadline passed inside the commit: the write may or may not be stored.
HttpReply storeLate() {
    HttpReply r = text(504, reply::kStorageTimeout);
    r.retryAfter = VaultRoutes::kRetryAfter;
    return r;
}

// A field the call must carry; nullptr after answering a 400.
const std::string* required(const FormFields& form, const char* name, VaultRoutes::Done& done) {
    // An empty value counts as present, so handlers that need content test for it themselves.
    // After nullptr the reply is already sent, and the caller has to return without touching
    // `done` again.
    const std::string* value = form.find(name);
    if (value == nullptr) {
        done(text(400, std::string("missing field ") + name));
    }
    return value;
}

// A short field within `limit` bytes and free of control characters; false
// after answering a 400.
bool plain(const std::string& value, const char* name, std::size_t limit, VaultRoutes::Done& done) {
    // A value of exactly `limit` bytes passes: with 64, a text of 64 bytes is accepted and one of
    // 65 is refused.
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
    // Parameters are cut off first, then the blanks before them:
    // "application/x-www-form-urlencoded ; charset=utf-8" is accepted. Without a semicolon find
    // gives npos, and substr keeps the whole text.
    media = media.substr(0, media.find(';'));
    while (!media.empty() && media.back() == ' ') {
        media.remove_suffix(1);
    }
    return boost::beast::iequals(media, "application/x-www-form-urlencoded");
}

// An account's name as one leaderboard cell: the name it holds (no tabs or
// line breaks, bounded), else its nameless tag; never its Id.
std::string boardName(const Board::Row& row) {
    std::string cell(utf8::prefix(row.name, kMaxBoardName));
    for (char& c : cell) {
        if (utf8::isControl(c)) {
            c = ' ';
        }
    }
    return cell.empty() ? PlayerTag::name(row.id) : cell;
}

// Four cells split by tabs. Position 3, name Fox, rank 12 and the caller's own row give "3",
// "Fox", "12", "1" and a line break.
std::string boardLine(const Board::Row& row, bool self) {
    return std::to_string(row.position) + "\t" + boardName(row) + "\t" + std::to_string(row.rank) + "\t" +
           (self ? "1" : "0") + "\n";
}

}  // namespace

VaultRoutes::VaultRoutes(Vault& vault, BackendData data, Limits limits)
    : vault_(vault),
      data_(std::move(data)),
      limits_(limits),
      registrations_(limits.registrationsPerHour, std::chrono::hours(1)) {}

std::vector<std::string> VaultRoutes::paths() {
    return {path::kRegister, path::kFetch,       path::kSave,         path::kTime,        path::kPromotion,
            path::kVersion,  path::kAchievement, path::kAchievements, path::kLeaderboard, path::kTransfer,
            path::kClaim,    path::kName,        path::kNameCheck,    path::kHealth,      path::kLive,
            path::kReady,    path::kMetrics,     path::kHistorySave,  path::kHistory,     path::kChat};
}

// Asks for a place in the client's hourly window before anyone knows whether the Id is new;
// write() gives the place back when no account was created. A limit of 0 means no limit, and the
// window is then not asked at all.
bool VaultRoutes::mayRegister(const HttpCall& call) {
    return limits_.registrationsPerHour == 0 || registrations_.allow(call.client, RateWindow::Clock::now());
}

// Names the client whose place write() may have to refund. It is empty when no place was taken,
// because the window refused or there is no limit; a refund would then hand out a place that was
// never used.
std::string VaultRoutes::registrant(bool mayCreate, const HttpCall& call) const {
    return mayCreate && limits_.registrationsPerHour != 0 ? call.client : std::string();
}

void VaultRoutes::keyedRead(Account a, std::function<HttpReply(Store&, const std::string& id)> work,
                            Done done) {
    // The key check and the work run in the same store job, so `work` is reached only for an
    // account that the key opens and can rely on its Id.
    readReply(
        [a = std::move(a), work = std::move(work)](Store& store) {
            if (auto refused = gate(AccountRules::check(store.keyHash(a.id), a.keyHash))) {
                return *refused;
            }
            return work(store, a.id);
        },
        std::move(done));
}

void VaultRoutes::handle(const HttpCall& call, std::string& logId, Done done) {
    using Handler = void (VaultRoutes::*)(const FormFields&, const HttpCall&, Done);
    struct Route {
        const char* path;
        const char* method;
        Handler handler;
    };
    // A null handler marks a route without form fields. Such a path needs its own answer above the
    // handler test further down; whatever falls through to that test gets the build number.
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
        {path::kTransfer, kPost, &VaultRoutes::transfer},
        {path::kClaim, kPost, &VaultRoutes::claim},
        {path::kName, kPost, &VaultRoutes::name},
        {path::kNameCheck, kPost, &VaultRoutes::nameCheck},
        {path::kHistorySave, kPost, &VaultRoutes::saveHistory},
        {path::kHistory, kPost, &VaultRoutes::history},
        {path::kHealth, kGet, nullptr},
        {path::kLive, kGet, nullptr},
        {path::kReady, kGet, nullptr},
        {path::kMetrics, kGet, nullptr},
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
        done(text(200, timeNow()));
        return;
    }
    if (call.path == path::kLive) {
        done(text(200, reply::kOk));  // the process serves; the store is not asked
        return;
    }
    if (call.path == path::kHealth || call.path == path::kReady) {
        health(call.path == path::kReady, std::move(done));
        return;
    }
    if (call.path == path::kMetrics) {
        done(text(200, Metrics::get().render()));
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
    // Noted before the handler checks anything, so that a refused call can be logged with its Id
    // too.
    if (const std::string* id = form->find(field::kId)) {
        logId = *id;
    }
    (this->*route->handler)(*form, call, std::move(done));
}

// Reads and checks the Id and Key that most calls carry. True means that `out` is filled and
// nothing was answered; false means that `done` has been called and the handler must return at
// once.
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
    // Hashed last, after the cheap checks. From here on only the hash travels with the request,
    // not the key itself.
    out.keyHash = KeyHash::of(*key);
    return true;
}

void VaultRoutes::registerKey(const FormFields& form, const HttpCall& call, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    // SaveFile is not stored: snapshots arrive only through the save.
    WriteOp op;
    op.kind = WriteOp::Kind::Register;
    op.id = std::move(a.id);
    op.keyHash = std::move(a.keyHash);
    op.mayCreate = mayRegister(call);
    // Taken before op is moved into write. For an Id that is registered already the outcome says
    // nothing was created, and the place goes back to this client.
    const std::string counted = registrant(op.mayCreate, call);
    write(std::move(op), std::move(done),
          {{WriteResult::Registered, text(200, reply::kRegistered)},
           {WriteResult::Exists, text(200, reply::kExists)}},
          {}, counted);
}

void VaultRoutes::fetch(const FormFields& form, const HttpCall&, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    std::string id = a.id;
    // The result is an optional in an optional: empty outside means that the store gave no answer
    // in time, empty inside that there is no such account. The first becomes a 503, the second an
    // empty 200 through gate.
    vault_.readAccount(std::move(id), [keyHash = std::move(a.keyHash), done = std::move(done)](
                                          std::optional<std::optional<AccountRecord>> record) {
        if (!record) {
            return done(storeDown());
        }
        if (auto refused = gate(AccountRules::check(*record, keyHash))) {
            return done(*refused);
        }
        // The record can be opened without a test because gate has already answered for an unknown
        // account. Moving the snapshot spares a copy of what may be a large text.
        done(text(200, std::move((*record)->snapshot)));
    });
}

void VaultRoutes::save(const FormFields& form, const HttpCall& call, Done done) {
    const std::string* snapshot = required(form, field::kSaveFile, done);
    // Each field is looked up only if the one before was found. A plain series of calls would
    // answer a request with two missing fields twice.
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
    // A delete skips this check because the snapshot sent with it is not stored. A limit of 0
    // turns the check off.
    if (!remove && limits_.maxSnapshot != 0 && snapshot->size() > limits_.maxSnapshot) {
        Metrics::get().refused(Metrics::Refusal::Snapshot);
        done(text(413, "snapshot too large (at most " + std::to_string(limits_.maxSnapshot) + " bytes)"));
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
    // Deleting is a save too: the marker takes the snapshot's place, and the account's row stays
    // with its key.
    op.snapshot = remove ? protocol::value::kDeleted : *snapshot;
    op.lastSeen = *lastSeen;
    op.coins = *coins;
    // Read from op.snapshot and not from the form, so that the summary matches what will be
    // stored, the delete marker included. This line must therefore stay below the assignment.
    op.summary = SnapshotSummary::read(op.snapshot);
    op.maxAccountBytes = limits_.maxAccountBytes;
    op.mayCreate = mayRegister(call);
    // Copied here because op is moved away in the call below, while the callback still needs the
    // Id.
    const std::string id = op.id;
    const std::string counted = registrant(op.mayCreate, call);
    write(
        std::move(op), std::move(done),
        {{WriteResult::Saved, text(200, remove ? reply::kDeleted : reply::kSaved)}},
        [this, id](const WriteOutcome& outcome) { renamed(id, outcome); }, counted);
}

void VaultRoutes::promotion(const FormFields& form, const HttpCall&, Done done) {
    // No Id or Key is asked for, as the codes are the same for all players. A slot without a code
    // gives an empty reply, not an error.
    const std::string* slot = required(form, field::kPromo, done);
    if (slot == nullptr || !plain(*slot, field::kPromo, kMaxSlotBytes, done)) {
        return;
    }
    // "Idpromo" is sent as "1" by every caller and means nothing here.
    readReply([slot = *slot](Store& store) { return text(200, store.promotion(slot).value_or("")); },
              std::move(done));
}

void VaultRoutes::unlock(const FormFields& form, const HttpCall& call, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    const std::string* achievement = required(form, field::kAchievement, done);
    if (achievement == nullptr || !plain(*achievement, field::kAchievement, kMaxAchievementBytes, done)) {
        return;
    }
    // required() lets an empty value through, and an empty achievement would otherwise become a
    // row with no name.
    if (achievement->empty()) {
        done(text(400, "empty Achievement"));
        return;
    }
    WriteOp op;
    op.kind = WriteOp::Kind::Unlock;
    op.id = std::move(a.id);
    op.keyHash = std::move(a.keyHash);
    op.achievement = *achievement;
    // The byte limit travels with the operation because it depends on what the account already
    // holds, which is known only where the write runs.
    op.maxAccountBytes = limits_.maxAccountBytes;
    op.mayCreate = mayRegister(call);
    const std::string counted = registrant(op.mayCreate, call);
    write(std::move(op), std::move(done),
          {{WriteResult::Unlocked, text(200, reply::kOk)},
           {WriteResult::TooMany, text(409, reply::kTooManyAchievements)}},
          {}, counted);
}

void VaultRoutes::achievements(const FormFields& form, const HttpCall&, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    keyedRead(
        std::move(a),
        [](Store& store, const std::string& id) {
            std::string lines;
            // One line for each achievement: its id, a tab and the time. An account without
            // achievements gets an empty body, which looks the same as the answer for an unknown
            // Id.
            for (const Achievement& x : store.achievements(id)) {
                lines += x.id + "\t" + TimeText::format(x.unlockedAt) + "\n";
            }
            return text(200, std::move(lines));
        },
        std::move(done));
}

void VaultRoutes::leaderboard(const FormFields& form, const HttpCall&, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    readReply(
        [a = std::move(a)](Store& store) {
            // Only a wrong key is turned away. An Id that is not registered yet passes and sees
            // the board without a line of its own, which is why gate is not used here.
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
            // The caller's own row follows the top ones when it is not among them. Someone at
            // position 5000 gets the top rows and then a line starting with 5000; selfShown keeps
            // a listed player from appearing twice.
            if (board.self && !selfShown) {
                lines += boardLine(*board.self, true);
            }
            return text(200, std::move(lines));
        },
        std::move(done), false);  // ranks a whole table: not on a network thread
}

void VaultRoutes::transfer(const FormFields& form, const HttpCall&, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    // Only the account's own key uses up its codes.
    vault_.read<AccountRules::Access>(
        [a](Store& store) { return AccountRules::check(store.keyHash(a.id), a.keyHash); },
        [this, a, done = std::move(done)](std::optional<AccountRules::Access> access) mutable {
            if (!access) {
                return done(storeDown());
            }
            if (auto refused = gate(*access)) {
                return done(*refused);
            }
            // Asked only after the key was found right, so that calls with a wrong key do not use
            // up the owner's allowance.
            if (!codesPerAccount_.allow(a.id, RateWindow::Clock::now())) {
                return done(text(429, "too many codes"));
            }
            const std::string code = TransferCode::generate();
            WriteOp op;
            op.kind = WriteOp::Kind::IssueCode;
            op.id = a.id;
            op.keyHash = a.keyHash;
            // The hash is made from the normalised form, as claim does with what the player typed;
            // otherwise the two hashes would not meet. The dereference relies on a generated code
            // being well formed.
            op.codeHash = TransferCode::hash(*TransferCode::normalise(code));
            // The code goes to its owner in the reply and nowhere else.
            write(std::move(op), std::move(done),
                  {{WriteResult::Issued, text(200, code)}, {WriteResult::NoAccount, text(200, "")}});
        });
}

void VaultRoutes::claim(const FormFields& form, const HttpCall& call, Done done) {
    const std::string* typed = required(form, field::kCode, done);
    Account device;
    if (typed == nullptr || !account(form, device, done)) {
        return;
    }
    // The length is tested first, so an overlong text is refused without being normalised. Both
    // cases end in the same 400.
    const std::optional<std::string> code =
        typed->size() <= kMaxCodeBytes ? TransferCode::normalise(*typed) : std::nullopt;
    if (!code) {
        done(text(400, "malformed code: 12 letters and digits, such as K7QF-3MZD-9TXA"));
        return;
    }
    const auto now = RateWindow::Clock::now();
    // Two windows apply, one for the caller's address and one for the device's Id. If the first
    // refuses, the second is not asked.
    if (!claimsPerClient_.allow(call.client, now) || !claimsPerDevice_.allow(device.id, now)) {
        logFailedClaim(call.client, device.id, "too many attempts");
        done(text(429, "too many attempts"));
        return;
    }
    const std::string hash = TransferCode::hash(*code);
    vault_.read<std::optional<std::string>>(
        [hash](Store& store) { return store.transferAccount(hash); },
        [this, device, hash, client = call.client,
         done = std::move(done)](std::optional<std::optional<std::string>> found) mutable {
            if (!found) {
                return done(storeDown());
            }
            if (!*found) {
                logFailedClaim(client, device.id, "unknown code");
                return done(text(404, "unknown code"));
            }
            // The account found by the code is the one written to, with the device's key hash as
            // its new key. The device's own Id goes along in op.device; mixing up the two would
            // move the wrong account.
            const std::string moving = **found;
            WriteOp op;
            op.kind = WriteOp::Kind::ClaimCode;
            op.id = moving;
            op.keyHash = device.keyHash;
            op.device = device.id;
            op.codeHash = hash;
            // The lookup above only finds the account. Between it and this write the code may be
            // spent or replaced, or its time may run out, so the write's outcome decides and both
            // refusals have an answer here.
            write(std::move(op), std::move(done),
                  {{WriteResult::Moved, text(200, reply::kMoved + moving)},
                   {WriteResult::UnknownCode, text(404, "unknown code")},
                   {WriteResult::CodeExpired, text(410, "code expired")}},
                  [this, moving, client, id = device.id](const WriteOutcome& outcome) {
                      // Runs before the reply goes out. A mismatch is logged here but has no entry
                      // among the answers, so write() replies with its common 403.
                      switch (outcome.result) {
                          case WriteResult::Moved:
                              ServerLog::line("vault: account " + ServerLog::clean(moving, 64) +
                                              " moved to the key of device " + ServerLog::clean(id, 64));
                              if (events_.moved) {
                                  events_.moved(moving);
                              }
                              break;
                          case WriteResult::UnknownCode:
                              logFailedClaim(client, id, "unknown code");
                              break;
                          case WriteResult::CodeExpired:
                              logFailedClaim(client, id, "code expired");
                              break;
                          case WriteResult::Mismatch:
                              logFailedClaim(client, id, "key mismatch");
                              break;
                          default:
                              break;
                      }
                  });
        });
}

void VaultRoutes::logFailedClaim(const std::string& client, const std::string& device, const char* why) {
    ServerLog::line("vault: a transfer claim by device " + ServerLog::clean(device, 64) + " from " +
                    ServerLog::clean(client, 64) + " failed: " + why);
}

// There are three outcomes: false when a 400 has been sent, true with `out` empty when the name is
// empty, and true with `out` filled for a name that can be held.
bool VaultRoutes::wantedName(const FormFields& form, const std::string& account, std::optional<HeldName>& out,
                             Done& done) {
    const std::string* name = required(form, field::kName, done);
    if (name == nullptr) {
        return false;
    }
    out.reset();
    if (name->empty()) {
        return true;
    }
    switch (NameFold::check(*name)) {
        case NameFold::Verdict::TooLong:
            done(text(400, "Name is longer than " + std::to_string(NameFold::kMaxName) + " characters"));
            return false;
        case NameFold::Verdict::Control:
            done(text(400, "Name holds control characters"));
            return false;
        case NameFold::Verdict::Blank:
            done(text(400, "Name has no visible characters"));
            return false;
        case NameFold::Verdict::Reserved:
            done(text(400, reply::kReserved));
            return false;
        case NameFold::Verdict::Holdable:
            break;
    }
    // Two forms are kept: the one to show and the folded key. Names are compared by the key, so
    // two spellings that fold alike count as one name.
    out = HeldName{account, NameFold::display(*name), NameFold::key(*name)};
    return true;
}

void VaultRoutes::name(const FormFields& form, const HttpCall&, Done done) {
    Account a;
    std::optional<HeldName> wanted;
    if (!account(form, a, done) || !wantedName(form, a.id, wanted, done)) {
        return;
    }
    WriteOp op;
    op.kind = WriteOp::Kind::Name;
    // The Id is copied, not moved, because the callback at the end captures it again.
    op.id = a.id;
    op.keyHash = std::move(a.keyHash);
    // For an empty name both fields stay empty, so the operation reaches the vault without a name
    // to hold.
    if (wanted) {
        op.name = wanted->name;
        op.folded = wanted->folded;
    }
    write(std::move(op), std::move(done),
          {{WriteResult::Named, text(200, reply::kOk)},
           {WriteResult::Taken, text(409, reply::kTaken)},
           {WriteResult::NoAccount, text(200, "")}},
          [this, id = a.id](const WriteOutcome& outcome) { renamed(id, outcome); });
}

void VaultRoutes::nameCheck(const FormFields& form, const HttpCall&, Done done) {
    Account a;
    std::optional<HeldName> wanted;
    if (!account(form, a, done) || !wantedName(form, a.id, wanted, done)) {
        return;
    }
    // An empty name means something to name(), but there is nothing to look up for it here.
    if (!wanted) {
        done(text(400, "empty Name"));
        return;
    }
    keyedRead(
        std::move(a),
        [folded = wanted->folded](Store& store, const std::string& id) {
            const std::optional<HeldName> holder = store.nameHolder(folded);
            // Holds only for the moment of the read: nothing is reserved, and a name that was free
            // here can still come back as taken from name().
            return text(200, !holder ? reply::kFree : holder->account == id ? reply::kYours : reply::kTaken);
        },
        std::move(done));
}

void VaultRoutes::saveHistory(const FormFields& form, const HttpCall& call, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    const std::string* record = required(form, field::kHistory, done);
    if (record == nullptr) {
        return;
    }
    if (record->size() > kMaxHistoryBytes) {
        done(text(400, "History is longer than " + std::to_string(kMaxHistoryBytes) + " bytes"));
        return;
    }
    // A record is a JSON object the game writes; the server keeps it as it came.
    if (record->empty() || record->front() != '{') {
        done(text(400, "History is no record"));
        return;
    }
    WriteOp op;
    op.kind = WriteOp::Kind::History;
    op.id = std::move(a.id);
    op.keyHash = std::move(a.keyHash);
    op.history = *record;
    op.mayCreate = mayRegister(call);
    const std::string counted = registrant(op.mayCreate, call);
    write(std::move(op), std::move(done), {{WriteResult::Saved, text(200, reply::kSaved)}}, {}, counted);
}

void VaultRoutes::history(const FormFields& form, const HttpCall&, Done done) {
    Account a;
    if (!account(form, a, done)) {
        return;
    }
    keyedRead(
        std::move(a),
        [](Store& store, const std::string& id) { return text(200, store.history(id).value_or("")); },
        std::move(done));
}

std::string VaultRoutes::timeNow() const {
    if (!testClock_.empty()) {
        // The file is opened again on each call, so a test can move the time while the server
        // runs.
        std::ifstream in(testClock_);
        std::string line;
        // "YYYY-MM-DD hh:mm:ss", digits where the pattern has a 9.
        auto isTime = [](const std::string& t) {
            static constexpr std::string_view kPattern = "9999-99-99 99:99:99";
            if (t.size() != kPattern.size()) {
                return false;
            }
            for (std::size_t i = 0; i < t.size(); ++i) {
                const bool digit = t[i] >= '0' && t[i] <= '9';
                // A 9 in the pattern stands for a digit, other characters for themselves.
                // "2031-04-05 06:07:08" passes and "2031-4-5 06:07:08" fails on its length. Ranges
                // are not checked, so month 99 passes.
                if (kPattern[i] == '9' ? !digit : t[i] != kPattern[i]) {
                    return false;
                }
            }
            return true;
        };
        if (in && std::getline(in, line)) {
            // getline takes off the line feed but leaves a carriage return, which would make the
            // text one character too long.
            while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
                line.pop_back();
            }
            if (isTime(line)) {
                return line;
            }
        }
        ServerLog::line("vault: the test clock " + ServerLog::clean(testClock_, 200) +
                        " holds no time; the clock answers");
    }
    return TimeText::format(TimeText::nowMicros());
}

void VaultRoutes::renamed(const std::string& account, const WriteOutcome& outcome) {
    // Tells the listener only when the write reports a held name; a save that leaves the name
    // alone passes by in silence.
    if (outcome.heldName && events_.renamed) {
        events_.renamed(account, *outcome.heldName);
    }
}

void VaultRoutes::readReply(std::function<HttpReply(Store&)> work, Done done, bool quick) {
    // No value means that the store failed or the deadline passed, and becomes the common 503.
    // `work` therefore only deals with the good case.
    auto answer = [done = std::move(done)](std::optional<HttpReply> reply) {
        done(reply ? std::move(*reply) : storeDown());
    };
    // A quick read may run on the calling network thread, so work that goes through a large table
    // has to pass false.
    if (quick) {
        vault_.readQuick<HttpReply>(std::move(work), std::move(answer));
    } else {
        vault_.read<HttpReply>(std::move(work), std::move(answer));
    }
}

void VaultRoutes::write(WriteOp op, Done done, std::vector<std::pair<WriteResult, HttpReply>> answers,
                        std::function<void(const WriteOutcome&)> then, std::string registering) {
    vault_.write(std::move(op),
                 [this, done = std::move(done), answers = std::move(answers), then = std::move(then),
                  registering = std::move(registering)](const WriteOutcome& outcome) {
                     // A place was taken for this client but no new account came of it, because
                     // the Id existed or the write failed, so the client gets it back.
                     if (!registering.empty() && !outcome.created) {
                         registrations_.refund(registering);  // the Id was registered already
                     }
                     // Listeners hear of the outcome before the reply is sent, so a client that
                     // has its answer can count on them having been told.
                     if (then) {
                         then(outcome);
                     }
                     // The route's own answers are searched first and so win over the common ones
                     // below. Unlock, for example, lists TooMany as a 409; a result that is in
                     // neither list becomes a 503.
                     for (const auto& [result, reply] : answers) {
                         if (result == outcome.result) {
                             return done(reply);
                         }
                     }
                     switch (outcome.result) {
                         case WriteResult::Mismatch:
                             return done(keyMismatch());
                         // Unknown is kept apart from the other failures, since the write may have
                         // gone through. The 504 tells the client not to take it as undone.
                         case WriteResult::Unknown:
                             return done(storeLate());
                         case WriteResult::TooManyAccounts:
                             Metrics::get().refused(Metrics::Refusal::Registrations);
                             return done(text(429, "too many new accounts from this address"));
                         case WriteResult::StorageFull:
                             Metrics::get().refused(Metrics::Refusal::AccountBytes);
                             return done(text(507, "account storage full (at most " +
                                                       std::to_string(limits_.maxAccountBytes) + " bytes)"));
                         default:
                             return done(storeDown());
                     }
                 });
}

void VaultRoutes::health(bool withRelay, Done done) {
    probe(withRelay, [done = std::move(done)](bool storeUp, bool relayUp) {
        if (storeUp && relayUp) {
            return done(text(200, reply::kOk));
        }
        // When both parts are down the store is the one named, since the relay's text is chosen
        // only with the store up.
        HttpReply r = text(503, storeUp ? reply::kRelayUnreachable : reply::kStoreUnreachable);
        r.retryAfter = kRetryAfter;
        done(std::move(r));
    });
}

// Asks the store for a read and a write and, if wanted, the relay for a ping, all at the same
// time, and calls `done` once with both verdicts. A server without a relay ping reports the relay
// as up.
void VaultRoutes::probe(bool withRelay, std::function<void(bool storeUp, bool relayUp)> done) {
    // The parts answer on their own threads; the last one to answer tells.
    struct Join {
        std::atomic<int> left{0};
        std::atomic<bool> store{true};
        std::atomic<bool> relay{true};
        std::function<void(bool, bool)> done;
        void part() {
            // The decrement is atomic, so exactly one part sees 0 and calls `done`. Each part must
            // store its verdict before it calls part(), or the last one could report too early.
            if (--left == 0) {
                done(store, relay);
            }
        }
    };
    const bool relayToo = withRelay && relayPing_;
    auto join = std::make_shared<Join>();
    // Set in full before anything starts: a read that answered at once could otherwise bring the
    // count to 0 while the write is still to come.
    join->left = relayToo ? 3 : 2;
    join->done = std::move(done);
    // A probe waits no longer than the vault's own deadline, and less when kProbeDeadline is
    // shorter.
    const auto within = std::min(vault_.deadline(), kProbeDeadline);
    vault_.read<bool>([](Store& store) { return store.ping(); },
                      [join](std::optional<bool> up) {
                          if (!up || !*up) {
                              join->store = false;
                          }
                          join->part();
                      },
                      within);
    // A store can answer reads and still be unable to write, for example on a full disk, so a real
    // write is part of the probe.
    WriteOp op;
    op.kind = WriteOp::Kind::Probe;
    vault_.write(
        std::move(op),
        [join](const WriteOutcome& outcome) {
            if (outcome.result != WriteResult::Probed) {
                join->store = false;
            }
            join->part();
        },
        within);
    if (relayToo) {
        // The relay's answer counts only while the probe is in time.
        auto call = std::make_shared<StoreCall>(within, [join](bool) {
            join->relay = false;
            join->part();
        });
        vault_.watch().watch(call);
        relayPing_([join, call](bool up) {
            // The timeout and the relay's answer race for one claim, and only the winner calls
            // part(). Without it a late answer would lower the count a second time.
            if (call->claim()) {
                if (!up) {
                    join->relay = false;
                }
                join->part();
            }
        });
    }
}
