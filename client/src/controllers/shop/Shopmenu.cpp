/*
 * Swaps the shop's card list and the inventory panel on one screen by hiding one and showing the
 * other. Awake must run first, since both switches work on the items it finds by scene path.
 */
#include "Shopmenu.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/Dropdowns.h"
#include "controllers/shop/ItemViews.h"

namespace ui = platform::ui;

Shopmenu* Shopmenu::shopmenu = nullptr;

Shopmenu::Shopmenu() {
    shopmenu = this;
}

Shopmenu::~Shopmenu() {
    // A newer instance may have taken the pointer already; it must survive the older one's
    // destruction.
    if (shopmenu == this)
        shopmenu = nullptr;
}

void Shopmenu::Awake() {
    auto& scene = platform::Scene::current();
    shop = scene.find(QStringLiteral("Shop"));
    content1 = scene.find(QStringLiteral("Shop/content1"));
    pm = scene.find(QStringLiteral("Shop/pm"));
    cont1 = scene.find(QStringLiteral("Shop/cont1"));
    casespan = scene.find(QStringLiteral("casepan"));
    inventorypan = scene.find(QStringLiteral("inventorypan"));
}

void Shopmenu::content1show() {
    ui::hide(casespan);
    ui::show(shop);
    itemviews::setSubTabMarkers(itemviews::SubTab::Shop);
    // The card list is what the scroll view scrolls.
    if (pm && cont1) {
        if (auto* content = pm->property("contentItem").value<QQuickItem*>())
            ui::moveTo(cont1, content);
    }
    Dropdowns::closeOpenList();
    ui::hide(inventorypan);
    ui::show(content1);
}

// Leaves shop and casespan as content1show set them.
void Shopmenu::inventoryshow() {
    ui::hide(content1);
    ui::show(inventorypan);
}
