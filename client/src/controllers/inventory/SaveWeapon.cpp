#include "SaveWeapon.h"

#include "model/ItemIdentity.h"
#include "model/ItemPictureSets.h"
#include "controllers/inventory/HolderItem.h"
#include "controllers/inventory/InventoryCard.h"
#include "controllers/inventory/InventoryManager.h"
#include "model/LanguageChoice.h"
#include "model/Texts.h"
#include "controllers/menu/MainMenu.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/progression/RankManager.h"
#include "controllers/shop/Buybutton.h"
#include "controllers/shop/ItemHolder.h"
#include "controllers/shop/ItemViews.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/state/SaveLoad.h"

namespace ui = platform::ui;
using platform::prefs;
namespace keys = platform::keys;

SaveWeapon* SaveWeapon::saveWeapon = nullptr;

SaveWeapon::SaveWeapon() : FilteredCardList(QStringLiteral("Usually"), QStringLiteral("showall1")) { saveWeapon = this; }

SaveWeapon::~SaveWeapon() {
    if (saveWeapon == this) saveWeapon = nullptr;
}

void SaveWeapon::Awake() {
    saveWeapon = this;
    auto& scene = platform::Scene::current();
    Content = scene.find(QStringLiteral("Content2"));
    IF = scene.find(QStringLiteral("inventorypan/IF"));
    dropLabel = scene.find(QStringLiteral("dropdlabel1"));
    exampleobj = scene.findObject(QStringLiteral("exampleobj"));
    itemStatTrack = scene.find(QStringLiteral("contractdrop/itemStatTrack"));
    namedrop = scene.find(QStringLiteral("contractdrop/namedrop"));
    qualitydrop = scene.find(QStringLiteral("contractdrop/qualitydrop"));
    collectimage = scene.find(QStringLiteral("contractdrop/collectimage"));
}

void SaveWeapon::Start() {
    if (MainMenu::mainMenu) {
        models = MainMenu::mainMenu->models;
        sprites = MainMenu::mainMenu->shopSprite;
    }
    // Index the pictures once: the rebuild looks every record up by name.
    spriteIndex_.clear();
    for (const platform::Picture& p : sprites) spriteIndex_[p.name].append(p);
    v = 0;
}

int SaveWeapon::addedExperience(const QString& type) {
    static const QHash<QString, int> kExp = {{QStringLiteral("simple"), 25}, {QStringLiteral("aqua"), 50},
                                             {QStringLiteral("blue"), 75},   {QStringLiteral("purple"), 100},
                                             {QStringLiteral("pink"), 175},  {QStringLiteral("red"), 200}};
    return kExp.value(type, 0);
}

QQuickItem* SaveWeapon::newCard() {
    if (!Content)
        return nullptr;
    // The size the list gives its cards (its theme's), read once.
    if (cardSize_.isEmpty())
        cardSize_ = Content->property("cardSize").toSizeF();
    InventoryCard* card = InventoryCard::make(Content, cardSize_);
    holder = card;
    holderScript = card->holder();
    return card;
}

void SaveWeapon::clearLists() {
    previousCards_ = std::move(itemHolderList);
    itemHolderList.clear();
    invitems.clear();
}

void SaveWeapon::appendCard(QQuickItem* card) {
    if (!rebuilding_) {
        itemHolderList.append(card);
        return;
    }
    rebuilt_.push_back(holderScript);
    // Mostly the next entry of the list before is this card's (or one a few places on, past the
    // items a change took out).
    constexpr qsizetype kLookAhead = 16;
    if (previousCards_.isDetached()) {
        const qsizetype end = std::min(previousCards_.size(), previousNext_ + kLookAhead);
        for (qsizetype k = previousNext_; k < end; ++k) {
            if (previousCards_[k] == card) {
                itemHolderList.append(std::move(previousCards_[k]));
                previousNext_ = k + 1;
                return;
            }
        }
    }
    itemHolderList.append(card);
}

