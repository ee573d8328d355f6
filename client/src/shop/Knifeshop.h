#pragma once

#include "catalogue/Knifes.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Template.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>

class ItemHolder;

// The knife shop: holds the item catalogue and the collection logos, builds a
// shop card per entry (and a StatTrack card for most), filters and searches
// them.
class Knifeshop : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int v MEMBER v)
    Q_PROPERTY(int count READ count)
public:
    Knifeshop();
    ~Knifeshop() override;
    static Knifeshop* knifeshop;

    void Awake() override;
    void Start() override;

    Q_INVOKABLE void SearchWeap();
    Q_INVOKABLE void ViewAqua();
    Q_INVOKABLE void ViewBlue();
    Q_INVOKABLE void ViewPurple();
    Q_INVOKABLE void ViewPink();
    Q_INVOKABLE void ViewRed();
    Q_INVOKABLE void ViewAll();

    int count() const { return int(itemHolderList.size()); }
    // The logo named like the collection, if one is.
    platform::Picture logoFor(const QString& collection) const;
    platform::Picture defaultLogo() const;

    QList<Knifes> knifelist;
    QList<QPointer<QQuickItem>> itemHolderList;  // the shop cards, in creation order
    QPointer<QQuickItem> holder;                 // the card created last
    ItemHolder* holderScript = nullptr;
    QPointer<QQuickItem> inventorypan;
    platform::PictureList collectlogo;
    QPointer<QQuickItem> Content, IF, labeltxt;
    platform::PictureList sprites;
    int v = 0;  // filter: 0 none yet, 2 aqua ... 6 red, 7 all

private:
    void FillList();
    // A new card under Content for an entry, its common texts and pictures written; it becomes `holder`.
    ItemHolder* newCard(const Knifes& e, int id, int price);
    void filterByTag(int state, const QString& caption, const QColor& colour, const QString& tag);
    void setFilterCaption(int state, const QString& caption, const QColor& colour);
    void firstPage();

    platform::Template card_{QStringLiteral("templates/ShopCard.qml"), QStringLiteral("ShopCard")};
};
