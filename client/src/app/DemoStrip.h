#pragma once

#include "platform/Engine.h"
#include "platform/Template.h"

#include <QPointer>
#include <QQuickItem>

// The start screen's moving strip of sample tiles under a marker: tiles are
// copies of a template, the strip moves every frame and a ray cast from the
// marker names the tile under it.
class DemoStrip : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int tiles MEMBER tiles)
    Q_PROPERTY(float speed MEMBER speed)
    Q_PROPERTY(QString under MEMBER under)
public:
    DemoStrip();

    void Awake() override;
    void Start() override;
    void Update() override;

    Q_INVOKABLE void refill();

    int tiles = 40;
    float speed = -300;  // canvas units per second
    QString under;

private:
    QPointer<QQuickItem> strip_, marker_, frames_;
    platform::Template tile_{QStringLiteral("templates/DemoTile.qml")};
};