void SaveWeapon::SavingWeap(int i, int b, bool stattrack) {
    Knifeshop* shop = Knifeshop::knifeshop;
    if (!shop || i < 0 || i >= shop->itemHolderList.size()) return;
    ItemHolder* s = ItemHolder::of(shop->itemHolderList[i]);
    if (!s) return;
    const int unitPrice = s->buybutton ? s->buybutton->temp : 0;
    const QString sprite = ui::picture(s->itemImage).name;
    for (int n = 0; n < b; ++n) {
        invitems.append(InvWeapon(sprite, int(invitems.size()), s->type, s->weapName, unitPrice, stattrack, s->modelName));
    }
    prefs().setInt(keys::kExp, prefs().getInt(keys::kExp) + b * addedExperience(s->type));
    if (RankManager::rankManager) RankManager::rankManager->Levels();
    if (SaveLoad::saveload) SaveLoad::saveload->Saving(false);
    clearLists();
    Destroychild();
    if (Buybutton::buybutton) ui::setText(Buybutton::buybutton->IF, QStringLiteral("1"));
    SortFunc2();
}

void SaveWeapon::SavingWeap2(QQuickItem* /*hit*/, const platform::Picture& sprite, bool stat) {
    if (Knifeshop::knifeshop) {
        for (const Knifes& e : Knifeshop::knifeshop->knifelist) {
            if (e.SpriteName != sprite.name) continue;
            invitems.append(InvWeapon(e.SpriteName, int(invitems.size()), e.type, e.weapName,
                                      item::ownedPrice(e.knifePrice, stat), stat, e.model));
        }
    }
    if (SaveLoad::saveload) SaveLoad::saveload->Saving(false);
    clearLists();
    Destroychild();
}

void SaveWeapon::SavingWeap3(int it, int id, bool stat) {
    Knifeshop* shop = Knifeshop::knifeshop;
    if (!shop || shop->itemHolderList.isEmpty()) return;
    QQuickItem* card = newCard();
    if (card) itemHolderList.append(card);
    // The result's shop card: the last one with that id, else the first card.
    ItemHolder* r = nullptr;
    for (const auto& c : shop->itemHolderList) {
        ItemHolder* h = ItemHolder::of(c);
        if (h && h->itemID == it) r = h;
    }
    if (!r) r = ItemHolder::of(shop->itemHolderList.first());
    if (!r) return;
    if (holderScript) {
        if (auto p = item::pictureNamed(sprites, r->SpriteName)) holderScript->itemImage.setPicture(*p);
    }
    ui::setText(namedrop, item::nameLine(r->modelName, r->weapName));
    const QString collection = item::collectionOf(r->SpriteName);
    if (auto logo = item::logoFor(shop->collectlogo, collection)) ui::setPicture(collectimage, *logo);
    if (auto caption = item::qualityCaption(r->type)) ui::setText(qualitydrop, *caption);
    if (const platform::PictureList* set = itemviews::collectionPictures(collection)) {
        for (const platform::Picture& p : *set) {
            if (p.name == r->SpriteName) SearchWeap2(p, r->modelName);
        }
    }
    invitems.append(InvWeapon(r->SpriteName, id, r->type, r->weapName, ui::text(r->itemPrice).toInt(), stat,
                              r->modelName));
    ui::setText(itemStatTrack, stat ? QStringLiteral("FireStat") : QString());
    // A contract result of a quality outside the table adds nothing, like a
    // purchase ("simple" included: contracts give at least "blue").
    const int exp = r->type == QLatin1String("simple") ? 0 : addedExperience(r->type);
    prefs().setInt(keys::kExp, prefs().getInt(keys::kExp) + exp);
    if (RankManager::rankManager) RankManager::rankManager->Levels();
    if (SaveLoad::saveload) SaveLoad::saveload->Saving(false);
    SortFunc2();
}

void SaveWeapon::SearchWeap2(const platform::Picture& n, const QString& modelName) {
    itemviews::openModelView(exampleobj, n, modelName, models);
}

