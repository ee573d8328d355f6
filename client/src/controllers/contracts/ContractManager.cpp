#include "ContractManager.h"

#include "controllers/progression/PlayerHistory.h"

#include "controllers/inventory/HolderItem.h"
#include "controllers/inventory/InventoryCard.h"
#include "controllers/inventory/InventoryManager.h"
#include "controllers/inventory/SaveWeapon.h"
#include "model/LanguageChoice.h"
#include "model/Texts.h"
#include "controllers/menu/MainMenu.h"
#include "core/Log.h"
#include "core/Random.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/shop/ItemHolder.h"
#include "controllers/shop/ItemViews.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/state/SaveLoad.h"

namespace ui = platform::ui;
using localisation::LanguageChoice;

ContractManager* ContractManager::contractManager = nullptr;

namespace {

// The tenth card fixes nothing more: a contract holds exactly ten.
constexpr int kContractSize = 10;
// The card whose quality and StatTrack state the exchange reads (all ten share them).
constexpr int kSampleCard = 5;
// Where the result's blocker goes among the contract screen's children: over
// everything but the result panel.
constexpr int kBlockerIndex = 8;

// A card's quality tag, read from the card itself when it is an inventory card (the contract reads
// it of every card).
QString tagOf(QQuickItem* card) {
    if (auto* c = qobject_cast<InventoryCard*>(card))
        return c->tag();
    return ui::tag(card);
}

bool isStatTrack(QQuickItem* card) {
    HolderItem* h = HolderItem::of(card);
    return h && h->stattrack;
}

// A card goes to another of the screen's lists; the inventory's container keeps owning it (it made
// the card and outlives every list). Qt looks an object up among its owner's thousands of children
// from the front each time its owner changes: the lists trade cards by the thousand, so only the item
// that lays the card out changes.
void place(QQuickItem* card, QQuickItem* container) {
    if (card && container && card->parentItem() != container)
        card->setParentItem(container);
}

}  // namespace

ContractManager::ContractManager() {
    contractManager = this;
}

ContractManager::~ContractManager() {
    if (contractManager == this)
        contractManager = nullptr;
}

void ContractManager::Awake() {
    auto& scene = platform::Scene::current();
    auto find = [&](const char* name) { return scene.find(QString::fromLatin1(name)); };
    Content = find("Content2");
    weaplist = find("weap-list");
    weapcontent = find("weapcontent");
    contractlist = find("contract-list");
    obmen = find("contrpan/obmen");
    back = find("contrpan/back");
    contractdrop = find("contractdrop");
    blockimage = find("contrpan/blockimage");
    anothergun = find("anothergun");
    inventorypan = find("inventorypan");
    shopList = find("Shop/content1");
    // Runs while the contract screen is shown, and starts the first time it is.
    setScreenObject(find("contrpan"));
}

void ContractManager::Start() {
    ui::hide(obmen);
    ui::hide(blockimage);
    ui::hide(contractdrop);
    ui::show(anothergun);
    contractManager = this;
    ui::show(weapcontent);
    ui::show(contractlist);
    OtherTrash();
}

void ContractManager::Update() {
    ui::setShown(obmen, chosen() == kContractSize);
}

QList<QQuickItem*> ContractManager::chosenCards() const {
    // A consumed card stays until the end of the frame; it is no longer chosen.
    QList<QQuickItem*> out;
    for (QQuickItem* c : ui::children(contractlist)) {
        if (!platform::Engine::instance().isPendingDestroy(c))
            out.append(c);
    }
    return out;
}

int ContractManager::chosen() const {
    return int(chosenCards().size());
}

std::optional<QString> ContractManager::tradeUp(const QString& type) {
    if (type == QLatin1String("aqua"))
        return QStringLiteral("blue");
    if (type == QLatin1String("blue"))
        return QStringLiteral("purple");
    if (type == QLatin1String("purple"))
        return QStringLiteral("pink");
    return std::nullopt;
}

