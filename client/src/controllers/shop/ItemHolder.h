#pragma once

#include "core/Assets.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class Buybutton;

// The controller of one shop card; declared inside the shop card template.
// Tapping the card opens its buy panel: the large picture, the quantity, the
// total and the buy and cancel controls. The card keeps here what it shows;
// its face is made only while it is on screen, its buy panel the first time
// it opens.
class ItemHolder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int itemID MEMBER itemID NOTIFY changed)
    Q_PROPERTY(bool bought MEMBER bought NOTIFY changed)
    Q_PROPERTY(bool statrack MEMBER statrack NOTIFY changed)
    Q_PROPERTY(QString type MEMBER type NOTIFY changed)
    Q_PROPERTY(QString weapName MEMBER weapName NOTIFY changed)
    Q_PROPERTY(QString SpriteName MEMBER SpriteName NOTIFY changed)
    Q_PROPERTY(QString modelName MEMBER modelName NOTIFY changed)
    Q_PROPERTY(QString TempText MEMBER TempText NOTIFY changed)
    Q_PROPERTY(QString TempText2 MEMBER TempText2 NOTIFY changed)
    Q_PROPERTY(QString itemStat MEMBER itemStat NOTIFY changed)
    Q_PROPERTY(QString itemStat2 MEMBER itemStat2 NOTIFY changed)
    Q_PROPERTY(QString namedrop MEMBER namedrop NOTIFY changed)
    Q_PROPERTY(QString collection MEMBER collection NOTIFY changed)
    Q_PROPERTY(QUrl collectImageSource READ collectImageSource NOTIFY changed)
    Q_PROPERTY(QUrl itemim2Source READ itemim2Source NOTIFY changed)
    Q_PROPERTY(QString priceText READ priceText NOTIFY changed)
    Q_PROPERTY(QUrl pictureSource READ pictureSource NOTIFY changed)
public:
    explicit ItemHolder(QObject* parent = nullptr);
    ~ItemHolder() override;
    static ItemHolder* itemHolder;

    void classBegin() override {}
    // Makes what the card keeps (its price, picture, quantity and buy control) and has its face
    // drawn while it is on screen.
    void componentComplete() override;

    QQuickItem* card() const { return qobject_cast<QQuickItem*>(parent()); }
    static ItemHolder* of(QQuickItem* card);

    // The card's tap.
    Q_INVOKABLE void ViewBuy();
    // The buy panel's cancel control.
    Q_INVOKABLE void CancelBuy();
    // The labels of the buy and cancel controls in the language (`count` is not used).
    Q_INVOKABLE void Translate(int count = 0);

    QUrl collectImageSource() const { return collectImage.url; }
    QUrl itemim2Source() const { return itemim2.url; }
    QString priceText() const;
    QUrl pictureSource() const;

    // What the card shows and its buy panel. The shop writes it all when it
    // builds the list, and the card draws it only while it is on screen: so
    // the card keeps its texts here (`changed` redraws them), its price and
    // picture (which the inventory reads from a shop card) as widgets kept
    // without a widget.
    QPointer<QObject> itemPrice, itemImage;
    QString TempText, TempText2, itemStat, itemStat2, namedrop, collection;
    platform::Picture collectImage, itemim2;
    QPointer<QQuickItem>
        buyt;  // the buy panel: the card's child "Buy", hidden while closed, made when first opened
    Buybutton* buybutton = nullptr;  // the buy control, kept here (its panel draws it)
    int itemID = 0;
    bool bought = false;
    bool statrack = false;
    QString type, weapName, SpriteName, modelName;
    QPointer<QQuickItem> temp;       // the overlay shown behind the open buy panel
    QPointer<QQuickItem> oldparent;  // where the buy panel returns on cancel: the card

signals:
    void changed();

private:
    // The buy panel under the card, made the first time it opens.
    void makeBuyPanel();
    // The card whose face is drawn while it is on screen (a plain pointer: it is part way through
    // going when this controller, its child, goes).
    QQuickItem* watched_ = nullptr;
    QObject* quantity_ = nullptr;  // the quantity as typed, the buy control's `IF`
};
