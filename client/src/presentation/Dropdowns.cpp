/*
 * Closes an open dropdown by destroying its list and blocker items under the scene's root.
 */
#include "Dropdowns.h"

#include "platform/Scene.h"
#include "platform/Widgets.h"

void Dropdowns::closeOpenList() {
    QQuickItem* root = platform::Scene::current().root();
    platform::ui::destroyAllNamed(root, QStringLiteral("Dropdown List"));
    platform::ui::destroyAllNamed(root, QStringLiteral("Blocker"));
}