void SaveWeapon::Destroychild() {
    // Every card under the list goes, and the snapshot brings the list back; a card that shows an
    // item of the snapshot exactly is taken again for it instead of being remade, so the rebuild
    // costs what changed.
    if (!reuseCards) {
        for (QQuickItem* c : ui::children(Content))
            ui::destroy(c);
        if (SaveLoad::saveload)
            SaveLoad::saveload->Loading();
        prefs().setInt(keys::kWeapCount, int(invitems.size()));
        return;
    }
    putCardsAside();
    if (SaveLoad::saveload) SaveLoad::saveload->Loading();
    endRebuild();
    prefs().setInt(keys::kWeapCount, int(invitems.size()));
}

void SaveWeapon::rebuildBeforePaging() {
    showTaken_ = false;
    Destroychild();
    showTaken_ = true;
}

void SaveWeapon::putCardsAside() {
    aside_.clear();
    asideByItem_.clear();
    asideNext_ = 0;
    rebuilt_.clear();
    rebuilt_.reserve(std::size_t(previousCards_.size()) + 32);
    previousNext_ = 0;
    rebuilding_ = true;
    const platform::Engine& engine = platform::Engine::instance();
    const QList<QQuickItem*> cards = ui::children(Content);
    aside_.reserve(cards.size());
    for (QQuickItem* c : cards) {
        if (engine.isPendingDestroy(c))
            continue;
        HolderItem* h = HolderItem::of(c);
        if (!h || !h->filled_ || (h->sellbutton() && ui::parentOf(h->sellbutton()) != c)) {
            // Not a card of an item (or one whose large view is open): removed as before.
            ui::destroy(c);
            continue;
        }
        h->asideAt_ = aside_.size();
        aside_.append({c, h});
    }
}

SaveWeapon::Aside SaveWeapon::takeAside(const InvWeapon& entry, const platform::Picture& picture) {
    auto take = [this](qsizetype at) {
        const Aside a = aside_[at];
        aside_[at] = {};
        if (at >= asideNext_)
            asideNext_ = at + 1;
        return a;
    };
    // Mostly the next card in order is the one: the list lost or gained items at its end or one here
    // and there.
    while (asideNext_ < aside_.size() && !aside_[asideNext_].card)
        ++asideNext_;
    if (asideNext_ < aside_.size() && aside_[asideNext_].holder->shows(entry, picture))
        return take(asideNext_);
    if (aside_.isEmpty())
        return {};
    if (asideByItem_.isEmpty()) {
        for (qsizetype i = 0; i < aside_.size(); ++i) {
            if (const HolderItem* h = aside_[i].holder) {
                asideByItem_[h->shownItem()].append(i);
            }
        }
    }
    InvWeapon key = entry;
    key.knifeID = 0;
    auto it = asideByItem_.find(key);
    if (it == asideByItem_.end())
        return {};
    for (qsizetype at : *it) {
        const HolderItem* h = aside_[at].holder;
        if (h && h->shows(entry, picture))
            return take(at);
    }
    return {};
}

void SaveWeapon::endRebuild() {
    const bool known = rebuilt_.size() == std::size_t(itemHolderList.size());
    rebuilding_ = false;
    for (const Aside& a : std::as_const(aside_)) {
        if (a.card)
            ui::destroy(a.card);
    }
    // The cards lie under the list in its order, as new ones would: those taken again kept their
    // order and new ones came after them, or the list is laid out anew.
    bool inOrder = true;
    qsizetype last = -1;
    bool sawNew = false;
    for (qsizetype i = 0; i < itemHolderList.size(); ++i) {
        HolderItem* h = known ? rebuilt_[std::size_t(i)] : HolderItem::of(itemHolderList.at(i));
        if (!h)
            continue;
        if (h->asideAt_ < 0) {
            sawNew = true;
        } else {
            inOrder = inOrder && !sawNew && h->asideAt_ > last;
            last = h->asideAt_;
            h->asideAt_ = -1;
        }
    }
    if (!inOrder) {
        // The list's cards in its order, after anything else still under the list (cards on their
        // way out at the end of the frame), as taking each card out and back in did.
        QList<QQuickItem*> order;
        order.reserve(itemHolderList.size());
        for (const auto& c : std::as_const(itemHolderList)) {
            if (c)
                order.append(c);
        }
        ui::restack(Content, order);
    }
    for (const Aside& a : std::as_const(aside_)) {
        if (a.holder)
            a.holder->asideAt_ = -1;
    }
    aside_.clear();
    asideByItem_.clear();
    asideNext_ = 0;
    rebuilt_.clear();
    previousCards_.clear();
}

