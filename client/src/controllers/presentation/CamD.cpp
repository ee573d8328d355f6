#include "CamD.h"

#include "engine/Input.h"
#include "engine/Scene.h"
#include "controllers/presentation/OrbitPose.h"

#include <QVariant>
#include <QVector3D>
#include <algorithm>

CamD* CamD::camD = nullptr;

CamD::CamD() {
    camD = this;
}

CamD::~CamD() {
    if (camD == this)
        camD = nullptr;
}

void CamD::Awake() {
    camD = this;
    // The angles start from the viewer camera's own (in this assignment: x from the x axis, y from y).
    if (QObject* camera = platform::Scene::current().findObject(QStringLiteral("mycam"))) {
        const QVector3D angles = camera->property("eulerRotation").value<QVector3D>();
        x = angles.x();
        y = angles.y();
    }
}

float CamD::ClampAngle(float angle, float min, float max) {
    if (angle < -360)
        angle += 360;
    if (angle > 360)
        angle -= 360;
    return std::clamp(angle, min, max);
}

QObject* CamD::cameraFor(const QObject* target) {
    for (const QObject* o = target; o; o = o->parent()) {
        QObject* camera = o->property("camera").value<QObject*>();
        if (OrbitPose::isNode(camera))
            return camera;
    }
    return nullptr;
}

void CamD::LateUpdate() {
    QObject* target = Target.data();
    if (!OrbitPose::isNode(target))
        return;
    const platform::Input& input = platform::Input::instance();
    if (input.touchCount() == 1) {
        // The factor is a constant, not the frame time: the turn follows the finger's pixels.
        const QPointF d = input.touchDelta();
        x += float(d.x()) * xSpeed * 0.02f;
        y -= float(-d.y()) * ySpeed * 0.02f;  // the screen's y grows downward
        y = ClampAngle(y, yMinLimit, yMaxLimit);
    }
    const QQuaternion rotation = OrbitPose::rotation(y, x);
    QObject* camera = cameraFor(target);
    if (const std::optional<OrbitPose::Framing> framing = OrbitPose::frame(camera, target, fill)) {
        viewDistance_ = framing->distance;
        OrbitPose::place(camera, rotation, QVector3D(0, 0, -framing->distance), framing->centre);
        return;
    }
    viewDistance_ = distance;
    OrbitPose::place(camera, rotation, QVector3D(0, 0, -distance), target);
}
