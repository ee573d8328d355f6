#pragma once

#include "model/Knifes.h"
#include "core/Assets.h"
#include "controllers/inventory/FilteredCardList.h"
#include "engine/Template.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>

class GameData;
class ItemHolder;

// The knife shop: holds the item catalogue and the collection logos (the game's
// data, as the run read it), builds a shop card per entry (and a StatTrack card
// for most), filters and searches them.
class Knifeshop : public FilteredCardList {
    Q_OBJECT
    Q_PROPERTY(int count READ count)
public:
    explicit Knifeshop(const GameData& data);
    ~Knifeshop() override;
    static Knifeshop* knifeshop;

    void Awake() override;
    void Start() override;

    int count() const { return int(itemHolderList.size()); }
    // The logo named like the collection, if one is.
    platform::Picture logoFor(const QString& collection) const;
    platform::Picture defaultLogo() const;
    // Every card's quality caption again, in the language now applied.
    void writeQualityCaptions();

    QList<Knifes> knifelist;
    QList<QPointer<QQuickItem>> itemHolderList;  // the shop cards, in creation order
    QPointer<QQuickItem> holder;                 // the card created last
    ItemHolder* holderScript = nullptr;
    QPointer<QQuickItem> inventorypan;
    platform::PictureList collectlogo;
    QPointer<QQuickItem> Content, IF, labeltxt;
    platform::PictureList sprites;

protected:
    QList<QQuickItem*> filteredCards() const override;
    QString nameLineOf(QQuickItem* card) const override;
    Pager* listPager() const override;
    QQuickItem* searchField() const override { return IF; }
    QQuickItem* captionWidget() const override { return labeltxt; }

private:
    void FillList();
    // A new card under Content for an entry, its common texts and pictures written; it becomes `holder`.
    ItemHolder* newCard(const Knifes& e, int id, int price);

    platform::Template card_{QStringLiteral("templates/ShopCard.qml"), QStringLiteral("ShopCard")};
};
