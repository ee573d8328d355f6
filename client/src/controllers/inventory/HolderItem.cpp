#include "HolderItem.h"

#include "model/ItemIdentity.h"
#include "controllers/contracts/ContractManager.h"
#include "controllers/inventory/InventoryCard.h"
#include "controllers/inventory/InventoryManager.h"
#include "controllers/inventory/SaveWeapon.h"
#include "model/InterfaceTexts.h"
#include "model/LanguageChoice.h"
#include "model/Texts.h"
#include "controllers/menu/MainMenu.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/KeptWidget.h"
#include "engine/OnScreen.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Widgets.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/progression/RankManager.h"
#include "controllers/shop/ItemViews.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/state/SaveLoad.h"

namespace ui = platform::ui;
using localisation::LanguageChoice;
using platform::prefs;
namespace keys = platform::keys;

HolderItem* HolderItem::holderItem = nullptr;

namespace {

// Every card's face: the card and its controller.
const platform::OnScreen::Faces& cardFaces() {
    static const platform::OnScreen::Faces faces{
        platform::Template(QStringLiteral("templates/InventoryCardFace.qml")), [](QQuickItem* card) {
            return QVariantMap{
                {QStringLiteral("holder"), QVariant::fromValue<QObject*>(HolderItem::of(card))},
                {QStringLiteral("card"), QVariant::fromValue<QObject*>(card)}};
        }};
    return faces;
}
QQuickItem* canvas() {
    return platform::Scene::current().canvas();
}
QQuickItem* mainMenuObject() {
    return platform::Scene::current().find(QStringLiteral("MainMenu"));
}
QObject* modelHolder() {
    return platform::Scene::current().findObject(QStringLiteral("exampleobj"));
}

// Every card's controller by its card: the rebuild and the lists ask for it of every card.
QHash<const QQuickItem*, HolderItem*>& controllers() {
    static QHash<const QQuickItem*, HolderItem*> byCard;
    return byCard;
}

}  // namespace

HolderItem::HolderItem(QObject* parent) : QObject(parent) {}

HolderItem::~HolderItem() {
    if (holderItem == this)
        holderItem = nullptr;
    // The card's face goes before what it draws from.
    platform::OnScreen::instance().unwatch(watched_);
    if (auto it = controllers().find(watched_); it != controllers().end() && *it == this)
        controllers().erase(it);
    if (auto* inventoryCard = qobject_cast<InventoryCard*>(parent()))
        inventoryCard->forget(this);
    // The card is removed while its large view is open (the list was rebuilt under it): the view,
    // its overlay and its model go with it, or they would stay on screen with nothing to close them.
    // (No looking through the scene here: it may be part way through removing cards.)
    if (view_ && view_->sellbutton && view_->on && ui::parentOf(view_->sellbutton) == view_->on) {
        ui::destroy(view_->temp);
        ui::destroy(view_->sellbutton);
        itemviews::setMenuBlockers(view_->menu, false);
        itemviews::closeModelView(view_->models);
    }
}

void HolderItem::componentComplete() {
    holderItem = this;
    QQuickItem* c = card();
    // What the card shows is kept here (itemPrice, itemStat, itemStat2, itemImage); the face that
    // draws it is made while the card is on screen.
    watched_ = c;
    if (c) {
        // An inventory card knows its controller; any other item holding one is looked up here.
        if (!qobject_cast<InventoryCard*>(c))
            controllers().insert(c, this);
        platform::OnScreen::instance().watch(c, cardFaces());
    }
}

QString HolderItem::priceText() const {
    return itemPrice.text();
}
QString HolderItem::statText() const {
    return itemStat.text();
}
QUrl HolderItem::pictureSource() const {
    return itemImage.picture().url;
}

namespace {

// A kept widget's changes redraw the card.
void redraw(QObject* holder) {
    emit static_cast<HolderItem*>(holder)->changed();
}

}  // namespace

QString CardText::text() const {
    return widget_ ? widget_->text() : text_;
}

void CardText::setText(const QString& text) {
    if (widget_) {
        widget_->setText(text);
        return;
    }
    if (text == text_)
        return;
    text_ = text;
    emit owner_->changed();
}

CardText::operator QObject*() const {
    if (!widget_) {
        widget_ = new platform::KeptWidget(owner_, redraw);
        widget_->setText(text_);
        text_ = QString();
    }
    return widget_;
}

