#include "Scroll.h"

#include "controllers/cases/CaseScript.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

namespace ui = platform::ui;

Scroll* Scroll::scroll = nullptr;

Scroll::Scroll() { scroll = this; }

Scroll::~Scroll() {
    if (scroll == this) scroll = nullptr;
}

void Scroll::Awake() {
    scroll = this;
    setScreenObject(platform::Scene::current().find(QStringLiteral("sp")));
    cs = CaseScript::cs;
    if (cs) cs->sc = this;
}

void Scroll::Update() {
    advance(platform::Engine::instance().deltaTime());
}

void Scroll::advance(double dt) {
    if (!scrollgo || !cs) return;
    QQuickItem* strip = screenObject();
    if (!strip) return;
    // One translation of the whole strip; the slots never move one by one.
    strip->setX(strip->x() + cs->scrollSpeed * 100.0 * dt);
}

void Scroll::Destroychild() {
    // The slots go back to the case controller's pool for the next opening, off the strip at once.
    if (cs) {
        cs->slotPool.giveBack(screenObject());
        return;
    }
    for (QQuickItem* c : ui::children(screenObject())) ui::destroy(c);
}
