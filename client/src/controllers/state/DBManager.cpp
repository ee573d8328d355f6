#include "DBManager.h"

#include "controllers/inventory/SaveWeapon.h"
#include "model/InterfaceTexts.h"
#include "model/LanguageChoice.h"
#include "controllers/menu/MainMenu.h"
#include "core/Device.h"
#include "services/GameServices.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/progression/DailyReward.h"
#include "controllers/progression/PlayerHistory.h"
#include "controllers/progression/RankManager.h"
#include "controllers/state/DeviceIdentity.h"
#include "services/vault/KeyedPost.h"
#include "model/SaveData.h"
#include "controllers/state/SaveLoad.h"

#include "VaultProtocol.h"

#include <QDateTime>
#include <utility>

namespace ui = platform::ui;
using platform::Log;
using platform::prefs;
namespace keys = platform::keys;

namespace {

namespace field = protocol::field;
namespace reply = protocol::reply;
namespace value = protocol::value;

const QString kRegister = QLatin1String(protocol::path::kRegister);
const QString kFetch = QLatin1String(protocol::path::kFetch);
const QString kSave = QLatin1String(protocol::path::kSave);
// A save whose body is larger than this goes compressed: a snapshot of a few dozen items and more,
// which shrinks to a small part of itself (the server takes compressed and plain saves alike).
constexpr int kCompressSaveAbove = 4 * 1024;
const QString kTime = QLatin1String(protocol::path::kTime);

const QString kError = QStringLiteral("Ошибка");

using platform::HttpClient;

}  // namespace

DBManager* DBManager::dBManager = nullptr;

DBManager::DBManager() {
    dBManager = this;
}

DBManager::~DBManager() {
    if (dBManager == this)
        dBManager = nullptr;
}

void DBManager::Awake() {
    dBManager = this;
    auto& scene = platform::Scene::current();
    errorpan = scene.find(QStringLiteral("errorpan"));
    progressbar = scene.find(QStringLiteral("errorpan/progressbar"));
    newgamebut = scene.find(QStringLiteral("autpan/newgamebut"));
    signinnote_.attach(scene.find(QStringLiteral("autpan/signinnote")));
    errornote_.attach(scene.find(QStringLiteral("errorpan/errornote")));
    ui::hide(newgamebut);
    signinnote_.clear();
    errornote_.clear();
}

void DBManager::Update() {
    signinnote_.follow();
    errornote_.follow();
    if (signedInId_.isEmpty() || askingTime_)
        return;
    if (platform::Engine::instance().unscaledTime() - lastTimeAsked_ >= kLastSeenRefresh)
        CheckOnline();
}

void DBManager::Aut() {
    if (prefs().getString(keys::kGoogleId).isEmpty())
        return;
    if (signingIn_) {
        Log::write(QStringLiteral("Login: a sign-in is on its way already"));
        return;
    }
    signingIn_ = true;
    justRegistered_.clear();
    signinnote_.clear();
    errornote_.clear();
    ui::hide(newgamebut);
    RegisterUser();
    CheckOnline();
}

void DBManager::BUTTONFOR() {
    const SnapshotUpload save = currentSave();
    // Until this run has restored the account's progress, the store holds
    // none of it (it is cleared at every start): uploading it would overwrite
    // the backend's copy with an empty game.
    if (save.Id.isEmpty() || save.Id != signedInId_) {
        Log::write(QStringLiteral("SAVE: not signed in yet; the save is not uploaded"));
        return;
    }
    if (!SaveData::isComplete(save.SaveFile)) {
        Log::write(QStringLiteral("SAVE: SaveData is no whole snapshot; it is not uploaded"));
        return;
    }
    QString problem;
    if (!UnsentSnapshot::keep(save, &problem)) {
        Log::write(QStringLiteral("The save could not be kept on this device: ") + problem);
    }
    waiting_ = save;
    if (!uploading_)
        SetCoin(false);
}

