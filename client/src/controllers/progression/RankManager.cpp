/*
 * Keeps the player's rank and experience in the store and shows them as a line, a bar and a
 * percentage. Levels() raises the rank, and a rank on the achievement table is reported to the
 * game services, whose answer comes back later and leads to the menu's notice. Update() redraws
 * the bar from the store every frame, so code that changes the experience need not tell it. Aut()
 * is the separate sign-in path: it finds the device's identifier, stores it and hands over to
 * DBManager.
 */
#include "RankManager.h"

#include "model/LanguageChoice.h"
#include "model/Texts.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/MainMenu.h"
#include "model/MenuTexts.h"
#include "core/Device.h"
#include "services/GameServices.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "core/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/state/DBManager.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace ui = platform::ui;
using platform::prefs;
namespace keys = platform::keys;

RankManager* RankManager::rankManager = nullptr;

RankManager::RankManager() { rankManager = this; }

RankManager::~RankManager() {
    if (rankManager == this) rankManager = nullptr;
}

namespace {
// The achievement identifiers are deployment values of the game-services
// platform, kept with the data.
QStringList loadAchievementIds() {
    QStringList ids;
    QFile f(platform::Resources::dataFile(QStringLiteral("achievements.json")));
    if (f.open(QIODevice::ReadOnly)) {
        // With exceptions turned off, broken JSON gives a discarded value, which is no object, so
        // the list stays empty and is filled up below.
        const auto j = nlohmann::json::parse(f.readAll().toStdString(), nullptr, false);
        if (j.is_object()) {
            for (int n = 1; n <= 11; ++n) {
                auto it = j.find("achiv" + std::to_string(n));
                // A missing entry or one that is not a string still takes its place as an empty
                // string; skipping it would shift the later identifiers against the ranks in
                // achievementFor().
                ids.append(it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString());
            }
        }
    }
    if (ids.size() != 11) {
        platform::Log::write(QStringLiteral("achievements.json is missing or broken; no achievement can be reported"));
        while (ids.size() < 11) ids.append(QString());
    }
    return ids;
}
// The rank line before the rank's number, in the player's language.
QString rankLine(int r) {
    return localisation::LanguageChoice::fullChoice(localisation::text("rank.level")) + QString::number(r);
}
}  // namespace

void RankManager::Awake() {
    rankManager = this;
    auto& scene = platform::Scene::current();
    rank = scene.find(QStringLiteral("rank"));
    process = scene.find(QStringLiteral("process"));
    progressim = scene.find(QStringLiteral("progressim"));
    autpan = scene.find(QStringLiteral("autpan"));
    podklbut = scene.find(QStringLiteral("podklbut"));
    progressbar = scene.find(QStringLiteral("autpan/progressbar"));
    mail = scene.find(QStringLiteral("mail"));
    achiv = loadAchievementIds();
    Authentification();
    ui::hide(progressbar);
}

void RankManager::Start() { ui::show(autpan); }

void RankManager::Authentification() { platform::gameServices().initialise(); }

QString RankManager::achievementFor(int reached) {
    // Positions match those of achiv: rank 75 is at index 3 and so takes "achiv4". Only an exact
    // rank matches; 76 gives an empty string.
    static const int kRanks[11] = {10, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250};
    for (int n = 0; n < 11; ++n) {
        if (kRanks[n] == reached) {
            const QStringList& ids = rankManager ? rankManager->achiv : QStringList();
            return n < ids.size() ? ids[n] : QString();
        }
    }
    return QString();
}

void RankManager::Levels() {
    // The rank is a divisor below, so a missing or zero one becomes 1 first.
    if (!prefs().hasKey(keys::kRank) || prefs().getInt(keys::kRank) == 0) {
        prefs().setInt(keys::kRank, 1);
    }
    const int r = prefs().getInt(keys::kRank);
    const int e = prefs().getInt(keys::kExp);
    // Whole-number division, so the threshold is 1000 times the rank. Rank 3 with 3200 experience
    // gives 1066 and goes up: rank 4, with 2200 left. One call raises the rank by one at most.
    if (e / r >= 1000) {
        prefs().setInt(keys::kRank, r + 1);
        prefs().setInt(keys::kExp, e - 1000);
        ui::setText(rank, rankLine(r + 1));
        NoteRank();
        const QString id = achievementFor(r + 1);
        if (!id.isEmpty()) GetTheAchiv(id);
    }
    UpdateName();
}

