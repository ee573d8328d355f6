#include "MainMenu.h"

#include "controllers/cases/CasePageManager.h"
#include "controllers/cases/CaseScript.h"
#include "controllers/cases/casechoose.h"
#include "controllers/menu/MainMenuParts.h"
#include "controllers/state/DBManager.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Widgets.h"
#include "model/LanguageChoice.h"
#include "model/MenuTexts.h"
#include "services/RewardedAds.h"

#include <QDateTime>
#include <cmath>

// The main menu's free openings: a case opened free after a rewarded video, every 90 seconds; the main
// menu is the listener of the rewarded-video service. Also the frame's update step, which runs the
// countdown (and keeps the name field's line in step, MainMenuProfile.cpp).

namespace ui = platform::ui;
using platform::prefs;
namespace keys = platform::keys;

namespace {

// The advertising service's key for this game: the build setting CASESIM_ADS_APP_KEY.
const QString kAdsAppKey = QStringLiteral(CASESIM_ADS_APP_KEY);

QString twoDigits(qint64 n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

QDateTime MainMenu::now() const {
    const double ran = platform::Engine::instance().unscaledTime() - clockStartTime_;
    return clockStart_.addMSecs(std::llround(ran * 1000.0));
}

void MainMenu::startCooldown() {
    TimerGo();
    timer = 90;
}

void MainMenu::setUpRewardedVideo() {
    platform::RewardedAds& ads = platform::rewardedAds();
    ads.disableNetwork(QStringLiteral("mintegral"));
    ads.disableNetwork(QStringLiteral("tapjoy"));
    ads.setAutoCache(false);
    ads.initialise(kAdsAppKey);
    ads.setListener(this);
}

void MainMenu::Update() {
    // The line under the name field follows the language, and leaves with the text it speaks of.
    showNameState();
    const QString account = prefs().getString(keys::kGoogleId);
    if (!account.isEmpty() && account != nameConfirmedFor_ && DBManager::dBManager &&
        DBManager::dBManager->signedIn() == account) {
        nameConfirmedFor_ = account;
        confirmName();
    }
    if (prefs().getInt(keys::kGoToTimer) != 1)
        return;
    if (prefs().getInt(keys::kPrecache) == 1) {
        mainmenu::setShownAll(rewardbut, true);
        // The texts stay as they were when the video came, in the language chosen since.
        writeTimeto();
        // While an opening runs the free openings wait: a video would play over the strip and its
        // reward be lost. The offer stays for afterwards.
        mainmenu::setEnabledAll(rewardbut, !openingRuns());
        return;
    }
    ui::setText(moneytxt, QString::number(prefs().getInt(keys::kCoins)));
    const qint64 remainingMs = now().msecsTo(timerEnd);
    const bool requested = prefs().getInt(keys::kCache2) == 1;
    if (remainingMs <= 80000 && !requested) {
        platform::rewardedAds().cache();
        prefs().setInt(keys::kCache2, 1);
    }
    if (remainingMs <= 0 && prefs().getInt(keys::kCache2) == 1 && prefs().getInt(keys::kPrecache) == 1) {
        mainmenu::setShownAll(rewardbut, true);
        mainmenu::setEnabledAll(offbut, true);
    } else if (remainingMs <= 0 && prefs().getInt(keys::kPrecache) != 1) {
        timeto_ = Timeto::Waiting;
        writeTimeto();
    }
    if (remainingMs > 0) {
        timeto_ = Timeto::Countdown;
        timetoSeconds_ = remainingMs / 1000;
        writeTimeto();
    }
}

void MainMenu::writeTimeto() {
    QString text;
    switch (timeto_) {
        case Timeto::Untouched:
            return;  // the texts the scene gave them
        case Timeto::Waiting:
            text = localisation::LanguageChoice::fullChoice(MenuTexts::waitForVideo());
            break;
        case Timeto::Countdown:
            text = localisation::LanguageChoice::fullChoice(MenuTexts::timeToFree()) +
                   twoDigits(timetoSeconds_ / 60 % 60) + QStringLiteral(":") + twoDigits(timetoSeconds_ % 60);
            break;
    }
    for (const auto& t : timeto)
        ui::setText(t, text);
}

bool MainMenu::openingRuns() {
    return CaseScript::cs && CaseScript::cs->opencase;
}

bool MainMenu::freeOpeningOffered() {
    return prefs().getInt(keys::kGoToTimer) == 1 && prefs().getInt(keys::kPrecache) == 1;
}

void MainMenu::RewardVideo(int i) {
    if (openingRuns()) {
        platform::Log::write(QStringLiteral("A free opening waits: an opening is running"));
        return;
    }
    prefs().setInt(keys::kTempCase, i);
    if (casechoose* choose = casechoose::Casechoose)
        choose->showOnly(i);
    platform::rewardedAds().show();
    startCooldown();
    prefs().setInt(keys::kCache2, 0);
    ui::show(caseop);
    ui::hide(casechoose::Casechoose ? casechoose::Casechoose->caseslist.data() : nullptr);
    ui::show(opencasepan);
    ui::show(CaseScript::cs ? CaseScript::cs->cross.data() : nullptr);
    if (CasePageManager* pages = CasePageManager::casePageManager) {
        ui::hide(pages->leftb);
        ui::hide(pages->rightb);
    }
}

void MainMenu::TempTime() {
    prefs().setString(keys::kLastRewardAd, now().toString(Qt::TextDate));
    startCooldown();
    mainmenu::setShownAll(rewardbut, false);
    mainmenu::setEnabledAll(offbut, false);
}

void MainMenu::TimerGo() {
    timerEnd = now().addMSecs(std::llround(double(timer) * 1000.0));
}

platform::Routine MainMenu::RewardedVideoBut() {
    co_await platform::wait(0.1);
    QDateTime last;
    if (prefs().hasKey(keys::kLastRewardAd)) {
        const QString stored = prefs().getString(keys::kLastRewardAd);
        last = QDateTime::fromString(stored, Qt::TextDate);
        if (!last.isValid())
            platform::Log::write(QStringLiteral("LastRewardAd is no date (") + stored.left(40) +
                                 QStringLiteral("); the free-opening timer starts again"));
    }
    if (last.isValid()) {
        // The minutes part of the time since the last free opening (0 to 59), not the total.
        const qint64 minutes = last.msecsTo(now()) / 60000 % 60;
        if (minutes <= 1 || prefs().getInt(keys::kCache2) == 1) {
            mainmenu::setShownAll(rewardbut, false);
            mainmenu::setEnabledAll(offbut, false);
        }
        co_return;
    }
    // No free opening on record: the cool-down starts now, as after one.
    TempTime();
}

void MainMenu::dropOffer() {
    startCooldown();
    prefs().setInt(keys::kCache2, 0);
    prefs().setInt(keys::kPrecache, 0);
    mainmenu::setShownAll(rewardbut, false);
    if (CaseScript::cs)
        CaseScript::cs->CLoseAll();
}

void MainMenu::onRewardedVideoLoaded(bool) {
    if (prefs().getInt(keys::kPrecache) == 1)
        return;
    NoteVideo();
    prefs().setInt(keys::kPrecache, 1);
}

void MainMenu::onRewardedVideoFailedToLoad() {
    // Not asked again in this cool-down: the waiting text stays once the time is up.
    platform::Log::write(QStringLiteral("Rewarded video: none could be loaded"));
}

void MainMenu::onRewardedVideoShown() {}

void MainMenu::onRewardedVideoClicked() {}

void MainMenu::onRewardedVideoClosed(bool finished) {
    if (finished)
        return;
    dropOffer();
}

void MainMenu::onRewardedVideoFinished(double, const QString&) {
    if (CaseScript::cs)
        CaseScript::cs->caseBttnRew(prefs().getInt(keys::kTempCase));
    prefs().setInt(keys::kPrecache, 0);
}

void MainMenu::onRewardedVideoExpired() {}

void MainMenu::onRewardedVideoShowFailed() {
    // The case screen of the chosen case is open and the offer still stands, but the video that was
    // on offer cannot play: close the screen and drop the offer, so that a new video is asked for
    // ten seconds into the cool-down that RewardVideo started.
    platform::Log::write(QStringLiteral("Rewarded video: it could not be shown; the offer is dropped"));
    dropOffer();
}
