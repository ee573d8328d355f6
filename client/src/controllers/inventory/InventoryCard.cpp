#include "InventoryCard.h"

#include "controllers/inventory/HolderItem.h"

InventoryCard::InventoryCard(QQuickItem* parent) : QQuickItem(parent) {}

InventoryCard* InventoryCard::make(QQuickItem* container, const QSizeF& size) {
    auto* card = new InventoryCard;
    card->setSize(size);
    card->setParentItem(container);
    // The container owns what it holds: destroying it destroys them.
    card->setParent(container);
    card->holder_ = new HolderItem(card);
    card->holder_->componentComplete();
    card->setObjectName(QStringLiteral("InventoryCard(Clone)"));
    return card;
}

void InventoryCard::clicked() {
    if (holder_)
        holder_->ViewBuy();
}

QQmlListProperty<QObject> InventoryCard::resources() {
    // No list is kept (each of thousands of cards would keep one): the one controller is the list.
    auto count = [](QQmlListProperty<QObject>* list) -> qsizetype {
        return static_cast<InventoryCard*>(list->object)->holder_ ? 1 : 0;
    };
    auto at = [](QQmlListProperty<QObject>* list, qsizetype i) -> QObject* {
        return i == 0 ? static_cast<InventoryCard*>(list->object)->holder_ : nullptr;
    };
    return QQmlListProperty<QObject>(this, nullptr, count, at);
}

void InventoryCard::setTag(const QString& tag) {
    if (tag == tag_)
        return;
    tag_ = tag;
    emit tagChanged();
}