void DBManager::Reconnect() {
    if (platform::device().online()) {
        if (platform::gameServices().isAuthenticated()) {
            ui::hide(errorpan);
            ui::hide(progressbar);
            if (SaveLoad::saveload)
                SaveLoad::saveload->Saving(false);
            return;
        }
        if (SaveWeapon* inventory = SaveWeapon::saveWeapon) {
            inventory->clearLists();
            inventory->Destroychild();
        }
        if (RankManager::rankManager)
            RankManager::rankManager->Aut();
        ui::show(progressbar);
        return;
    }
    ui::hide(progressbar);
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->SoundError();
    if (MainMenu* menu = MainMenu::mainMenu) {
        menu->notice(
            [] { return localisation::LanguageChoice::keyedChoice(InterfaceTexts::noConnection()); });
    }
}

void DBManager::StartAfresh() {
    const DeviceIdentity::Result fresh = DeviceIdentity::startAfresh();
    if (!fresh.problem.isEmpty())
        Log::write(QStringLiteral("The new device id could not be kept: ") + fresh.problem);
    ui::hide(newgamebut);
    signinnote_.clear();
    if (RankManager::rankManager)
        RankManager::rankManager->Aut();
}

bool DBManager::identified(const DeviceIdentity::Result& device) {
    if (device.state == DeviceIdentity::State::Lost) {
        identityLost();
        return false;
    }
    const bool unchecked = device.state == DeviceIdentity::State::Unchecked;
    if (unchecked)
        Log::write(QStringLiteral("Device id: ") + device.problem +
                   QStringLiteral("; the backend is asked first"));
    unchecked_ = unchecked ? device.id.toUpper() : QString();
    uncheckedDevice_ = unchecked ? device.id : QString();
    return true;
}

void DBManager::identityLost() {
    RankManager* signIn = RankManager::rankManager;
    if (signIn) {
        ui::hide(signIn->progressbar);
        ui::show(signIn->podklbut);
        ui::show(signIn->autpan);
    }
    ui::hide(progressbar);
    ui::hide(errorpan);
    signinnote_.show(InterfaceTexts::accountLost());
    ui::show(newgamebut);
}

platform::Routine DBManager::RegisterUser() {
    const QString id = prefs().getString(keys::kGoogleId);
    const platform::FormFields fields = {
        {QLatin1String(field::kId), id},
        {QLatin1String(field::kSaveFile), prefs().getString(keys::kSaveData)}};
    if (!unchecked_.isEmpty() && unchecked_ == id) {
        // Registering an identifier nothing confirms could make a second
        // account of a damaged file. The fetch makes nothing: a whole snapshot
        // under this device's key proves the account is this device's.
        const platform::HttpResult known = co_await KeyedPost(kFetch, fields);
        if (!known.ok) {
            Log::write(kError + known.error);
            signInFailed(KeyedPost::keyRefused(known));
            co_return;
        }
        if (!SaveData::isComplete(known.text)) {
            Log::write(
                QStringLiteral("Device id: the backend holds no save of this device under the kept id"));
            signInOver();
            identityLost();
            co_return;
        }
        QString problem;
        if (!DeviceIdentity::confirm(uncheckedDevice_, &problem))
            Log::write(QStringLiteral("Device id: the files could not be written again: ") + problem);
        unchecked_.clear();
        uncheckedDevice_.clear();
    }
    const platform::HttpResult r = co_await KeyedPost(kRegister, fields);
    if (!r.ok) {
        // Refused or unanswered, the account is left as it is: no fetch, no upload.
        Log::write(kError + r.error);
        signInFailed(KeyedPost::keyRefused(r));
        co_return;
    }
    Log::write(QStringLiteral("Rigester Сервер ответил: ") + HttpClient::excerpt(r.text));
    freshQueued_ = false;
    if (r.text.trimmed() == QLatin1String(reply::kRegistered)) {
        // Made by this very register: the account has no progress, and its
        // first snapshot is the empty one. It is kept as the unsent save at
        // once, so it reaches the backend before the fetch (and after a crash,
        // at the next sign-in): an account is never left without a save.
        justRegistered_ = id;
        SaveData fresh;
        fresh.name = prefs().getString(keys::kUsername);
        fresh_ = fresh.toJson();
        QString problem;
        if (UnsentSnapshot::load(&problem)) {
            // A save of an earlier run is waiting; it goes first and stays.
        } else if (UnsentSnapshot::keep(
                       SnapshotUpload{id, fresh_, prefs().getString(keys::kLastSeen), QStringLiteral("0")},
                       &problem)) {
            freshQueued_ = true;
        } else {
            Log::write(QStringLiteral("The first save could not be kept on this device: ") + problem);
        }
    }
    GetUser();
}

