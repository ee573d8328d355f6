#pragma once

#include "engine/Engine.h"

#include <QPointer>

// The orbit camera of the model viewers: one finger turns the camera around the model it targets. The
// viewers set Target when they show a model and put x and y back to 0 when they close.
class CamD : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QObject* Target READ target WRITE setTarget)
    Q_PROPERTY(float distance MEMBER distance)
    Q_PROPERTY(float xSpeed MEMBER xSpeed)
    Q_PROPERTY(float ySpeed MEMBER ySpeed)
    Q_PROPERTY(float yMinLimit MEMBER yMinLimit)
    Q_PROPERTY(float yMaxLimit MEMBER yMaxLimit)
    Q_PROPERTY(float x MEMBER x)
    Q_PROPERTY(float y MEMBER y)
public:
    CamD();
    ~CamD() override;
    static CamD* camD;

    void Awake() override;
    void LateUpdate() override;

    // The angle brought into range (one turn either way) and clamped to [min, max].
    Q_INVOKABLE static float ClampAngle(float angle, float min, float max);

    // The camera that shows Target: the one of the viewer whose holder carries it.
    static QObject* cameraFor(const QObject* target);

    QObject* target() const { return Target; }
    void setTarget(QObject* t) { Target = t; }

    QPointer<QObject> Target;
    float distance = 5;
    float xSpeed = 80;
    float ySpeed = 40;
    float yMinLimit = -20;
    float yMaxLimit = 30;
    float x = 0;
    float y = 0;
};
