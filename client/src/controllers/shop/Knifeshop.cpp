/*
 * Turns the catalogue into shop cards and keeps the list that the pager, the filters and the
 * purchase work from. Awake finds the scene objects, then Start takes the main menu's pictures and
 * fills the list, so both the order and the main menu matter to what the cards show. FillList
 * normalises each entry in place and makes one card for it, plus a second when the entry is also
 * sold as StatTrack. BuyKnife later finds a card in itemHolderList by its id.
 */
#include "Knifeshop.h"

#include "model/GameData.h"
#include "model/ItemCatalogue.h"
#include "model/ItemIdentity.h"
#include "controllers/menu/MainMenu.h"
#include "core/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/Dropdowns.h"
#include "controllers/shop/Buybutton.h"
#include "controllers/shop/ItemHolder.h"
#include "controllers/shop/ShopManager.h"

namespace ui = platform::ui;

Knifeshop* Knifeshop::knifeshop = nullptr;

Knifeshop::Knifeshop(const GameData& data)
    : FilteredCardList(QStringLiteral("Ussually"), QStringLiteral("showall2")) {
    knifeshop = this;
    // The shop's own copy of the catalogue: the start normalises it.
    knifelist = data.items.knifelist;
    const platform::PictureList logos = platform::Resources::pictures(QStringLiteral("logos/"));
    for (const QString& name : data.items.collectlogo) {
        // A name without a picture still adds an empty one, which keeps positions equal to those
        // in the data; defaultLogo depends on that because it picks by index.
        collectlogo.append(item::pictureNamed(logos, name).value_or(platform::Picture{}));
    }
}

Knifeshop::~Knifeshop() {
    if (knifeshop == this)
        knifeshop = nullptr;
}

void Knifeshop::Awake() {
    auto& scene = platform::Scene::current();
    Content = scene.find(QStringLiteral("Shop/Content"));
    IF = scene.find(QStringLiteral("Shop/IF"));
    labeltxt = scene.find(QStringLiteral("dropdlabel2"));
    inventorypan = scene.find(QStringLiteral("inventorypan"));
}

void Knifeshop::Start() {
    if (MainMenu::mainMenu)
        sprites = MainMenu::mainMenu->shopSprite;
    knifeshop = this;
    // A Content that already holds two or more children is taken as filled, so another Start does
    // not add the cards twice.
    if (ui::children(Content).size() < 2)
        FillList();
    v = 0;
}

platform::Picture Knifeshop::logoFor(const QString& collection) const {
    return item::logoFor(collectlogo, collection).value_or(platform::Picture{});
}

platform::Picture Knifeshop::defaultLogo() const {
    // An index outside the list yields an empty picture.
    return collectlogo.value(ItemCatalogue::kDefaultLogo);
}

void Knifeshop::writeQualityCaptions() {
    for (const auto& c : itemHolderList) {
        ItemHolder* h = ItemHolder::of(c);
        if (!h)
            continue;
        // A type without a caption keeps its present text, and the signal is sent only for a real
        // change, which spares needless redraws.
        if (auto caption = item::qualityCaption(h->type); caption && *caption != h->collection) {
            h->collection = *caption;
            emit h->changed();
        }
    }
}

// Besides returning the controller, this sets `holder`, which the caller appends to the list. The
// fields are assigned directly, which sends no signal, so the caller must emit `changed` once it
// has finished writing. On nullptr the caller lists nothing.
ItemHolder* Knifeshop::newCard(const Knifes& e, int id, int price) {
    holder = card_.instantiateItem(Content);
    holderScript = ItemHolder::of(holder);
    ItemHolder* h = holderScript;
    if (!h)
        return nullptr;
    ui::setText(h->itemPrice, QString::number(price));
    h->itemID = id;
    h->weapName = e.weapName;
    h->SpriteName = e.SpriteName;
    h->bought = e.bought;
    h->modelName = e.model;
    h->type = e.type;
    h->namedrop = item::nameLine(e.model, e.weapName);
    if (auto caption = item::qualityCaption(e.type))
        h->collection = *caption;
    ui::setTag(holder, e.type);
    // KnifeId must equal the card's itemID, because BuyKnife matches the two. The cost starts as
    // the total for one piece, while temp stays the unit price that later totals multiply.
    if (Buybutton* buy = h->buybutton) {
        buy->KnifeId = id;
        buy->setCost(QString::number(price));
        buy->temp = price;
    }
    return h;
}

void Knifeshop::FillList() {
    ui::hide(inventorypan);
    // Every card shows the picture of "Sprites/" named like its entry (the last such picture).
    QHash<QString, platform::Picture> pictures;
    for (const platform::Picture& p : sprites)
        pictures.insert(p.name, p);
    const auto showPicture = [&](ItemHolder* h, const Knifes& e) {
        auto p = pictures.constFind(e.SpriteName);
        if (p != pictures.cend())
            ui::setPicture(h->itemImage, *p);
    };

    for (Knifes& e : knifelist) {
        // The catalogue is normalised as the cards are built, and stays so: knives are bought and
        // "red", every other entry above "aqua" is also sold as StatTrack. The ordinary card keeps
        // the StatTrack flag the data gave the entry.
        const bool dataStatrack = e.statrack;
        item::normalise(e);
        const QString collection = item::collectionOf(e.SpriteName);
        const std::optional<platform::Picture> logo = item::logoFor(collectlogo, collection);

        if (ItemHolder* n = newCard(e, e.knifeID, e.knifePrice)) {
            n->statrack = dataStatrack;
            // The default logo is only a fallback: a logo found for the collection replaces it
            // just below. An entry that is neither bought nor matched keeps an empty one.
            if (e.bought)
                n->collectImage = defaultLogo();
            if (logo)
                n->collectImage = *logo;
            // Order matters here: BuyKnife passes the card's index in this list to SavingWeap.
            itemHolderList.append(holder);
            showPicture(n, e);
            if (!e.statrack) {
                n->itemStat.clear();
                n->itemStat2.clear();
            }
            emit n->changed();
        }
        if (!e.statrack)
            continue;
        // The StatTrack card has its own id and twice the price: an entry with id 12 and price 450
        // gives a card with id 1012 at 900. Ordinary ids must not fall on these shifted ones,
        // since BuyKnife stops at the first match.
        if (ItemHolder* d = newCard(e, e.knifeID + 1000, 2 * e.knifePrice)) {
            d->statrack = true;
            // BuyKnife treats a non-empty itemStat as the mark of a StatTrack purchase, so this
            // text is more than a label.
            d->itemStat = QStringLiteral("FireStat");
            d->itemStat2 = QStringLiteral("FireStat");
            d->collectImage = defaultLogo();
            if (logo)
                d->collectImage = *logo;
            itemHolderList.append(holder);
            showPicture(d, e);
            emit d->changed();
        }
    }
}

QList<QQuickItem*> Knifeshop::filteredCards() const {
    QList<QQuickItem*> cards;
    for (const auto& c : itemHolderList) {
        // A card destroyed since it was listed reads as null here and is left out.
        if (c) cards.append(c);
    }
    return cards;
}

QString Knifeshop::nameLineOf(QQuickItem* card) const {
    const ItemHolder* h = ItemHolder::of(card);
    return h ? h->namedrop : QString();
}

// Null until a ShopManager has been constructed.
Pager* Knifeshop::listPager() const { return ShopManager::shopManager; }
