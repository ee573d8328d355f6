#pragma once

#include "controllers/presentation/Pager.h"

// The knife shop's pager: the shop cards, 15 a page, on page 1 from the start.
class ShopManager : public Pager {
    Q_OBJECT
public:
    ShopManager();
    ~ShopManager() override;
    static ShopManager* shopManager;

    void Awake() override;
    void Start() override;

protected:
    QList<QQuickItem*> items() const override;
};
