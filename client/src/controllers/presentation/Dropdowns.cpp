#include "Dropdowns.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"

void Dropdowns::closeOpenList() {
    QQuickItem* root = platform::Scene::current().root();
    platform::ui::destroyAllNamed(root, QStringLiteral("Dropdown List"));
    platform::ui::destroyAllNamed(root, QStringLiteral("Blocker"));
}
