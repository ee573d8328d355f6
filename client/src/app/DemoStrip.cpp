/*
 * Scrolls a strip of tagged, numbered tiles and shows the name of the object that a ray from the
 * middle of the screen hits. Awake() finds the scene items and must come before Start(), which
 * fills the strip; Update() then moves it frame by frame. Without a strip, filling and moving do
 * nothing.
 */
#include "DemoStrip.h"

#include "platform/Physics2D.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace ui = platform::ui;

DemoStrip::DemoStrip() = default;

void DemoStrip::Awake() {
    auto& scene = platform::Scene::current();
    strip_ = scene.find(QStringLiteral("demoStrip"));
    marker_ = scene.find(QStringLiteral("demoMarker"));
    frames_ = scene.find(QStringLiteral("demoFrames"));
    setScreenObject(scene.find(QStringLiteral("demoPanel")));
}

void DemoStrip::Start() { refill(); }

void DemoStrip::refill() {
    if (!strip_) return;
    for (QQuickItem* c : ui::children(strip_)) ui::destroy(c);
    const platform::PictureList pictures = platform::Resources::pictures(QStringLiteral("Sprites/"));
    static const char* kTags[] = {"simple", "aqua", "blue", "purple", "pink", "red"};
    for (int i = 0; i < tiles; ++i) {
        QQuickItem* t = tile_.instantiateItem(strip_);
        if (!t) return;
        // The six tags repeat: tile 8 gets kTags[2], blue.
        ui::setTag(t, QString::fromLatin1(kTags[i % 6]));
        // The number tells the tiles apart when Update() shows the name of the one hit.
        ui::setName(t, ui::name(t) + QString::number(i));
        if (!pictures.isEmpty()) ui::setPicture(ui::find(t, QStringLiteral("picture")), pictures[i % pictures.size()]);
        ui::setText(ui::find(t, QStringLiteral("label")), QString::number(i));
    }
    strip_->setX(0);
}

void DemoStrip::Update() {
    if (!strip_) return;
    const double dt = platform::Engine::instance().deltaTime();
    // Scaled by the frame time, so the strip covers the same distance per second at any frame
    // rate.
    strip_->setX(strip_->x() + speed * dt);
    // Wrap around once the strip has run past half its length.
    if (strip_->x() < -strip_->width() / 2) strip_->setX(0);
    const platform::RayHit hit = platform::Physics2D::raycast(
        {platform::Scene::kDesignWidth / 2.0, platform::Scene::kDesignHeight / 2.0}, {0, -1});
    under = hit ? ui::name(hit.object) : QString();
    ui::setText(marker_, under.isEmpty() ? QStringLiteral("-") : under);
    ui::setText(frames_, QStringLiteral("frame %1  t=%2 s")
                             .arg(platform::Engine::instance().frameCount())
                             .arg(platform::Engine::instance().time(), 0, 'f', 1));
}
