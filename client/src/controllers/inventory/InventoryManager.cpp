/*
 * Supplies the base pager with the inventory list's cards, 15 a page, and publishes itself through
 * a static pointer.
 */
#include "InventoryManager.h"

#include "controllers/inventory/SaveWeapon.h"

InventoryManager* InventoryManager::inventoryManager = nullptr;

InventoryManager::InventoryManager() : Pager(15) {
    inventoryManager = this;
}

InventoryManager::~InventoryManager() {
    // A later instance may have taken the pointer over, so it is cleared only by its current
    // holder.
    if (inventoryManager == this)
        inventoryManager = nullptr;
}

void InventoryManager::Awake() {
    findButtons(QStringLiteral("inventorypan/leftb"), QStringLiteral("inventorypan/rightb"));
}

void InventoryManager::Start() {
    toFirstPage();
}

QList<QQuickItem*> InventoryManager::items() const {
    QList<QQuickItem*> out;
    if (SaveWeapon::saveWeapon) {
        // Null entries are passed on too, so positions match the list's.
        for (const auto& card : SaveWeapon::saveWeapon->itemHolderList)
            out.append(card.data());
    }
    return out;
}
