/*
 * Runs one shop card, from the values it keeps to the opening and closing of its buy panel.
 * componentComplete must come first: it makes the price, picture, quantity and buy control that
 * the other methods read. ViewBuy then blocks the menus, lays an overlay over the shop and moves
 * the panel from the card to the shop screen; CancelBuy takes those steps back. The two meet
 * through Buybutton::buybutton, which opening a panel sets and cancelling uses to reset the
 * quantity.
 */
#include "ItemHolder.h"

#include "model/ItemIdentity.h"
#include "model/LanguageChoice.h"
#include "model/Texts.h"
#include "engine/KeptWidget.h"
#include "engine/OnScreen.h"
#include "engine/Scene.h"
#include "engine/Template.h"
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
const platform::Template& faceTemplate() {
    static const platform::Template face(QStringLiteral("templates/ShopCardFace.qml"));
    return face;
}

}  // namespace

ItemHolder::ItemHolder(QObject* parent) : QObject(parent) {}

ItemHolder::~ItemHolder() {
    // Each completed card overwrites the shared pointer, so it is cleared only when it still
    // refers to this one.
    if (itemHolder == this)
        itemHolder = nullptr;
    // The card's face goes before what it draws from.
    platform::OnScreen::instance().unwatch(watched_);
}

void ItemHolder::componentComplete() {
    itemHolder = this;
    QQuickItem* c = card();
    oldparent = c;
    auto kept = [this](const QString& name) {
        auto* w = new platform::KeptWidget(this);
        w->setObjectName(name);
        // priceText and pictureSource read these widgets, so a write to either widget has to raise
        // the card's own signal for bindings to read them again.
        connect(w, &platform::KeptWidget::changed, this, &ItemHolder::changed);
        return w;
    };
    itemPrice = kept(QStringLiteral("itemPrice"));
    itemImage = kept(QStringLiteral("itemImage"));
    quantity_ = kept(QStringLiteral("IF"));
    ui::setText(quantity_, QStringLiteral("1"));
    buybutton = new Buybutton(this);
    buybutton->setObjectName(QStringLiteral("butbuy"));
    // The control is made with new, not by the QML engine, so its componentComplete is not called
    // and its quantity must be assigned here.
    buybutton->IF = quantity_;
    watched_ = c;
    if (c) {
        platform::OnScreen::instance().watch(c, faceTemplate(),
                                             {{QStringLiteral("holder"), QVariant::fromValue<QObject*>(this)},
                                              {QStringLiteral("card"), QVariant::fromValue<QObject*>(c)}});
    }
}

QString ItemHolder::priceText() const {
    return ui::text(itemPrice);
}
QUrl ItemHolder::pictureSource() const {
    return ui::picture(itemImage).url;
}

void ItemHolder::makeBuyPanel() {
    // An existing panel is reused, so reopening the card keeps the same panel and quantity object.
    QQuickItem* c = card();
    if (buyt || !c)
        return;
    static const platform::Template panel(QStringLiteral("templates/ShopBuyPanel.qml"));
    buyt = panel.instantiateItem(c, {{QStringLiteral("holder"), QVariant::fromValue<QObject*>(this)},
                                     {QStringLiteral("buy"), QVariant::fromValue<QObject*>(buybutton)},
                                     {QStringLiteral("quantity"), QVariant::fromValue<QObject*>(quantity_)},
                                     {QStringLiteral("card"), QVariant::fromValue<QObject*>(c)}});
    // CancelBuy finds the open panel by this name.
    ui::setName(buyt, QStringLiteral("Buy"));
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
    makeBuyPanel();
    ui::show(buyt);
    // The panel's own quantity becomes the shop's current one (reset to 1 the first time).
    if (buybutton)
        buybutton->ensureStarted();

    // The large picture: the picture of the card's collection set named like the card's picture.
    if (const platform::PictureList* set = itemviews::collectionPictures(item::collectionOfId(itemID))) {
        // When no picture matches, itemim2 keeps its earlier value and no signal is sent.
        if (auto p = item::pictureNamed(*set, ui::picture(itemImage).name)) {
            itemim2 = *p;
            emit changed();
        }
    }

    // The move comes before the positioning because a position is relative to the parent:
    // Example's origin is mapped into the shop's coordinates, which would be wrong while the panel
    // was still under the card.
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
        // Writing 2 and stepping down once gives quantity 1 and also recomputes the total: with a
        // unit price of 450, the text becomes "1" and the cost "450". Writing "1" directly would
        // leave the old total, since MinusWeap changes nothing at 1. The argument true keeps the
        // click sound off.
        ui::setText(current->IF, QStringLiteral("2"));
        current->MinusWeap(true);
    }
    itemviews::setMenuBlockers(mainMenuObject(), false);
    // ViewBuy left the open panel directly under the shop, so it is looked for there. It is hidden
    // and handed back to the card, not destroyed, which lets makeBuyPanel skip building it next
    // time.
    for (QQuickItem* c : ui::children(shopScreen())) {
        if (ui::name(c) != QLatin1String("Buy"))
            continue;
        ui::destroy(temp);
        ui::hide(c);
        ui::moveTo(c, oldparent);
    }
}
