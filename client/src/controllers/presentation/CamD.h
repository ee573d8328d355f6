#pragma once

#include "engine/Engine.h"

#include <QPointer>

// The orbit camera of the model viewers: one finger turns the camera around the model it targets. The
// viewers set Target when they show a model and put x and y back to 0 when they close. A model is
// framed whole whatever its shape and size: the camera orbits the middle of its bounds at the distance
// at which, seen from the front, it fills the viewer's picture (`fill` of its width or height); a
// target without a shape is orbited at `distance`.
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
    Q_PROPERTY(float fill MEMBER fill)
    Q_PROPERTY(float viewDistance READ viewDistance)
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
    // How far the camera stood from what it orbits at the last step.
    float viewDistance() const { return viewDistance_; }
    void setTarget(QObject* t) { Target = t; }

    QPointer<QObject> Target;
    float distance = 5;
    float xSpeed = 80;
    float ySpeed = 40;
    float yMinLimit = -20;
    float yMaxLimit = 30;
    float x = 0;
    float y = 0;
    // The share of the viewer's width or height a framed model takes; the rest is margin.
    float fill = 0.86f;

private:
    float viewDistance_ = 5;
};