QList<QQuickItem*> ContractManager::cards() const {
    QList<QQuickItem*> out;
    if (SaveWeapon::saveWeapon) {
        for (const auto& c : SaveWeapon::saveWeapon->itemHolderList) {
            if (c)
                out.append(c.data());
        }
    }
    return out;
}

void ContractManager::OtherTrash() {
    ui::show(weapcontent);
    ui::show(contractlist);
    ui::show(back);
}

bool ContractManager::sameStatTrack(QQuickItem* card, bool stattrack) {
    return isStatTrack(card) == stattrack;
}

bool ContractManager::isCandidate(QQuickItem* card) {
    const QString tag = tagOf(card);
    return tag != QLatin1String("red") && tag != QLatin1String("pink");
}

qsizetype ContractManager::placeInList(QQuickItem* card) {
    const SaveWeapon* inventory = SaveWeapon::saveWeapon;
    const HolderItem* h = HolderItem::of(card);
    if (!inventory || !h)
        return -1;
    // A card's id is its place in the list: a card whose id says otherwise is not in it.
    const qsizetype at = h->itemID;
    return at >= 0 && at < inventory->itemHolderList.size() && inventory->itemHolderList[at] == card ? at
                                                                                                     : -1;
}

bool ContractManager::inListOrder(QQuickItem* container, bool holdsEveryCard) const {
    SaveWeapon* inventory = SaveWeapon::saveWeapon;
    if (!container || !inventory)
        return false;
    qsizetype last = -1;
    qsizetype held = 0;
    for (QQuickItem* c : ui::children(container)) {
        const qsizetype at = placeInList(c);
        if (at < 0)
            continue;
        if (at <= last)
            return false;
        last = at;
        ++held;
    }
    return !holdsEveryCard || held == inventory->count();
}

bool ContractManager::allUnder(QQuickItem* a, QQuickItem* b) const {
    for (QQuickItem* c : cards()) {
        if (c->parentItem() != a && c->parentItem() != b)
            return false;
    }
    return true;
}

void ContractManager::viewWeap() {
    OtherTrash();
    // Every card under the inventory, in the list's order: each candidate is taken from the front of
    // the inventory's container (a card taken from the middle of thousands closes the gap behind it).
    if (sortFromFront && inListOrder(Content, true)) {
        QList<QQuickItem*> going, staying;
        for (QQuickItem* c : ui::children(Content))
            (placeInList(c) >= 0 && isCandidate(c) ? going : staying).append(c);
        // Those that stay go behind the others in their order; the candidates then leave from the front.
        ui::restack(Content, staying);
        for (QQuickItem* c : std::as_const(going))
            place(c, weaplist);
        for (QQuickItem* c : cards())
            ui::show(c);
        return;
    }
    for (QQuickItem* c : cards()) {
        if (isCandidate(c))
            place(c, weaplist);
        ui::show(c);
    }
}

void ContractManager::viewAllAgain() {
    viewWeap();
}

void ContractManager::cardTapped(QQuickItem* card) {
    if (!card)
        return;
    QQuickItem* container = card->parentItem();
    if (container && container == weaplist) {
        // The first card chosen fixes the contract's quality and StatTrack state.
        const QString tag = tagOf(card);
        const bool stat = isStatTrack(card);
        if (sortFromFront && chosen() == 0 && inListOrder(weaplist, false) && allUnder(weaplist, Content)) {
            // The first card chosen: the candidates of another quality go back under the inventory,
            // then those of another StatTrack state, each in the list's order. Laid out in that
            // order in front of those that stay (with anything else there), each leaves from the front.
            QList<QQuickItem*> otherTag, otherStat, staying;
            for (QQuickItem* c : ui::children(weaplist)) {
                const bool listed = placeInList(c) >= 0;
                if (listed && tagOf(c) != tag)
                    otherTag.append(c);
                else if (listed && !sameStatTrack(c, stat))
                    otherStat.append(c);
                else
                    staying.append(c);
            }
            ui::restack(weaplist, otherStat + staying);
            for (QQuickItem* c : std::as_const(otherTag))
                place(c, Content);
            for (QQuickItem* c : std::as_const(otherStat))
                place(c, Content);
        } else {
            for (QQuickItem* c : cards()) {
                if (tagOf(c) != tag)
                    place(c, Content);
            }
            for (QQuickItem* c : cards()) {
                if (!sameStatTrack(c, stat))
                    place(c, Content);
            }
        }
        if (chosen() > kContractSize - 1)
            return;
        place(card, contractlist);
    } else if (container && container == contractlist) {
        place(card, weaplist);
    }
}

