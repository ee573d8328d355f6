/*
 * Runs both ends of moving an account by code: one device asks the backend for a code, another
 * redeems it. MakeCode and Claim check their preconditions, then start the routines AskCode and
 * ClaimCode, which post through KeyedPost and resume when the answer comes. The flags asking_ and
 * claiming_ cover that wait and stop a second request of the same kind from the controls. A
 * redeemed code ends with the device adopting the account named in the reply and a call to
 * RankManager's Aut; the sign-in state and its message note belong to DBManager.
 */
#include "AccountTransfer.h"

#include "model/InterfaceTexts.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/progression/RankManager.h"
#include "controllers/state/DBManager.h"
#include "controllers/state/DeviceIdentity.h"
#include "services/vault/KeyedPost.h"

#include "VaultProtocol.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace ui = platform::ui;
using platform::Log;
using platform::prefs;
namespace keys = platform::keys;

namespace {

namespace field = protocol::field;

const QString kTransfer = QLatin1String(protocol::path::kTransfer);
const QString kClaim = QLatin1String(protocol::path::kClaim);

// The backend's codes: three groups of four from an alphabet without the
// characters that are easily mistaken for one another.
const QString kAlphabet = QStringLiteral("23456789ABCDEFGHJKMNPQRSTUVWXYZ");
// Counted without dashes: the dashed form that normalisedCode returns is 14 characters long.
constexpr int kCodeChars = 12;

// An identifier to claim with when this device has none it can trust: it
// only tells the backend which device asks, and the device takes the moved
// account's Id anyway.
QString throwawayId() {
    QByteArray raw(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return QString::fromLatin1(raw.toHex()).toUpper();
}

// What the log may say of a refused request: its status, never its text
// (which could repeat the code).
QString refusal(const platform::HttpResult& r) {
    return r.status ? QStringLiteral("HTTP %1").arg(r.status) : QStringLiteral("no answer");
}

}  // namespace

AccountTransfer* AccountTransfer::accountTransfer = nullptr;

AccountTransfer::AccountTransfer() {
    accountTransfer = this;
}

AccountTransfer::~AccountTransfer() {
    if (accountTransfer == this)
        accountTransfer = nullptr;
}

void AccountTransfer::Awake() {
    accountTransfer = this;
    auto& scene = platform::Scene::current();
    movepan = scene.find(QStringLiteral("movepan"));
    movecode = scene.find(QStringLiteral("movepan/movecode"));
    movebusy = scene.find(QStringLiteral("movepan/movebusy"));
    moveinfo_.attach(scene.find(QStringLiteral("movepan/moveinfo")));
    codeentry = scene.find(QStringLiteral("autpan/codeentry"));
    codefield = scene.find(QStringLiteral("autpan/codefield"));
    codesend = scene.find(QStringLiteral("autpan/codesend"));
    codebusy = scene.find(QStringLiteral("autpan/codebusy"));
    ui::hide(movepan);
    ui::hide(movebusy);
    ui::hide(codeentry);
    ui::hide(codebusy);
    moveinfo_.clear();
}

void AccountTransfer::Update() {
    moveinfo_.follow();
}

void AccountTransfer::MakeCode() {
    ui::show(movepan);
    // A request outlives the closing of the panel. Opening it again joins the one under way
    // instead of asking twice, and AskCode finds the panel shown when it resumes.
    if (asking_) {
        ui::show(movebusy);  // the answer on its way shows here
        return;
    }
    ui::setText(movecode, QString());
    moveinfo_.clear();
    const QString id = prefs().getString(keys::kGoogleId);
    DBManager* sync = DBManager::dBManager;
    // A code is asked for only when the stored Id is the one whose snapshot this run has restored.
    // The empty check is needed because signedIn() is empty too before a sign-in, and two empty
    // strings would match.
    if (id.isEmpty() || !sync || sync->signedIn() != id) {
        moveinfo_.show(InterfaceTexts::notOnServerYet());
        return;
    }
    AskCode();
}

// Does not cancel a request: asking_ stays set, and AskCode drops its answer if the panel is still
// hidden by then.
void AccountTransfer::CloseCode() {
    ui::hide(movepan);
    ui::hide(movebusy);
    ui::setText(movecode, QString());
    moveinfo_.clear();
}

void AccountTransfer::OpenClaim() {
    ui::show(codeentry);
}

void AccountTransfer::Claim() {
    DBManager* sync = DBManager::dBManager;
    // Claiming replaces the device's account, so it does not start while a sign-in is using the
    // current one.
    if (claiming_ || (sync && sync->signingIn()))
        return;
    LocalisedNote* note = sync ? &sync->signInNote() : nullptr;
    const QString code = normalisedCode(ui::text(codefield));
    if (code.isEmpty()) {
        if (note)
            note->show(InterfaceTexts::codeMalformed());
        return;
    }
    const DeviceIdentity::Result device = DeviceIdentity::current();
    ClaimCode(code, device.state == DeviceIdentity::State::Lost ? throwawayId() : device.id.toUpper());
}

platform::Routine AccountTransfer::AskCode() {
    asking_ = true;
    ui::show(movebusy);
    const QString id = prefs().getString(keys::kGoogleId);
    const platform::FormFields fields = {{QLatin1String(field::kId), id}};
    const platform::HttpResult r = co_await KeyedPost(kTransfer, fields);
    // Cleared before the first early return, so that MakeCode can ask again whichever way the
    // request ended.
    asking_ = false;
    ui::hide(movebusy);
    if (!ui::shown(movepan))
        co_return;  // closed meanwhile: the code goes unseen (a new one replaces it)
    if (!r.ok) {
        Log::write(QStringLiteral("Transfer: no code: ") + refusal(r));
        if (r.status == 429) {
            moveinfo_.show(InterfaceTexts::tooManyCodes());
        } else if (KeyedPost::keyRefused(r)) {
            moveinfo_.show(InterfaceTexts::keyMismatch(), {id});
        } else {
            moveinfo_.show(InterfaceTexts::transferNoConnection());
        }
        co_return;
    }
    // The reply goes through the same check as typed text, so the panel shows a well-formed code
    // or none.
    const QString code = normalisedCode(r.text.trimmed());
    if (code.isEmpty()) {
        // An empty reply is the backend's for an Id it does not know.
        const bool unknown = r.text.trimmed().isEmpty();
        Log::write(unknown ? QStringLiteral("Transfer: the backend does not know the account")
                           : QStringLiteral("Transfer: the reply is no code"));
        moveinfo_.show(unknown ? InterfaceTexts::notOnServerYet() : InterfaceTexts::transferNoConnection());
        co_return;
    }
    ui::setText(movecode, code);
    // Reckoned on this device's clock from the moment the reply arrives: with 900 seconds, a code
    // received at 14:50 shows 15:05.
    const QString until =
        QDateTime::currentDateTime().addSecs(kCodeLifetime).toString(QStringLiteral("HH:mm"));
    moveinfo_.show(InterfaceTexts::codeValidUntil(), {until});
    Log::write(QStringLiteral("Transfer: a code was made"));
}

// Both strings are taken by value because the routine goes on after Claim has returned, when
// references to Claim's locals would dangle.
platform::Routine AccountTransfer::ClaimCode(QString code, QString deviceId) {
    DBManager* sync = DBManager::dBManager;
    claiming_ = true;
    ui::show(codebusy);
    ui::hide(codesend);
    const platform::FormFields fields = {{QLatin1String(field::kCode), code},
                                         {QLatin1String(field::kId), deviceId}};
    const platform::HttpResult r = co_await KeyedPost(kClaim, fields);
    claiming_ = false;
    ui::hide(codebusy);
    ui::show(codesend);
    LocalisedNote* note = DBManager::dBManager ? &DBManager::dBManager->signInNote() : nullptr;
    auto tell = [note](const localisation::Messages& table, const QStringList& args = {}) {
        if (note)
            note->show(table, args);
    };
    if (!r.ok) {
        Log::write(QStringLiteral("Transfer: the code was not taken: ") + refusal(r));
        // The default branch also takes status 0, which is no answer at all, so a refused key is
        // told apart there before the connection is blamed.
        switch (r.status) {
            case 404:
                tell(InterfaceTexts::codeUnknown());
                break;
            case 410:
                tell(InterfaceTexts::codeExpired());
                break;
            case 429:
                tell(InterfaceTexts::tooManyAttempts());
                break;
            case 400:
                tell(InterfaceTexts::codeMalformed());
                break;
            default:
                if (KeyedPost::keyRefused(r)) {
                    tell(InterfaceTexts::keyMismatch(), {deviceId});
                } else {
                    tell(InterfaceTexts::transferNoConnection());
                }
        }
        co_return;
    }
    const QString reply = r.text.trimmed();
    const QLatin1String moved(protocol::reply::kMoved);
    // The account is whatever follows the prefix, trimmed; a reply without the prefix gives an
    // empty string here, not the raw text.
    const QString account = reply.startsWith(moved) ? reply.mid(moved.size()).trimmed() : QString();
    if (!DeviceIdentity::usable(account)) {
        Log::write(QStringLiteral("Transfer: the reply names no account"));
        tell(InterfaceTexts::transferNoConnection());
        co_return;
    }
    QString problem;
    if (!DeviceIdentity::adopt(account, &problem))
        Log::write(QStringLiteral("Transfer: the account lasts for this run only: ") + problem);
    Log::write(QStringLiteral("Transfer: this device now signs in as ") + account);
    ui::setText(codefield, QString());
    ui::hide(codeentry);
    if (sync)
        ui::hide(sync->newgamebut);
    // DBManager::Aut clears the sign-in note, so the message below has to be written after this
    // call, and only if a sign-in is under way.
    if (RankManager::rankManager)
        RankManager::rankManager->Aut();
    // Until the sign-in ends, one way or the other.
    if (sync && sync->signingIn())
        tell(InterfaceTexts::accountMovedHere());
}

// Strips separators, upper-cases and regroups in fours: "k7qf 3mzd9txa" becomes K7QF3MZD9TXA, then
// K7QF-3MZD-9TXA. A code already in that form comes back unchanged.
QString AccountTransfer::normalisedCode(const QString& typed) {
    QString plain;
    for (const QChar c : typed) {
        if (c == u' ' || c == u'-' || c == u'\t')
            continue;
        const QChar up = c.toUpper();
        // One character outside the alphabet, such as 0, 1, I, L or O, rejects the whole input;
        // skipping it could turn a typing slip into a different code.
        if (!kAlphabet.contains(up))
            return QString();
        plain += up;
    }
    if (plain.size() != kCodeChars)
        return QString();
    return plain.left(4) + u'-' + plain.mid(4, 4) + u'-' + plain.mid(8);
}
