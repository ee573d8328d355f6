#pragma once

#include <QQmlListProperty>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class HolderItem;

// One owned item in the inventory. An inventory may hold many thousands and a page shows 15, so the
// card is a plain item made in C++ (no QML of its own): its controller (HolderItem, its child) keeps
// what it shows, the face that draws it (InventoryCardFace) exists only while the card is on screen,
// and its large view (the child "Sell") is made the first time it is opened. Tapping it opens that
// view, or moves it in and out of a contract.
class InventoryCard : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Inventory cards are made by the inventory list")
    Q_PROPERTY(QString tag READ tag WRITE setTag NOTIFY tagChanged)
    // Its controller, where a controller declared inside a card is found (read only: a card holds
    // nothing else).
    Q_PROPERTY(QQmlListProperty<QObject> resources READ resources DESIGNABLE false)
public:
    explicit InventoryCard(QQuickItem* parent = nullptr);

    // A card of `size` under `container`, with its controller, named as a copy of a template is.
    static InventoryCard* make(QQuickItem* container, const QSizeF& size);

    QString tag() const { return tag_; }
    void setTag(const QString& tag);
    HolderItem* holder() const { return holder_; }
    // Its controller is going before it.
    void forget(const HolderItem* holder) {
        if (holder == holder_)
            holder_ = nullptr;
    }
    QQmlListProperty<QObject> resources();

    // A tap on the card, as the player makes it (scripts press cards by name too): its controller's
    // ViewBuy.
    Q_INVOKABLE void clicked();

signals:
    void tagChanged();

private:
    QString tag_ = QStringLiteral("simple");
    HolderItem* holder_ = nullptr;
};