QQuickItem* SaveWeapon::cardFor(const InvWeapon& entry, const platform::Picture& picture) {
    if (rebuilding_) {
        if (const Aside taken = takeAside(entry, picture); taken.card) {
            QQuickItem* card = taken.card;
            holder = card;
            holderScript = taken.holder;
            HolderItem::holderItem = holderScript;
            holderScript->itemID = entry.knifeID;
            if (showTaken_)
                ui::show(card);  // as a new card is
            return card;
        }
    }
    QQuickItem* card = newCard();
    if (card && holderScript)
        fillCard(card, holderScript, entry, picture);
    return card;
}

void SaveWeapon::fillCard(QQuickItem* card, HolderItem* h, const InvWeapon& entry,
                          const platform::Picture& picture) {
    ui::setTag(card, entry.type);
    h->weapName = entry.weapName;
    h->itemID = entry.knifeID;
    h->itemPrice.setText(priceText(entry.knifePrice));
    h->stattrack = entry.stattrack;
    h->SpriteName = entry.SpriteName;
    h->modelName = entry.model;
    h->type = entry.type;
    h->itemImage.setPicture(picture);
    const QString mark = entry.stattrack ? QStringLiteral("FireStat") : QString();
    h->itemStat.setText(mark);
    h->itemStat2.setText(mark);
    h->filled_ = true;
    h->shownPrice_ = entry.knifePrice;
    h->shownBought_ = entry.bought;
    emit h->changed();
}

QString SaveWeapon::priceText(int price) {
    // Thousands of cards show a few hundred prices: each text is kept once.
    if (priceTexts_.size() > 4096)
        priceTexts_.clear();
    auto it = priceTexts_.find(price);
    if (it == priceTexts_.end())
        it = priceTexts_.insert(price, QString::number(price));
    return *it;
}

QString SaveWeapon::emptyText(const QString& language) const {
    const localisation::Messages& m = localisation::text("inventory.empty");
    if (const auto chosen = localisation::LanguageChoice::fromStoredName(language))
        return localisation::LanguageChoice::text(m, *chosen);
    return localisation::LanguageChoice::fullChoice(m);
}

void SaveWeapon::SortFunc2() {
    // Inside a rebuild each card's controller is known (nothing removes a card before it ends).
    const bool known = rebuilding_ && rebuilt_.size() == std::size_t(itemHolderList.size());
    // A list emptied and restored outside a rebuild keeps nothing of the one before.
    if (!rebuilding_)
        previousCards_.clear();
    for (int pos = 0; pos < itemHolderList.size(); ++pos) {
        HolderItem* h = known ? rebuilt_[std::size_t(pos)] : HolderItem::of(itemHolderList.at(pos));
        if (h && h->itemID != pos)
            h->itemID = pos;
        // (A record already in its place is left as it is, and a list shared with the snapshot stays so.)
        if (pos < invitems.size() && invitems.at(pos).knifeID != pos)
            invitems[pos].knifeID = pos;
    }
}

QList<QQuickItem*> SaveWeapon::filteredCards() const {
    QList<QQuickItem*> cards;
    for (const auto& c : itemHolderList) {
        if (c) cards.append(c);
    }
    return cards;
}

QString SaveWeapon::nameLineOf(QQuickItem* card) const {
    const HolderItem* h = HolderItem::of(card);
    return h ? item::nameLine(h->modelName, h->weapName) : QString();
}

Pager* SaveWeapon::listPager() const { return InventoryManager::inventoryManager; }
