#pragma once

#include "core/Assets.h"
#include "controllers/inventory/FilteredCardList.h"
#include "engine/Template.h"
#include "model/SaveData.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <vector>

class HolderItem;

// The inventory list: the item records and their cards, kept in step. Every
// change that adds items saves and rebuilds the whole list from the snapshot.
class SaveWeapon : public FilteredCardList {
    Q_OBJECT
    Q_PROPERTY(int id MEMBER id)
    Q_PROPERTY(int count READ count)
public:
    SaveWeapon();
    ~SaveWeapon() override;
    static SaveWeapon* saveWeapon;

    void Awake() override;
    void Start() override;

    // A shop purchase of `b` items of the shop card at position `i`.
    Q_INVOKABLE void SavingWeap(int i, int b, bool stattrack);
    // A kept case drop.
    void SavingWeap2(QQuickItem* hit, const platform::Picture& sprite, bool stat);
    // A contract result: the shop card with item id `it`, recorded under `id`.
    Q_INVOKABLE void SavingWeap3(int it, int id, bool stat);
    void SearchWeap2(const platform::Picture& n, const QString& modelName);
    Q_INVOKABLE void Destroychild();
    // Destroychild for a caller that sets every card's shown flag right after it (the pager's page,
    // the show-all filter): the cards taken again keep their flags in between instead of being
    // shown first, which for thousands of cards costs as much as the rebuild.
    void rebuildBeforePaging();
    Q_INVOKABLE void SortFunc2();
    // What the empty inventory tells the player, in a language by its stored name (the full choice
    // for any other value).
    Q_INVOKABLE QString emptyText(const QString& language = QString()) const;

    int count() const { return int(itemHolderList.size()); }
    // Makes a card under Content and makes it the current card (holder, holderScript).
    QQuickItem* newCard();
    // Empties both lists (the cards themselves are removed by Destroychild).
    void clearLists();
    // Puts a card at the end of the list: the current card (holder, holderScript).
    void appendCard(QQuickItem* card);
    // The card of an item of the snapshot the list is restored from, showing `picture`; it becomes
    // the current card. Inside Destroychild's rebuild it is the card the list had for that very
    // item, when it had one (its id set anew, shown as a new card is); otherwise a new card from
    // the template, filled from the item.
    QQuickItem* cardFor(const InvWeapon& entry, const platform::Picture& picture);
    // The pictures of "Sprites/" with that name, from an index built once.
    platform::PictureList spritesNamed(const QString& name) const { return spriteIndex_.value(name); }
    // The same without a copy (none when no picture has that name).
    const platform::PictureList* picturesNamed(const QString& name) const {
        const auto it = spriteIndex_.constFind(name);
        return it == spriteIndex_.cend() ? nullptr : &*it;
    }
    // The experience a purchase or a contract result gives for a quality.
    static int addedExperience(const QString& type);

    // Whether Destroychild's rebuild takes cards again (the game); off, every rebuild makes every card
    // anew from the template, the way the reference of the tests does.
    bool reuseCards = true;

    QPointer<QObject> exampleobj;  // the 3D holder of the contract result's model
    QList<QPointer<QQuickItem>> itemHolderList;  // the cards, in list order
    QList<InvWeapon> invitems;                   // their records
    QPointer<QQuickItem> holder;
    HolderItem* holderScript = nullptr;
    QPointer<QQuickItem> Content, IF;
    int id = 0;
    QPointer<QQuickItem> dropLabel, itemStatTrack, namedrop, qualitydrop, collectimage;
    platform::PictureList sprites;
    platform::ModelList models;

protected:
    QList<QQuickItem*> filteredCards() const override;
    QString nameLineOf(QQuickItem* card) const override;
    Pager* listPager() const override;
    QQuickItem* searchField() const override { return IF; }
    QQuickItem* captionWidget() const override { return dropLabel; }

private:
    // Destroychild's rebuild: the cards under Content are put aside for the rebuild to take again,
    // and those it does not take are removed at the end of the frame, as every card was before.
    void putCardsAside();
    void endRebuild();
    void fillCard(QQuickItem* card, HolderItem* h, const InvWeapon& entry, const platform::Picture& picture);

    // A card's price as it shows it.
    QString priceText(int price);

    QHash<QString, platform::PictureList> spriteIndex_;
    QHash<int, QString> priceTexts_;
    // A card put aside with its controller. Nothing removes a card while the rebuild runs (removals
    // wait for the end of the frame), so plain pointers do.
    struct Aside {
        QQuickItem* card = nullptr;
        HolderItem* holder = nullptr;
    };
    // The card put aside for that item, taken (none when no card shows it).
    Aside takeAside(const InvWeapon& entry, const platform::Picture& picture);
    QList<Aside> aside_;                              // in their order under Content; taken ones null
    qsizetype asideNext_ = 0;                         // where the next item most likely finds its card
    QHash<InvWeapon, QList<qsizetype>> asideByItem_;  // the same, by item (id 0), made when needed
    bool rebuilding_ = false;
    // The list as clearLists left it: inside the rebuild that follows, a card taken again for the
    // place it had keeps its entry instead of a new one (a hoard has hundreds of thousands).
    QList<QPointer<QQuickItem>> previousCards_;
    qsizetype previousNext_ = 0;  // where the next card most likely had its entry
    // Inside a rebuild, the controller of each card of the list, in its order.
    std::vector<HolderItem*> rebuilt_;
    bool showTaken_ = true;  // a card taken again is shown, as a new card is
    QSizeF cardSize_;
};