platform::Picture CardPicture::picture() const {
    return widget_ ? platform::Picture{widget_->pictureName(), widget_->source()} : picture_;
}

void CardPicture::setPicture(const platform::Picture& picture) {
    if (widget_) {
        ui::setPicture(widget_, picture);
        return;
    }
    if (picture.name == picture_.name && picture.url == picture_.url)
        return;
    picture_ = picture;
    emit owner_->changed();
}

bool CardPicture::shows(const QString& name) const {
    return widget_ ? widget_->pictureName() == name : picture_.name == name;
}

CardPicture::operator QObject*() const {
    if (!widget_) {
        widget_ = new platform::KeptWidget(owner_, redraw);
        widget_->setPictureName(picture_.name);
        widget_->setSource(picture_.url);
        picture_ = {};
    }
    return widget_;
}

void HolderItem::makeLargeView() {
    QQuickItem* c = card();
    if (!view_)
        view_ = std::make_unique<LargeView>();
    if (view_->sellbutton || !c)
        return;
    static const platform::Template view(QStringLiteral("templates/ItemLargeView.qml"));
    QQuickItem* made =
        view.instantiateItem(c, {{QStringLiteral("controller"), QVariant::fromValue<QObject*>(this)},
                                 {QStringLiteral("tag"), ui::tag(c)}});
    view_->sellbutton = made;
    if (!made)
        return;
    ui::setName(made, QStringLiteral("Sell"));
    auto object = [made](const char* name) { return made->findChild<QObject*>(QString::fromLatin1(name)); };
    view_->TempText1 = object("TempText1");
    view_->TempText2 = object("TempText2");
    view_->cost = object("cost");
    view_->namedrop = object("namedrop");
    view_->qualitydrop = object("qualitydrop");
    view_->collectimage = object("collectimage");
    view_->viewImage = object("viewImage");
}

bool HolderItem::shows(const InvWeapon& entry, const platform::Picture& picture) const {
    if (!filled_ || (sellbutton() && ui::parentOf(sellbutton()) != card()))
        return false;
    // Mostly the very texts of the record the card was filled from, shared.
    auto same = [](const QString& a, const QString& b) {
        return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
    };
    return shownPrice_ == entry.knifePrice && stattrack == entry.stattrack && shownBought_ == entry.bought &&
           same(SpriteName, entry.SpriteName) && same(type, entry.type) && same(weapName, entry.weapName) &&
           same(modelName, entry.model) && itemImage.shows(picture.name);
}

InvWeapon HolderItem::shownItem() const {
    InvWeapon w(SpriteName, 0, type, weapName, shownPrice_, stattrack, modelName);
    w.bought = shownBought_;
    return w;
}

HolderItem* HolderItem::of(QQuickItem* card) {
    if (!card)
        return nullptr;
    if (auto* inventoryCard = qobject_cast<InventoryCard*>(card)) {
        if (HolderItem* h = inventoryCard->holder())
            return h;
    }
    if (HolderItem* h = controllers().value(card))
        return h;
    return card->findChild<HolderItem*>(QString(), Qt::FindDirectChildrenOnly);
}

int HolderItem::saleExperience(const QString& type) {
    static const QHash<QString, int> kExp = {{QStringLiteral("simple"), 5}, {QStringLiteral("aqua"), 10},
                                             {QStringLiteral("blue"), 15},  {QStringLiteral("purple"), 20},
                                             {QStringLiteral("pink"), 25},  {QStringLiteral("red"), 30}};
    return kExp.value(type, 0);
}

void HolderItem::ViewBuy() {
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->Sound();
    // While the contract screen is open a tap chooses the card for the contract.
    MainMenu* menu = MainMenu::mainMenu;
    if (menu && ui::shown(menu->contrpan)) {
        if (ContractManager::contractManager)
            ContractManager::contractManager->cardTapped(card());
        return;
    }
    openLargeView();
}

