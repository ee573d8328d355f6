#include "InventoryCard.h"

#include "controllers/inventory/HolderItem.h"
#include "engine/Scene.h"

InventoryCard::InventoryCard(QQuickItem* parent) : QQuickItem(parent) {}

InventoryCard* InventoryCard::make(QQuickItem* container, const QSizeF& size) {
    // A card is named once, before it joins the scene, and keeps its name: the scene's index files
    // thousands of them without following renames.
    static const bool named = (platform::Scene::keepsItsName(&InventoryCard::staticMetaObject), true);
    Q_UNUSED(named);
    auto* card = new InventoryCard;
    // The card grid's two, the scene index's and the screen's.
    platform::Scene::makeRoomForWatchers(card, 4);
    card->setSize(size);
    card->setObjectName(QStringLiteral("InventoryCard(Clone)"));
    card->setParentItem(container);
    // The container owns what it holds: destroying it destroys them.
    card->setParent(container);
    card->holder_ = new HolderItem(card);
    card->holder_->componentComplete();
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
