/*
 * Finds a card's controller among the card's direct children, and clears the shared `holderItem`
 * pointer when the instance it points to is destroyed.
 */
#include "HolderItem.h"

HolderItem* HolderItem::holderItem = nullptr;

HolderItem::HolderItem(QObject* parent) : QObject(parent) {}

HolderItem::~HolderItem() {
    if (holderItem == this) holderItem = nullptr;
}

void HolderItem::componentComplete() {}
HolderItem* HolderItem::of(QQuickItem* card) { return card ? card->findChild<HolderItem*>(QString(), Qt::FindDirectChildrenOnly) : nullptr; }
void HolderItem::ViewBuy() {}
void HolderItem::CancelBuy() {}
void HolderItem::SellWeap() {}
void HolderItem::Destroy() {}
void HolderItem::SearchWeap(const platform::Picture&) {}