platform::Routine DBManager::GetUser() {
    const QString id = prefs().getString(keys::kGoogleId);

    // The newest save the backend never acknowledged (this run's or an earlier
    // one's) goes first, so the fetch returns it. Only a whole snapshot is
    // ever kept there (UnsentSnapshot::load gives nothing else).
    QString problem;
    const std::optional<SnapshotUpload> unsent = UnsentSnapshot::load(&problem);
    if (!problem.isEmpty())
        Log::write(QStringLiteral("The unsent save is unusable: ") + problem);
    if (unsent && unsent->Id == id && !uploading_) {
        waiting_ = *unsent;
        SetCoin(false);
    }
    co_await UploadsSettled{this};
    if (const auto still = UnsentSnapshot::load(); still && still->Id == id) {
        // Fetching now would restore an older snapshot over the one the
        // device still holds; the player signs in again once it gets through.
        Log::write(
            QStringLiteral("Login1: the unsent save did not get through; the snapshot is not fetched"));
        signInFailed(lastUploadRefused_);
        co_return;
    }

    const platform::FormFields fields = {
        {QLatin1String(field::kId), id},
        {QLatin1String(field::kSaveFile), prefs().getString(keys::kSaveData)}};
    const platform::HttpResult r = co_await KeyedPost(kFetch, fields);
    if (!r.ok) {
        Log::write(kError + r.error);
        signInFailed(KeyedPost::keyRefused(r));
        co_return;
    }
    // A prefix only: the reply is the player's whole inventory.
    Log::write(QStringLiteral("Login1 Сервер ответил: ") + HttpClient::excerpt(r.text));
    if (SaveData::isComplete(r.text)) {
        restore(id, r.text);
        co_return;
    }
    const QString none = r.text.trimmed();
    if ((none.isEmpty() || none == QLatin1String(value::kDeleted)) && justRegistered_ == id &&
        !fresh_.isEmpty()) {
        // The account this sign-in has just made: a new player.
        Log::write(QStringLiteral("Login1: a new account"));
        const bool sent = freshQueued_;
        restore(id, fresh_);
        if (!sent)
            BUTTONFOR();
        co_return;
    }
    // An error page, a rate-limit message, an empty reply for an account that
    // exists, a snapshot cut short: restoring it would start the player from
    // nothing and the next save would overwrite the real snapshot.
    Log::write(QStringLiteral("Login1: the reply is no snapshot; nothing is restored"));
    signInFailed();
}

platform::Routine DBManager::SetCoin(bool kek) {
    if (kek) {
        const QString gone = QLatin1String(value::kDeleted);
        const platform::FormFields fields = {
            {QLatin1String(field::kId), prefs().getString(keys::kGoogleId2)},
            {QLatin1String(field::kSaveFile), gone},
            {QLatin1String(field::kLastSeen), gone},
            {QLatin1String(field::kCoins), gone},
            {QLatin1String(field::kDonateTime), QLatin1String(value::kDonateDelete)}};
        const platform::HttpResult r = co_await KeyedPost(kSave, fields);
        Log::write(r.ok ? QStringLiteral("SAVE Сервер ответил: ") + HttpClient::excerpt(r.text)
                        : kError + r.error);
        co_return;
    }

    uploading_ = true;
    while (waiting_) {
        const SnapshotUpload save = *std::exchange(waiting_, std::nullopt);
        if (!SaveData::isComplete(save.SaveFile)) {
            Log::write(QStringLiteral("SAVE: no whole snapshot; it is not uploaded"));
            continue;
        }
        const platform::FormFields fields = {
            {QLatin1String(field::kId), save.Id},
            {QLatin1String(field::kSaveFile), save.SaveFile},
            {QLatin1String(field::kLastSeen), save.LastSeen},
            {QLatin1String(field::kCoins), save.Coins},
            {QLatin1String(field::kDonateTime), QLatin1String(value::kDonateSave)}};
        const platform::HttpResult r = co_await KeyedPost(kSave, fields, kCompressSaveAbove);
        Log::write(r.ok ? QStringLiteral("SAVE Сервер ответил: ") + HttpClient::excerpt(r.text)
                        : kError + r.error);
        // Only "saved" means the snapshot is on the backend's disk.
        lastUploadRefused_ = KeyedPost::keyRefused(r);
        if (r.ok && r.text.trimmed() == QLatin1String(reply::kSaved)) {
            UnsentSnapshot::acknowledged(save);
        } else {
            uploadFailed(lastUploadRefused_);
        }
    }
    uploading_ = false;
    for (const quint64 token : std::exchange(settleWaiters_, {}))
        platform::Engine::instance().wake(token);
}

