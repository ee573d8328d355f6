/*
 * Pages the shop's cards by handing Knifeshop's list to the base pager, which Start puts on its
 * first page.
 */
#include "ShopManager.h"

#include "controllers/shop/Knifeshop.h"

ShopManager* ShopManager::shopManager = nullptr;

ShopManager::ShopManager() : Pager(15) {
    shopManager = this;
}

ShopManager::~ShopManager() {
    if (shopManager == this)
        shopManager = nullptr;
}

void ShopManager::Awake() {
    findButtons(QStringLiteral("Shop/leftb"), QStringLiteral("Shop/rightb"));
}

void ShopManager::Start() {
    toFirstPage();
    ChangePage();
}

// Built afresh on every call, so newly listed cards are included; empty without a shop.
QList<QQuickItem*> ShopManager::items() const {
    QList<QQuickItem*> out;
    if (Knifeshop::knifeshop) {
        for (const auto& card : Knifeshop::knifeshop->itemHolderList)
            out.append(card.data());
    }
    return out;
}