QList<sometype> ContractManager::candidates(const QString& typenow, bool stattrack) const {
    QList<sometype> out;
    if (!Knifeshop::knifeshop)
        return out;
    for (const auto& c : Knifeshop::knifeshop->itemHolderList) {
        ItemHolder* h = ItemHolder::of(c);
        if (h && h->type == typenow && h->statrack == stattrack)
            out.append(sometype(h->itemID));
    }
    return out;
}

std::optional<MainMenu::NoticeText> ContractManager::refusal() const {
    const QList<QQuickItem*> chosen = chosenCards();
    if (chosen.size() != kContractSize) {
        platform::Log::write(QStringLiteral("Контракт: выбрано ") + QString::number(chosen.size()) +
                             QStringLiteral(" из 10"));
        return [] { return ui::text(platform::Scene::current().find(QStringLiteral("contrinfo2"))); };
    }
    QQuickItem* sample = chosen[kSampleCard];
    const QString type = tagOf(sample);
    const std::optional<QString> result = tradeUp(type);
    if (!result) {
        platform::Log::write(QStringLiteral("Контракт отклонён: нет обмена для качества ") + type);
        return [] { return LanguageChoice::fullChoice(localisation::text("contract.noTradeUp")); };
    }
    if (candidates(*result, isStatTrack(sample)).isEmpty()) {
        platform::Log::write(QStringLiteral("Контракт отклонён: нет предметов качества ") + *result);
        return [] { return LanguageChoice::fullChoice(localisation::text("contract.noCandidate")); };
    }
    return std::nullopt;
}

void ContractManager::GoObmen() {
    // A contract that would give nothing is refused before anything is consumed.
    if (std::optional<MainMenu::NoticeText> why = refusal()) {
        if (MainMenu* menu = MainMenu::mainMenu)
            menu->notice(std::move(*why));
        if (ButtonsAudio::buttonsAudio)
            ButtonsAudio::buttonsAudio->SoundError();
        return;
    }
    SaveWeapon* inventory = SaveWeapon::saveWeapon;
    if (!inventory)
        return;
    const QString type = tagOf(chosenCards()[kSampleCard]);

    // The other cards back under the inventory in its order: the rebuild that follows takes them
    // again one after the other instead of looking each up.
    returnCards(contractlist);
    // Card i belongs to record i: the ten records are marked consumed (the
    // next save leaves them out) and their cards removed.
    for (qsizetype i = 0; i < inventory->itemHolderList.size(); ++i) {
        QQuickItem* c = inventory->itemHolderList[i];
        if (!c || c->parentItem() != contractlist)
            continue;
        if (i < inventory->invitems.size())
            inventory->invitems[i].bought = true;
        ui::destroy(c);
    }
    if (const std::optional<QString> result = tradeUp(type))
        obmensub(*result);

    ui::show(contractdrop);
    ui::moveTo(blockimage, screenObject());
    ui::setSiblingIndex(blockimage, kBlockerIndex);
    ui::show(blockimage);
    if (SaveLoad::saveload)
        SaveLoad::saveload->Saving(false);
    if (PlayerHistory::playerHistory)
        PlayerHistory::playerHistory->contractMade();
    if (ButtonsAudio::buttonsAudio)
        ButtonsAudio::buttonsAudio->Contractaft();
}