platform::Routine DBManager::CheckOnline() {
    if (askingTime_)
        co_return;
    askingTime_ = true;
    lastTimeAsked_ = platform::Engine::instance().unscaledTime();
    const platform::HttpResult r = co_await platform::http().get(kTime);
    askingTime_ = false;
    if (!r.ok) {
        Log::write(kError + r.error);
        co_return;
    }
    const QString when = r.text.trimmed();
    if (QDateTime::fromString(when, QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()) {
        prefs().setString(keys::kLastSeen, when);
        if (DailyReward::dailyReward)
            DailyReward::dailyReward->serverTime(when);
    } else {
        Log::write(QStringLiteral("LastSeen: the time reply is no date: ") + when.left(80));
    }
}

void DBManager::UploadsSettled::await_suspend(std::coroutine_handle<> h) {
    sync->settleWaiters_.push_back(platform::Engine::instance().park(h));
}

SnapshotUpload DBManager::currentSave() const {
    return SnapshotUpload{prefs().getString(keys::kGoogleId), prefs().getString(keys::kSaveData),
                          prefs().getString(keys::kLastSeen), QString::number(prefs().getInt(keys::kCoins))};
}

void DBManager::uploadFailed(bool keyRefused) {
    // While the sign-in panel is up the save was the one sent ahead of the
    // fetch, and the sign-in itself tells the player (the connect control
    // comes back).
    RankManager* signIn = RankManager::rankManager;
    if (!signIn || !ui::shown(signIn->autpan)) {
        ui::show(errorpan);
        if (keyRefused) {
            errornote_.show(InterfaceTexts::keyMismatch(), {prefs().getString(keys::kGoogleId)});
        } else {
            errornote_.clear();
        }
    }
    ui::hide(progressbar);
}

void DBManager::signInFailed(bool keyRefused) {
    ui::hide(progressbar);
    const QStringList id = {prefs().getString(keys::kGoogleId)};
    LocalisedNote* note = &errornote_;
    RankManager* signIn = RankManager::rankManager;
    if (signIn && ui::shown(signIn->autpan)) {
        ui::hide(signIn->progressbar);
        ui::show(signIn->podklbut);
        note = &signinnote_;
    } else {
        ui::show(errorpan);
    }
    if (keyRefused) {
        note->show(InterfaceTexts::keyMismatch(), id);
    } else {
        note->show(InterfaceTexts::signInUnreachable());
    }
    signInOver();
}

void DBManager::restore(const QString& id, const QString& snapshot) {
    prefs().setString(keys::kSaveData, snapshot);
    signedInId_ = id;
    signedInDevice_ = prefs().getString(keys::kUsername);
    if (SaveLoad::saveload)
        SaveLoad::saveload->Loading();
    if (PlayerHistory::playerHistory)
        PlayerHistory::playerHistory->signedIn(id);
    if (RankManager::rankManager)
        ui::hide(RankManager::rankManager->autpan);
    if (MainMenu::mainMenu)
        MainMenu::mainMenu->TimerGo();
    ui::hide(progressbar);
    ui::hide(errorpan);
    signinnote_.clear();
    errornote_.clear();
    signInOver();
}

void DBManager::signInOver() {
    signingIn_ = false;
    justRegistered_.clear();
    fresh_.clear();
    freshQueued_ = false;
}
