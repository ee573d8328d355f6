#pragma once

#include "engine/Engine.h"

#include <QPointer>
#include <QQuickItem>

// The shop sub-tab under the inventory tab: shows the knife shop in place of
// the inventory list and the case screen.
class Shopmenu : public platform::Behaviour {
    Q_OBJECT
public:
    Shopmenu();
    ~Shopmenu() override;
    static Shopmenu* shopmenu;

    void Awake() override;

    // The shop sub-tab.
    Q_INVOKABLE void content1show();
    // The inventory tab and sub-tab: back from the shop's card list to the inventory list.
    Q_INVOKABLE void inventoryshow();

    QPointer<QQuickItem> shop, content1, pm, casespan, inventorypan, cont1;
};
