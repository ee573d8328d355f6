#pragma once

#include "controllers/presentation/Pager.h"

// The inventory's pager: the inventory cards, 15 a page. The inventory list returns it to page 1 when
// it opens.
class InventoryManager : public Pager {
    Q_OBJECT
public:
    InventoryManager();
    ~InventoryManager() override;
    static InventoryManager* inventoryManager;

    void Awake() override;
    void Start() override;

protected:
    QList<QQuickItem*> items() const override;
};
