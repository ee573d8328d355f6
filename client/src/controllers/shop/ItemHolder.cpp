#include "ItemHolder.h"

#include "model/ItemIdentity.h"
#include "model/LanguageChoice.h"
#include "model/Texts.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/shop/Buybutton.h"
#include "controllers/shop/ItemViews.h"

namespace ui = platform::ui;
using localisation::LanguageChoice;

ItemHolder* ItemHolder::itemHolder = nullptr;

namespace {

QQuickItem* shopScreen() {
    return platform::Scene::current().find(QStringLiteral("Shop"));
}
QQuickItem* mainMenuObject() {
    return platform::Scene::current().find(QStringLiteral("MainMenu"));
}

}  // namespace

ItemHolder::ItemHolder(QObject* parent) : QObject(parent) {}

ItemHolder::~ItemHolder() {
    if (itemHolder == this)
        itemHolder = nullptr;
}

void ItemHolder::componentComplete() {
    itemHolder = this;
    QQuickItem* c = card();
    oldparent = c;
    if (!c)
        return;
    itemPrice = c->findChild<QObject*>(QStringLiteral("itemPrice"), Qt::FindDirectChildrenOnly);
    itemImage = c->findChild<QObject*>(QStringLiteral("itemImage"), Qt::FindDirectChildrenOnly);
    buyt = ui::find(c, QStringLiteral("Buy"));
    if (buyt)
        buybutton = buyt->findChild<Buybutton*>(QStringLiteral("butbuy"));
}

ItemHolder* ItemHolder::of(QQuickItem* card) {
    return card ? card->findChild<ItemHolder*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void ItemHolder::Translate(int /*count*/) {
    TempText = LanguageChoice::fullChoice(localisation::text("shop.buy"));
    TempText2 = LanguageChoice::fullChoice(localisation::text("shop.cancel"));
    emit changed();
}

void ItemHolder::ViewBuy() {
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->Sound();
    itemviews::setMenuBlockers(mainMenuObject(), true);
    QQuickItem* shop = shopScreen();
    Translate(0);
    temp = itemviews::blockImage().instantiateItem(shop);
    ui::show(buyt);
    // The panel's own quantity becomes the shop's current one (reset to 1 the first time).
    if (buybutton)
        buybutton->ensureStarted();

    // The large picture: the picture of the card's collection set named like the card's picture.
    if (const platform::PictureList* set = itemviews::collectionPictures(item::collectionOfId(itemID))) {
        if (auto p = item::pictureNamed(*set, ui::picture(itemImage).name)) {
            itemim2 = *p;
            emit changed();
        }
    }

    ui::moveTo(buyt, shop);
    if (buyt && shop) {
        if (QQuickItem* example = ui::find(shop, QStringLiteral("Example"))) {
            buyt->setPosition(shop->mapFromItem(example, QPointF(0, 0)));
        }
    }
    ui::show(temp);
}

void ItemHolder::CancelBuy() {
    if (Buybutton* current = Buybutton::buybutton) {
        ui::setText(current->IF, QStringLiteral("2"));
        current->MinusWeap(true);
    }
    itemviews::setMenuBlockers(mainMenuObject(), false);
    for (QQuickItem* c : ui::children(shopScreen())) {
        if (ui::name(c) != QLatin1String("Buy"))
            continue;
        ui::destroy(temp);
        ui::hide(c);
        ui::moveTo(c, oldparent);
    }
}
