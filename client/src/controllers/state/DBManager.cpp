#include "DBManager.h"

#include "controllers/inventory/SaveWeapon.h"
#include "model/InterfaceTexts.h"
#include "model/LanguageChoice.h"
#include "controllers/menu/MainMenu.h"
#include "core/Device.h"
#include "services/GameServices.h"
#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/progression/RankManager.h"
#include "services/vault/DeviceKey.h"
#include "model/SaveData.h"
#include "controllers/state/SaveLoad.h"

#include <QDateTime>
#include <utility>

namespace ui = platform::ui;
using platform::Log;
using platform::prefs;

namespace {

const QString kRegister = QStringLiteral("/vault/regcase2.php");
const QString kFetch = QStringLiteral("/vault/lognew2.php");
const QString kSave = QStringLiteral("/vault/getdata3.php");
const QString kTime = QStringLiteral("/vault/time.php");

const QString kError = QStringLiteral("Ошибка");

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
}

void DBManager::Update() {
    if (signedInId_.isEmpty() || askingTime_)
        return;
    if (platform::Engine::instance().unscaledTime() - lastTimeAsked_ >= kLastSeenRefresh)
        CheckOnline();
}

void DBManager::Aut() {
    if (prefs().getString(QStringLiteral("googleid")).isEmpty())
        return;
    RegisterUser();
    GetUser();
    CheckOnline();
}

void DBManager::BUTTONFOR() {
    const SnapshotUpload save = currentSave();
    // Until this run's fetch has answered, the store holds none of the
    // account's progress (it is cleared at every start): uploading it would
    // overwrite the backend's copy with an empty game.
    if (save.Id.isEmpty() || save.Id != signedInId_) {
        Log::write(QStringLiteral("SAVE: not signed in yet; the save is not uploaded"));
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
        if (const auto text = localisation::LanguageChoice::keyedChoice(InterfaceTexts::noConnection())) {
            ui::setText(menu->notetxt, *text);
        }
        menu->NoteApp();
    }
}

platform::Routine DBManager::RegisterUser() {
    const platform::FormFields fields = {
        {QStringLiteral("Id"), prefs().getString(QStringLiteral("googleid"))},
        {QStringLiteral("SaveFile"), prefs().getString(QStringLiteral("SaveData"))}};
    const platform::HttpResult r = co_await KeyedPost(kRegister, fields);
    Log::write(r.ok ? QStringLiteral("Rigester Сервер ответил: ") + r.text : kError + r.error);
}

platform::Routine DBManager::GetUser() {
    const QString id = prefs().getString(QStringLiteral("googleid"));

    // The newest save the backend never acknowledged (this run's or an earlier
    // one's) goes first, so the fetch returns it.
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
        signInFailed();
        co_return;
    }

    const platform::FormFields fields = {
        {QStringLiteral("Id"), id},
        {QStringLiteral("SaveFile"), prefs().getString(QStringLiteral("SaveData"))}};
    const platform::HttpResult r = co_await KeyedPost(kFetch, fields);
    if (!r.ok) {
        Log::write(kError + r.error);
        signInFailed();
        co_return;
    }
    Log::write(QStringLiteral("Login1 Сервер ответил: ") + r.text);
    if (!isSnapshotReply(r.text)) {
        // A page from something between the game and the backend: restoring
        // it would start the player from nothing and the next save would
        // overwrite the real snapshot.
        Log::write(QStringLiteral("Login1: the reply is no snapshot; nothing is restored"));
        signInFailed();
        co_return;
    }
    prefs().setString(QStringLiteral("SaveData"), r.text);
    signedInId_ = id;
    if (SaveLoad::saveload)
        SaveLoad::saveload->Loading();
    if (RankManager::rankManager)
        ui::hide(RankManager::rankManager->autpan);
    if (MainMenu::mainMenu)
        MainMenu::mainMenu->TimerGo();
    ui::hide(progressbar);
    ui::hide(errorpan);
}

platform::Routine DBManager::SetCoin(bool kek) {
    if (kek) {
        const QString gone = QStringLiteral("Delete");
        const platform::FormFields fields = {
            {QStringLiteral("Id"), prefs().getString(QStringLiteral("googleid2"))},
            {QStringLiteral("SaveFile"), gone},
            {QStringLiteral("LastSeen"), gone},
            {QStringLiteral("Coins"), gone},
            {QStringLiteral("DonateTime"), QStringLiteral("90")}};
        const platform::HttpResult r = co_await KeyedPost(kSave, fields);
        Log::write(r.ok ? QStringLiteral("SAVE Сервер ответил: ") + r.text : kError + r.error);
        co_return;
    }

    uploading_ = true;
    while (waiting_) {
        const SnapshotUpload save = *std::exchange(waiting_, std::nullopt);
        const platform::FormFields fields = {{QStringLiteral("Id"), save.Id},
                                             {QStringLiteral("SaveFile"), save.SaveFile},
                                             {QStringLiteral("LastSeen"), save.LastSeen},
                                             {QStringLiteral("Coins"), save.Coins},
                                             {QStringLiteral("DonateTime"), QStringLiteral("91")}};
        const platform::HttpResult r = co_await KeyedPost(kSave, fields);
        Log::write(r.ok ? QStringLiteral("SAVE Сервер ответил: ") + r.text : kError + r.error);
        // Only "saved" means the snapshot is on the backend's disk.
        if (r.ok && r.text.trimmed() == QLatin1String("saved")) {
            UnsentSnapshot::acknowledged(save);
        } else {
            uploadFailed();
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
        prefs().setString(QStringLiteral("LastSeen"), when);
    } else {
        Log::write(QStringLiteral("LastSeen: the time reply is no date: ") + when.left(80));
    }
}

void DBManager::UploadsSettled::await_suspend(std::coroutine_handle<> h) {
    sync->settleWaiters_.push_back(platform::Engine::instance().park(h));
}

SnapshotUpload DBManager::currentSave() const {
    return SnapshotUpload{prefs().getString(QStringLiteral("googleid")),
                          prefs().getString(QStringLiteral("SaveData")),
                          prefs().getString(QStringLiteral("LastSeen")),
                          QString::number(prefs().getInt(QStringLiteral("Coins")))};
}

DBManager::KeyedPost::KeyedPost(const QString& path, platform::FormFields fields) {
    QString problem;
    const QString key = DeviceKey::value(&problem);
    if (key.isEmpty()) {
        failure_.error = QStringLiteral("This device has no key for the backend: ") + problem;
        return;
    }
    fields.append({QStringLiteral("Key"), key});
    post_.emplace(platform::http().post(path, fields));
}

void DBManager::uploadFailed() {
    // While the sign-in panel is up the save was the one sent ahead of the
    // fetch, and the sign-in itself tells the player (the connect control
    // comes back).
    RankManager* signIn = RankManager::rankManager;
    if (!signIn || !ui::shown(signIn->autpan))
        ui::show(errorpan);
    ui::hide(progressbar);
}

void DBManager::signInFailed() {
    ui::hide(progressbar);
    RankManager* signIn = RankManager::rankManager;
    if (signIn && ui::shown(signIn->autpan)) {
        ui::hide(signIn->progressbar);
        ui::show(signIn->podklbut);
    } else {
        ui::show(errorpan);
    }
}

bool DBManager::isSnapshotReply(const QString& reply) {
    return reply.isEmpty() || reply == QLatin1String("Delete") || SaveData::fromJson(reply).has_value();
}
