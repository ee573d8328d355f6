#pragma once

#include "platform/Assets.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>

// The controller of one inventory card; declared inside the card template, so
// every card carries its own. Tapping a card opens its large view (picture,
// name line, caption, logo, sell price and the 3D model); selling it credits
// 70 % of its price.
class HolderItem : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int itemID MEMBER itemID)
    Q_PROPERTY(bool stattrack MEMBER stattrack)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString weapName MEMBER weapName)
    Q_PROPERTY(QString SpriteName MEMBER SpriteName)
    Q_PROPERTY(QString modelName MEMBER modelName)
public:
    explicit HolderItem(QObject* parent = nullptr);
    ~HolderItem() override;
    static HolderItem* holderItem;

    void classBegin() override {}
    void componentComplete() override;

    // The card this controller belongs to.
    QQuickItem* card() const { return qobject_cast<QQuickItem*>(parent()); }
    static HolderItem* of(QQuickItem* card);

    Q_INVOKABLE void ViewBuy();
    Q_INVOKABLE void CancelBuy();
    Q_INVOKABLE void SellWeap();
    Q_INVOKABLE void Destroy();
    void SearchWeap(const platform::Picture& n);

    // Widgets of the card (found inside it by name).
    QPointer<QQuickItem> itemPrice, TempText1, TempText2, cost, itemStat, itemStat2, namedrop, qualitydrop, itemImage,
        collectimage, sellbutton;

    int itemID = 0;
    bool stattrack = false;
    QString type, weapName, SpriteName, modelName;

    QPointer<QQuickItem> temp;  // the overlay shown behind the open large view
};
