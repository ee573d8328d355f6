/*
 * Works out the day's offer from the signed-in account, the backend's day and the streak kept in
 * the store. evaluate() is the one place that sets the offer; serverTime(), Update() and Claim()
 * call it after changing one of those inputs. The panel, the button and the properties then follow
 * offer_, and Show() and Claim() check it again before acting.
 */
#include "DailyReward.h"

#include "controllers/localisation/PanelTexts.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/state/DBManager.h"
#include "controllers/state/SaveLoad.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace ui = platform::ui;
using platform::Log;
using platform::prefs;
namespace keys = platform::keys;

DailyReward* DailyReward::dailyReward = nullptr;

DailyReward::DailyReward() {
    dailyReward = this;
}

DailyReward::~DailyReward() {
    // A newer instance may already have taken the pointer, and then it keeps it.
    if (dailyReward == this)
        dailyReward = nullptr;
}

void DailyReward::Awake() {
    dailyReward = this;
    auto& scene = platform::Scene::current();
    dailypan = scene.find(QStringLiteral("dailypan"));
    dailybut = scene.find(QStringLiteral("dailybut"));
    ui::hide(dailypan);
    ui::hide(dailybut);
}

void DailyReward::serverTime(const QString& when) {
    const std::optional<qint64> day = DailyStreak::dayOf(when);
    // A time that cannot be read leaves the former day and its offer as they are.
    if (!day) {
        Log::write(QStringLiteral("Daily reward: the backend's time is no date: ") + when.left(40));
        return;
    }
    serverDay_ = day;
    evaluate();
}

void DailyReward::Update() {
    // The offer follows the account's progress: only once this run has restored it.
    const QString signedIn = DBManager::dBManager ? DBManager::dBManager->signedIn() : QString();
    // Asked every frame, evaluated only on a change. An empty account, after a sign-out, withdraws
    // the offer too.
    if (signedIn != account_) {
        account_ = signedIn;
        evaluate();
    }
}

void DailyReward::evaluate() {
    const bool wasOffered = offer_.has_value();
    offer_.reset();
    if (!account_.isEmpty() && serverDay_) {
        offer_ =
            DailyStreak::offer(prefs().getInt(keys::kDailyRew), prefs().getInt(keys::kToday), *serverDay_);
    }
    ui::setShown(dailybut, offer_.has_value());
    // The panel opens by itself once per day number, so a later evaluation of the same day does
    // not reopen it after Later().
    if (offer_ && shownFor_ != offer_->today) {
        shownFor_ = offer_->today;
        ui::show(dailypan);
    } else if (!offer_) {
        ui::hide(dailypan);
    }
    // An offer that has just gone is signalled as well; only none before and none after stays
    // silent.
    if (wasOffered || offer_)
        emit changed();
}

QVariantList DailyReward::days() const {
    QVariantList out;
    // With day 3 on offer, days 1 and 2 read "claimed" and 4 onward "later"; without an offer
    // today is 0 and every day reads "later".
    const int today = offer_ ? offer_->day : 0;
    for (int d = 1; d <= int(DailyStreak::kCoins.size()); ++d) {
        const QString state = d < today    ? QStringLiteral("claimed")
                              : d == today ? QStringLiteral("today")
                                           : QStringLiteral("later");
        out.append(QVariantMap{{QStringLiteral("day"), d},
                               {QStringLiteral("coins"), DailyStreak::kCoins[d - 1]},
                               {QStringLiteral("state"), state}});
    }
    return out;
}

void DailyReward::Claim() {
    if (!offer_) {
        ui::hide(dailypan);
        return;
    }
    const DailyStreak::Offer o = *offer_;
    // Coins, streak and day are all in the store before Saving() is called.
    prefs().setInt(keys::kCoins, prefs().getInt(keys::kCoins) + o.coins);
    prefs().setInt(keys::kDailyRew, o.streak);
    prefs().setInt(keys::kToday, int(o.today));
    ui::hide(dailypan);
    if (SaveLoad::saveload)
        SaveLoad::saveload->Saving(false);
    if (MainMenu* menu = MainMenu::mainMenu) {
        menu->notice([coins = o.coins] {
            return PanelTexts::text(QStringLiteral("dailyGot"), {QString::number(coins)});
        });
        menu->UpdateProfile();
    }
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->upcoin();
    // Works the offer out again from the streak and day just stored.
    evaluate();
}

void DailyReward::Later() {
    ui::hide(dailypan);
}

void DailyReward::Show() {
    if (offer_)
        ui::show(dailypan);
}
