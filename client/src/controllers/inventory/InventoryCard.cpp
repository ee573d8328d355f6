#include "InventoryCard.h"

#include "controllers/inventory/HolderItem.h"
#include "engine/Widgets.h"

InventoryCard::InventoryCard(QQuickItem* parent) : QQuickItem(parent) {}

InventoryCard* InventoryCard::make(QQuickItem* container, const QSizeF& size) {
    auto* card = new InventoryCard;
    card->setSize(size);
    card->setParentItem(container);
    // The container owns what it holds: destroying it destroys them.
    card->setParent(container);
    card->holder_ = new HolderItem(card);
    // Among the card's resources, where a controller declared inside a card is found.
    platform::ui::addResource(card, card->holder_);
    connect(card, &InventoryCard::clicked, card->holder_, &HolderItem::ViewBuy);
    card->holder_->componentComplete();
    card->setObjectName(QStringLiteral("InventoryCard(Clone)"));
    return card;
}

void InventoryCard::setTag(const QString& tag) {
    if (tag == tag_)
        return;
    tag_ = tag;
    emit tagChanged();
}
