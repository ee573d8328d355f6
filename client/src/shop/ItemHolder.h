#pragma once

#include "platform/Assets.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>

class Buybutton;

// The controller of one shop card; declared inside the shop card template.
// Tapping it opens the card's buy panel.
class ItemHolder : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int itemID MEMBER itemID)
    Q_PROPERTY(bool bought MEMBER bought)
    Q_PROPERTY(bool statrack MEMBER statrack)
    Q_PROPERTY(QString type MEMBER type)
    Q_PROPERTY(QString weapName MEMBER weapName)
    Q_PROPERTY(QString SpriteName MEMBER SpriteName)
    Q_PROPERTY(QString modelName MEMBER modelName)
public:
    explicit ItemHolder(QObject* parent = nullptr);
    ~ItemHolder() override;
    static ItemHolder* itemHolder;

    void classBegin() override {}
    void componentComplete() override;

    QQuickItem* card() const { return qobject_cast<QQuickItem*>(parent()); }
    static ItemHolder* of(QQuickItem* card);

    Q_INVOKABLE void ViewBuy();
    Q_INVOKABLE void CancelBuy();
    Q_INVOKABLE void Translate(int count = 0);

    QPointer<QQuickItem> itemPrice, TempText, TempText2, itemStat, itemStat2, namedrop, collection, itemImage,
        collectImage, itemim2, buyt;
    Buybutton* buybutton = nullptr;
    int itemID = 0;
    bool bought = false;
    bool statrack = false;
    QString type, weapName, SpriteName, modelName;
    QPointer<QQuickItem> temp;
};
