#include "Buybutton.h"

#include "controllers/inventory/SaveWeapon.h"
#include "model/InterfaceTexts.h"
#include "model/LanguageChoice.h"
#include "model/Texts.h"
#include "controllers/menu/MainMenu.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Widgets.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/shop/ItemHolder.h"
#include "controllers/shop/ItemViews.h"
#include "controllers/shop/Knifeshop.h"

namespace ui = platform::ui;
using localisation::LanguageChoice;
using platform::prefs;
namespace keys = platform::keys;

Buybutton* Buybutton::buybutton = nullptr;

namespace {

// Shows the notice, with its text when the language gives one.
void notify(MainMenu::NoticeText text) {
    if (MainMenu* menu = MainMenu::mainMenu)
        menu->notice(std::move(text));
}

// A keyed text of the language in force.
MainMenu::NoticeText keyed(const localisation::Messages& text) {
    return [&text] { return LanguageChoice::keyedChoice(text); };
}

}  // namespace

Buybutton::Buybutton(QObject* parent) : QObject(parent) {}

Buybutton::~Buybutton() {
    if (buybutton == this)
        buybutton = nullptr;
}

void Buybutton::componentComplete() {
    // The quantity belongs to the buy panel this control lives in.
    if (QObject* panel = parent())
        IF = panel->findChild<QObject*>(QStringLiteral("IF"), Qt::FindDirectChildrenOnly);
}

void Buybutton::ensureStarted() {
    // Every opened panel becomes the current one, so that cancelling it or
    // buying from it resets the quantity the player sees.
    buybutton = this;
    if (started_)
        return;
    started_ = true;
    ui::setText(IF, QStringLiteral("1"));
}

void Buybutton::setCost(const QString& text) {
    if (cost == text)
        return;
    cost = text;
    emit costChanged();
}

void Buybutton::setTotal(int quantity) {
    setCost(QString::number(qint64(temp) * quantity));
}

void Buybutton::PlusWeap() {
    const QString text = ui::text(IF);
    if (text.isEmpty()) {
        ui::setText(IF, QStringLiteral("1"));
    } else {
        int q = 0;
        if (!itemviews::wholeNumber(text, &q))
            return;
        if (q < kMaxQuantity) {
            ui::setText(IF, QString::number(q + 1));
            setTotal(q + 1);
        }
    }
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->Sound();
}

void Buybutton::MinusWeap(bool k) {
    int q = 0;
    if (!itemviews::wholeNumber(ui::text(IF), &q))
        return;
    // Never below 1: a typed 0 or less is already not a quantity to go down from.
    if (q > 1) {
        ui::setText(IF, QString::number(q - 1));
        setTotal(q - 1);
    }
    if (!k && ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->Sound();
}

void Buybutton::DelNull() {
    if (ui::text(IF) == QLatin1String("0"))
        ui::setText(IF, QStringLiteral("1"));
    int q = 0;
    if (!itemviews::wholeNumber(ui::text(IF), &q))
        return;
    if (q >= kMaxQuantity) {
        q = kMaxQuantity;
        ui::setText(IF, QString::number(q));
    }
    // The total follows what will be charged.
    if (q >= 1)
        setTotal(q);
}

void Buybutton::BuyKnife() {
    Knifeshop* shop = Knifeshop::knifeshop;
    if (!shop)
        return;
    // Only a whole quantity from 1 to 20 is bought; anything else would charge
    // a wrong amount (a negative one adds coins).
    const QString typed = ui::text(IF);
    int q = 0;
    if (!itemviews::wholeNumber(typed, &q) || q < 1 || q > kMaxQuantity) {
        platform::Log::write(QStringLiteral("Неверное количество: \"") + typed + QStringLiteral("\""));
        notify(keyed(localisation::text("shop.badQuantity")));
        if (ButtonsAudio::buttonsAudio)
            ButtonsAudio::buttonsAudio->SoundError();
        return;
    }
    for (qsizetype i = 0; i < shop->itemHolderList.size(); ++i) {
        ItemHolder* card = ItemHolder::of(shop->itemHolderList[i]);
        if (!card || card->itemID != KnifeId)
            continue;
        const qint64 unit = card->buybutton ? card->buybutton->temp : 0;
        const qint64 total = unit * q;
        const int coins = prefs().getInt(keys::kCoins);
        if (coins >= total) {
            prefs().setInt(keys::kCoins, int(coins - total));
            if (ButtonsAudio::buttonsAudio)
                ButtonsAudio::buttonsAudio->BuyS();
            // Between the quantity and the total: NAME (3) has bought for 900.
            notify([name = card->weapName, q, total]() -> std::optional<QString> {
                const std::optional<QString> phrase =
                    LanguageChoice::keyedChoice(localisation::text("shop.boughtFor"));
                if (!phrase)
                    return std::nullopt;
                return name + QStringLiteral(" (") + QString::number(q) + *phrase + QString::number(total);
            });
            const bool stattrack = !card->itemStat.isEmpty();
            if (SaveWeapon::saveWeapon)
                SaveWeapon::saveWeapon->SavingWeap(int(i), q, stattrack);
        } else {
            platform::Log::write(QStringLiteral("NOT ENOUGH MONEY!"));
            notify(keyed(InterfaceTexts::notEnoughCoins()));
            if (ButtonsAudio::buttonsAudio)
                ButtonsAudio::buttonsAudio->SoundError();
        }
        break;
    }
}
