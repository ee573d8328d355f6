/*
 * Orbits a camera around a target from mouse movement and wheel steps. Start normalises the limits
 * and sets the first distance; Update then turns input into angles and an offset, and OrbitPose
 * places the camera.
 */
#include "CameraRotateAround.h"

#include "engine/Input.h"
#include "controllers/presentation/OrbitPose.h"

#include <QVariant>
#include <algorithm>
#include <cmath>

CameraRotateAround::CameraRotateAround(QObject* parent) : platform::Behaviour(parent) {}

void CameraRotateAround::componentComplete() {
    if (!camera_ && OrbitPose::isNode(parent()))
        camera_ = parent();
}

QObject* CameraRotateAround::camera() const {
    return camera_.data();
}
QObject* CameraRotateAround::target() const {
    return target_.data();
}

void CameraRotateAround::setCamera(QObject* c) {
    camera_ = c;
}
void CameraRotateAround::setTarget(QObject* t) {
    target_ = t;
}

void CameraRotateAround::Start() {
    // Must not be negative, since Update clamps to [-limit, limit]; -120 becomes 90.
    limit = std::min(std::abs(limit), 90.0f);
    // Starts at half the largest distance: zoomMax 10 gives z = -5.
    offset.setZ(-0.5f * std::abs(zoomMax));
    if (OrbitPose::isNode(camera_) && OrbitPose::isNode(target_)) {
        camera_->setProperty("position", OrbitPose::position(camera_, QQuaternion(), offset, target_));
    }
}

void CameraRotateAround::Update() {
    if (!OrbitPose::isNode(camera_) || !OrbitPose::isNode(target_))
        return;
    const platform::Input& input = platform::Input::instance();
    if (input.wheelDelta() > 0)
        offset.setZ(offset.z() + zoom);
    if (input.wheelDelta() < 0)
        offset.setZ(offset.z() - zoom);
    // The defaults keep z within [-10, -3]; zoomMax must not be smaller than zoomMin in size, or
    // the clamp's bounds cross.
    offset.setZ(std::clamp(offset.z(), -std::abs(zoomMax), -std::abs(zoomMin)));
    const QPointF m = input.mouseDelta();
    // Yaw is read back from the camera each frame, while Y accumulates here.
    X = OrbitPose::yaw(camera_) + float(m.x()) * sensitivity;
    Y = std::clamp(Y + float(-m.y()) * sensitivity, -limit, limit);  // the screen's y grows downward
    const QQuaternion rotation = OrbitPose::rotation(-Y, X);
    OrbitPose::place(camera_, rotation, offset, target_);
}