void ContractManager::obmensub(const QString& typenow) {
    // The ten cards are already being removed: they are still in the list until the frame ends.
    const QList<QQuickItem*> consumed = ui::children(contractlist);
    if (consumed.size() <= kSampleCard)
        return;
    QQuickItem* sample = consumed[kSampleCard];
    const bool stat = isStatTrack(sample);
    sometypes = candidates(typenow, stat);
    const HolderItem* h = HolderItem::of(sample);
    const int id = h ? h->itemID : 0;
    platform::Log::write(QString::number(sometypes.size()));
    if (!sometypes.isEmpty()) {
        const int r = platform::rng().range(0, int(sometypes.size()));
        const int skin = sometypes[r].SkinID;
        if (SaveWeapon::saveWeapon)
            SaveWeapon::saveWeapon->SavingWeap3(skin, id, stat);
    }
    sometypes.clear();
}

void ContractManager::hideContractWidgets() {
    for (QQuickItem* w : {weapcontent.data(), contractlist.data(), contractdrop.data(), blockimage.data(),
                          obmen.data(), back.data()}) {
        ui::hide(w);
    }
}

void ContractManager::returnCards() {
    for (QQuickItem* c : cards()) {
        if (ui::name(c->parentItem()) != QLatin1String("Content2"))
            place(c, Content);
    }
}

void ContractManager::returnCards(QQuickItem* except) {
    const QList<QQuickItem*> all = cards();
    const platform::Engine& engine = platform::Engine::instance();
    bool moved = false;
    for (QQuickItem* c : all) {
        QQuickItem* under = c->parentItem();
        if (under != except && under != Content) {
            place(c, Content);
            // A consumed card goes at the end of the frame wherever it lies.
            moved = moved || !engine.isPendingDestroy(c);
        }
    }
    // Those that came back came after the ones that never left (the qualities a contract does not
    // take): the list's order again, as its rebuild lays it out.
    if (moved)
        ui::restack(Content, all);
}

void ContractManager::BackInv() {
    // Every card back where the rebuild below removes it or takes it again, in the list's order:
    // also the candidates of a contract left without an exchange.
    returnCards(nullptr);
    // The list rebuilt and on its first page while its panel may still be hidden: a card shown or
    // hidden under a hidden panel costs little, under a shown one each tells everything above it.
    // (The show-all filter below sets every card's shown flag when the list has its pager.)
    if (SaveWeapon* inventory = SaveWeapon::saveWeapon) {
        inventory->clearLists();
        if (InventoryManager::inventoryManager)
            inventory->rebuildBeforePaging();
        else
            inventory->Destroychild();
    }
    if (SaveLoad::saveload)
        SaveLoad::saveload->Loading();
    if (SaveWeapon::saveWeapon)
        SaveWeapon::saveWeapon->ViewAll();
    // Back on the inventory's list: its tab's panel, the list itself, not the shop's list over it.
    ui::show(inventorypan);
    if (MainMenu* menu = MainMenu::mainMenu) {
        ui::show(menu->inventorypanel);
        ui::setScale(menu->inventorypanel, 1);
    }
    ui::hide(shopList);
    hideContractWidgets();
    itemviews::closeModelView(SaveWeapon::saveWeapon ? SaveWeapon::saveWeapon->exampleobj.data() : nullptr);
    itemviews::setSubTabMarkers(itemviews::SubTab::Inventory);
    ui::hide(screenObject());
}

void ContractManager::BackParent() {
    returnCards();
    itemviews::setSubTabMarkers(itemviews::SubTab::Inventory);
    hideContractWidgets();
    if (ui::shown(screenObject())) {
        ui::show(inventorypan);
        ui::hide(screenObject());
    }
    // Left through a tab after an exchange: the consumed records go and the
    // result gets its full card, as on the way back through the result panel.
    SaveWeapon* inventory = SaveWeapon::saveWeapon;
    bool exchanged = false;
    if (inventory) {
        for (const InvWeapon& w : inventory->invitems)
            exchanged = exchanged || w.bought;
    }
    if (exchanged) {
        itemviews::closeModelView(inventory->exampleobj.data());
        inventory->clearLists();
        inventory->Destroychild();
    }
}

void ContractManager::Advert() {
    if (MainMenu::mainMenu)
        MainMenu::mainMenu->RewardedVideoBut();
}
