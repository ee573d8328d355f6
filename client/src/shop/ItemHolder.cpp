#include "ItemHolder.h"

ItemHolder* ItemHolder::itemHolder = nullptr;

ItemHolder::ItemHolder(QObject* parent) : QObject(parent) {}

ItemHolder::~ItemHolder() {
    if (itemHolder == this) itemHolder = nullptr;
}

void ItemHolder::componentComplete() {}
ItemHolder* ItemHolder::of(QQuickItem* card) { return card ? card->findChild<ItemHolder*>(QString(), Qt::FindDirectChildrenOnly) : nullptr; }
void ItemHolder::ViewBuy() {}
void ItemHolder::CancelBuy() {}
void ItemHolder::Translate(int) {}