void HolderItem::openLargeView() {
    makeLargeView();
    view_->menu = mainMenuObject();
    view_->models = modelHolder();
    view_->on = canvas();
    itemviews::setMenuBlockers(view_->menu, true);
    QQuickItem* root = view_->on;
    view_->temp = itemviews::blockImage().instantiateItem(root);
    QQuickItem* sellbutton = view_->sellbutton;
    ui::show(sellbutton);
    if (QQuickItem* example = ui::find(platform::Scene::current().root(), QStringLiteral("Example1"))) {
        if (sellbutton && sellbutton->parentItem()) {
            sellbutton->setPosition(sellbutton->parentItem()->mapFromItem(example, QPointF(0, 0)));
        }
    }

    // What the view shows.
    ui::setText(cost(), QString::number(item::inventorySalePrice(itemPrice.text().toInt())));
    ui::setText(namedrop(), item::nameLine(modelName, weapName));
    const QString collection = item::collectionOf(SpriteName);
    if (Knifeshop* shop = Knifeshop::knifeshop) {
        ui::setPicture(collectimage(), shop->defaultLogo());
        if (auto logo = item::logoFor(shop->collectlogo, collection))
            ui::setPicture(collectimage(), *logo);
    }
    if (auto caption = item::qualityCaption(type))
        ui::setText(qualitydrop(), *caption);
    // The sell and close controls, each labelled with the verb of what it does.
    ui::setText(TempText1(), LanguageChoice::fullChoice(localisation::text("inventory.sell")));
    ui::setText(TempText2(), LanguageChoice::fullChoice(localisation::text("inventory.close")));
    ui::setPicture(viewImage(), itemImage.picture());

    // The model: the pictures of the card's collection named like the card's picture.
    if (const platform::PictureList* set = itemviews::collectionPictures(collection)) {
        for (const platform::Picture& p : *set) {
            if (p.name == SpriteName)
                SearchWeap(p);
        }
    }

    // Over everything, filling the interface root; the overlay right behind it.
    ui::moveTo(sellbutton, root);
    if (sellbutton && root) {
        sellbutton->setPosition(QPointF(0, 0));
        sellbutton->setSize(root->size());
    }
    ui::show(view_->temp);
}

void HolderItem::SearchWeap(const platform::Picture& n) {
    itemviews::openModelView(modelHolder(), n, modelName,
                             MainMenu::mainMenu ? MainMenu::mainMenu->models : platform::ModelList{});
}

void HolderItem::CancelBuy() {
    itemviews::setMenuBlockers(mainMenuObject(), false);
    for (QQuickItem* c : ui::children(canvas())) {
        if (ui::name(c) != QLatin1String("Sell"))
            continue;
        ui::destroy(temp());
        ui::hide(c);
        ui::moveTo(c, card());
    }
    itemviews::closeModelView(modelHolder());
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->Sound();
}

void HolderItem::SellWeap() {
    SaveWeapon* inventory = SaveWeapon::saveWeapon;
    if (!inventory)
        return;
    const int price = item::inventorySalePrice(itemPrice.text().toInt());
    for (qsizetype i = 0; i < inventory->invitems.size(); ++i) {
        const InvWeapon record = inventory->invitems[i];
        if (record.knifeID != itemID)
            continue;
        prefs().setInt(keys::kExp, prefs().getInt(keys::kExp) + saleExperience(record.type));
        prefs().setInt(keys::kCoins, prefs().getInt(keys::kCoins) + price);
        if (MainMenu* menu = MainMenu::mainMenu) {
            menu->notice(
                [name = record.weapName, price] { return LokalizationManager::soldNotice(name, price); });
        }
        if (RankManager::rankManager)
            RankManager::rankManager->Levels();
        inventory->invitems.removeAt(i);
        break;
    }
    Destroy();
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->SoundError();
    if (SaveLoad::saveload)
        SaveLoad::saveload->Saving(false);
    inventory->clearLists();
    InventoryManager* pager = InventoryManager::inventoryManager;
    if (pager)
        inventory->rebuildBeforePaging();  // the first page, right below, sets every card's flag
    else
        inventory->Destroychild();
    if (pager) {
        pager->toFirstPage();
        pager->ChangePage();
        ui::hide(pager->leftb);
        ui::setShown(pager->rightb, inventory->itemHolderList.size() > 15);
    }
    // A search or a quality filter in force goes on picking the cards of the rebuilt list, so the
    // list shows what its caption names.
    if (inventory->narrowed())
        inventory->SearchWeap();
}

void HolderItem::Destroy() {
    ui::destroy(card());
}
