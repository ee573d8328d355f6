#include "Dropdowns.h"

#include "engine/Scene.h"
#include "engine/Widgets.h"

void Dropdowns::closeOpenList() {
    // A drop-down opens its list and shield right under the Canvas: only there are they looked for
    // (not through the thousands of cards of the lists).
    QQuickItem* canvas = platform::Scene::current().canvas();
    for (QQuickItem* c : platform::ui::children(canvas)) {
        const QString name = platform::ui::name(c);
        if (name == QLatin1String("Dropdown List") || name == QLatin1String("Blocker"))
            platform::ui::destroy(c);
    }
}
