#include "MainMenu.h"

#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/MainMenuParts.h"
#include "controllers/state/SaveLoad.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Widgets.h"
#include "model/InterfaceTexts.h"
#include "model/LanguageChoice.h"
#include "services/Http.h"

#include "VaultProtocol.h"

#include <functional>

// The main menu's promo codes: the code the player types is held against the backend's promotions, one
// after the other, and a code that matches pays its coins once.

namespace ui = platform::ui;
using platform::prefs;
namespace keys = platform::keys;
namespace field = protocol::field;

namespace {

const QString kPromoPath = QLatin1String(protocol::path::kPromotion);

// The promotions in the order they are asked for, with the coins each grants and its routine.
struct Promotion {
    const char* slot;
    int coins;
    platform::Routine (MainMenu::*routine)();
};
constexpr int kPromotions = 15;
const Promotion kChain[kPromotions] = {
    {"4", 2000, &MainMenu::GetCode},     {"5", 2000, &MainMenu::GetCode2},
    {"9", 2000, &MainMenu::GetCode3},    {"10", 2000, &MainMenu::GetCode4},
    {"14", 2000, &MainMenu::GetCode5},   {"15", 2000, &MainMenu::GetCode6},
    {"19", 3000, &MainMenu::GetCode7},   {"20", 3000, &MainMenu::GetCode8},
    {"24", 3000, &MainMenu::GetCode9},   {"015", 4000, &MainMenu::GetCode11},
    {"115", 4000, &MainMenu::GetCode12}, {"125", 4000, &MainMenu::GetCode13},
    {"135", 5000, &MainMenu::GetCode14}, {"145", 5000, &MainMenu::GetCode15},
    {"25", 3000, &MainMenu::GetCode10},
};

}  // namespace

void MainMenu::ShowInput() {
    ui::show(inputpromooj);
    ui::show(sendpromo);
}

void MainMenu::SendPromoCode() {
    GetCode();
}

platform::Routine MainMenu::GetCode() {
    return promoStep(1);
}
platform::Routine MainMenu::GetCode2() {
    return promoStep(2);
}
platform::Routine MainMenu::GetCode3() {
    return promoStep(3);
}
platform::Routine MainMenu::GetCode4() {
    return promoStep(4);
}
platform::Routine MainMenu::GetCode5() {
    return promoStep(5);
}
platform::Routine MainMenu::GetCode6() {
    return promoStep(6);
}
platform::Routine MainMenu::GetCode7() {
    return promoStep(7);
}
platform::Routine MainMenu::GetCode8() {
    return promoStep(8);
}
platform::Routine MainMenu::GetCode9() {
    return promoStep(9);
}
platform::Routine MainMenu::GetCode11() {
    return promoStep(10);
}
platform::Routine MainMenu::GetCode12() {
    return promoStep(11);
}
platform::Routine MainMenu::GetCode13() {
    return promoStep(12);
}
platform::Routine MainMenu::GetCode14() {
    return promoStep(13);
}
platform::Routine MainMenu::GetCode15() {
    return promoStep(14);
}
platform::Routine MainMenu::GetCode10() {
    return promoStep(15);
}

platform::Routine MainMenu::promoStep(int step) {
    // Only plain values live across the wait: the coroutine frame holds no reference into this file's tables.
    const int coins = kChain[step - 1].coins;
    const platform::FormFields fields = {
        {QLatin1String(field::kPromo), QString::fromLatin1(kChain[step - 1].slot)},
        {QLatin1String(field::kIdPromo), QLatin1String(protocol::value::kIdPromo)}};
    ui::show(progbar);
    ui::hide(sendpromo);
    ui::hide(vvestpromo);
    const platform::HttpResult r = co_await platform::http().post(kPromoPath, fields);
    if (!r.ok) {
        platform::Log::write(mainmenu::kError + r.error);
        // The entry comes back, so that the player can send the code again.
        ui::hide(progbar);
        ui::show(vvestpromo);
        ui::show(sendpromo);
        co_return;
    }
    // A promotion without a code answers "": nothing the player types can match it.
    if (!r.text.isEmpty() && ui::text(inputpromo) == r.text) {
        CheckPromo(coins, r.text);
        co_return;
    }
    if (step < kPromotions) {
        std::invoke(kChain[step].routine, this);
        co_return;
    }
    platform::Log::write(QStringLiteral("null"));
    endPromoCheck();
    notice([] { return localisation::LanguageChoice::keyedChoice(InterfaceTexts::noSuchCode()); });
}

void MainMenu::endPromoCheck() {
    ui::show(vvestpromo);
    ui::hide(progbar);
    ui::hide(inputpromooj);
}

void MainMenu::CheckPromo(int money, const QString& fromserver) {
    if (!promo.isEmpty()) {
        qsizetype differ = 0;
        for (const promolist& used : promo) {
            if (used.name != fromserver) {
                ++differ;
                continue;
            }
            notice(&LokalizationManager::alreadyUsedNotice);
            endPromoCheck();
        }
        if (differ != promo.size())
            return;
    }
    const int coins = prefs().getInt(keys::kCoins) + money;
    prefs().setInt(keys::kCoins, coins);
    ui::setText(moneytxt, QString::number(coins));
    promo.append(promolist(fromserver, 1));
    if (SaveLoad::saveload)
        SaveLoad::saveload->Saving(false);
    endPromoCheck();
    notice([money] { return LokalizationManager::codeUsedNotice(money); });
}