void RankManager::UpdateName() {
    ui::setText(rank, rankLine(prefs().getInt(keys::kRank)));
}

// Unlike UpdateName(), shows rank 1 while the store has none, and leaves the store as it is.
void RankManager::retitle() {
    ui::setText(rank, rankLine(std::max(1, prefs().getInt(keys::kRank))));
}

void RankManager::Update() {
    const int r = prefs().getInt(keys::kRank);
    // Until Levels() has stored a rank it reads 0, which must not be divided by.
    if (r != 0) {
        // The bar is full at the threshold of Levels(): rank 4 with 2200 experience fills 0.55 and
        // reads "55%". The text is made from the fill read back from the bar, so the two agree.
        const float fill = (0.001f / float(r)) * float(prefs().getInt(keys::kExp));
        ui::setFill(progressim, fill);
        // The percentage of what the bar holds, to two places, trailing zeros dropped.
        const double percent = std::round(double(ui::fill(progressim)) * 100.0 * 100.0) / 100.0;
        ui::setText(process, QString::number(percent, 'g', 12) + QStringLiteral("%"));
    } else {
        ui::setFill(progressim, 0);
        ui::setText(process, QStringLiteral("0%"));
    }
}

void RankManager::NoteRank() {
    if (MainMenu::mainMenu)
        MainMenu::mainMenu->rankNotice(&LokalizationManager::rankUpNotice);
}

void RankManager::GetTheAchiv(const QString& id) {
    // The answer may come after this object has gone, so the callback holds its own copy of the
    // identifier and goes through the static pointer, not through this.
    platform::gameServices().reportProgress(id, 100.0, [id](bool success) {
        if (!success)
            return;
        platform::Log::write(QStringLiteral("Получено достижение: ") + id);
        if (rankManager)
            rankManager->announceAchievement(id);
    });
}

void RankManager::announceAchievement(const QString& id) {
    const int n = int(achiv.indexOf(id));
    MainMenu* menu = MainMenu::mainMenu;
    // An identifier outside the list, or one without a name in the texts, is announced by nobody.
    if (n < 0 || n >= MenuTexts::kAchievements || !menu)
        return;
    // Only the index is captured; the name and sentence are put together when the menu calls this,
    // in the language chosen at that moment.
    menu->achievementNotice([n] {
        const QString name = localisation::LanguageChoice::fullChoice(MenuTexts::achievementNames()[n]);
        return localisation::LanguageChoice::fullChoice(localisation::text("achievements.unlocked"))
            .arg(name);
    });
}

void RankManager::AchivBut() {
    platform::gameServices().showAchievements();
    // The error sound and notice follow only if the device is offline or the player is not signed
    // in to the game services.
    if (platform::device().online() && platform::gameServices().isAuthenticated()) return;
    if (ButtonsAudio::buttonsAudio) ButtonsAudio::buttonsAudio->SoundError();
    if (MainMenu::mainMenu)
        MainMenu::mainMenu->notice(&LokalizationManager::noConnectionNotice);
}

void RankManager::Aut() {
    ui::hide(podklbut);
    ui::show(progressbar);
    // The device's identifier: the system's, or the one the game keeps (and
    // repairs); none when the files that named this device's account are
    // damaged beyond repair, and then the player is told how to recover.
    const DeviceIdentity::Result device =
        DeviceIdentity::current(DBManager::dBManager ? DBManager::dBManager->signedInDevice() : QString());
    // A refusal ends the sign-in here, before any identifier is stored.
    if (DBManager::dBManager && !DBManager::dBManager->identified(device))
        return;
    const QString d = device.id;
    if (!d.toUpper().isEmpty()) {
        prefs().setString(keys::kUsername, d);
        // Kept in capitals here, while the user name keeps the identifier as it came.
        prefs().setString(keys::kGoogleId, d.toUpper());
        if (DBManager::dBManager) {
            DBManager::dBManager->Aut();
            ui::hide(DBManager::dBManager->progressbar);
            ui::hide(DBManager::dBManager->errorpan);
        }
        prefs().setInt(keys::kWhatLog, 3);
        if (MainMenu::mainMenu) MainMenu::mainMenu->NameCheck();
    } else {
        ui::hide(progressbar);
        ui::show(podklbut);
        // The error panel is raised only when autpan is not on screen.
        if (!ui::shown(autpan) && DBManager::dBManager) {
            ui::show(DBManager::dBManager->errorpan);
            ui::hide(DBManager::dBManager->progressbar);
        }
    }
}
