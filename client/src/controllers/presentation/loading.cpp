#include "loading.h"

#include <QQuickItem>
#include <cmath>

loading::loading(QObject* parent) : platform::Behaviour(parent) {}

void loading::componentComplete() {
    setScreenObject(qobject_cast<QQuickItem*>(parent()));
}

void loading::Update() {
    QQuickItem* spinner = screenObject();
    if (!spinner)
        return;
    // 20 degrees a frame, clockwise on screen (item rotation grows clockwise).
    spinner->setRotation(std::fmod(spinner->rotation() + 20.0, 360.0));
}
