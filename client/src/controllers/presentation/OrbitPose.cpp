#include "OrbitPose.h"

#include <QQuick3DGeometry>
#include <QQuick3DObject>
#include <QVariant>
#include <algorithm>
#include <cmath>

QQuaternion OrbitPose::rotation(float pitch, float yaw) {
    return QQuaternion::fromEulerAngles(-pitch, -yaw, 0);
}

bool OrbitPose::isNode(const QObject* o) {
    return o && qobject_cast<const QQuick3DObject*>(o) &&
           o->metaObject()->indexOfProperty("scenePosition") >= 0;
}

QVector3D OrbitPose::position(const QObject* camera, const QQuaternion& rotation, const QVector3D& offset,
                              const QObject* target) {
    return position(camera, rotation, offset, target->property("scenePosition").value<QVector3D>());
}

QVector3D OrbitPose::position(const QObject* camera, const QQuaternion& rotation, const QVector3D& offset,
                              const QVector3D& scenePoint) {
    const QVector3D mirrored(offset.x(), offset.y(), -offset.z());
    const QVector3D scenePosition = rotation.rotatedVector(mirrored) + scenePoint;
    const auto* node = qobject_cast<const QQuick3DObject*>(camera);
    QQuick3DObject* parent = node ? node->parentItem() : nullptr;
    QVector3D local = scenePosition;
    if (isNode(parent)) {
        QMetaObject::invokeMethod(parent, "mapPositionFromScene", Q_RETURN_ARG(QVector3D, local),
                                  Q_ARG(QVector3D, scenePosition));
    }
    return local;
}

void OrbitPose::place(QObject* camera, const QQuaternion& rotation, const QVector3D& offset,
                      const QObject* target) {
    if (!isNode(camera) || !isNode(target))
        return;
    camera->setProperty("position", position(camera, rotation, offset, target));
    camera->setProperty("rotation", rotation);
}

void OrbitPose::place(QObject* camera, const QQuaternion& rotation, const QVector3D& offset,
                      const QVector3D& scenePoint) {
    if (!isNode(camera))
        return;
    camera->setProperty("position", position(camera, rotation, offset, scenePoint));
    camera->setProperty("rotation", rotation);
}

float OrbitPose::yaw(const QObject* camera) {
    return camera ? -camera->property("eulerRotation").value<QVector3D>().y() : 0.0f;
}

std::optional<OrbitPose::Framing> OrbitPose::frame(const QObject* camera, const QObject* target, float fill) {
    if (!isNode(camera) || !isNode(target) || fill <= 0)
        return std::nullopt;
    const auto* geometry =
        qobject_cast<const QQuick3DGeometry*>(target->property("geometry").value<QObject*>());
    if (!geometry)
        return std::nullopt;
    const QVector3D lo = geometry->boundsMin(), hi = geometry->boundsMax();
    if (!(lo.x() < hi.x() || lo.y() < hi.y() || lo.z() < hi.z()))
        return std::nullopt;
    // The picture the camera fills: the viewer that shows its scene.
    float aspect = 0;
    for (const QObject* o = target; o && aspect <= 0; o = o->parent()) {
        if (const QObject* viewer = o->property("viewer").value<QObject*>()) {
            const float w = viewer->property("width").toFloat(), h = viewer->property("height").toFloat();
            if (w > 0 && h > 0)
                aspect = w / h;
        }
    }
    if (aspect <= 0)
        return std::nullopt;
    constexpr float kDegrees = 3.14159265f / 180.0f;
    const float fov = camera->property("fieldOfView").toFloat() * kDegrees;
    if (fov <= 0)
        return std::nullopt;
    // The field of view is the horizontal one when the camera says so, else the vertical one.
    const bool horizontal = camera->property("fieldOfViewOrientation").toInt() == 1;
    float tanX = std::tan(fov / 2), tanY = tanX;
    if (horizontal)
        tanY = tanX / aspect;
    else
        tanX = tanY * aspect;

    // The bounds' corners in the scene; the model may be turned and scaled.
    QVector3D corners[8];
    QVector3D sum;
    for (int i = 0; i < 8; ++i) {
        const QVector3D local(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
        QVector3D scene = local;
        QMetaObject::invokeMethod(const_cast<QObject*>(target), "mapPositionToScene",
                                  Q_RETURN_ARG(QVector3D, scene), Q_ARG(QVector3D, local));
        corners[i] = scene;
        sum += scene;
    }
    Framing framing;
    framing.centre = sum / 8;
    // Seen from the front the camera stands on +z of the centre (Quick 3D's cameras look along -z):
    // a corner at depth dz toward the camera, dx across and dy up shows whole at a distance d when
    // |dx| <= (d - dz) tan(x half-angle) and |dy| <= (d - dz) tan(y half-angle). A smaller fill leaves
    // the picture's margin free.
    for (const QVector3D& c : corners) {
        const QVector3D d = c - framing.centre;
        const float need = std::max(std::abs(d.x()) / (tanX * fill), std::abs(d.y()) / (tanY * fill));
        framing.distance = std::max(framing.distance, d.z() + need);
    }
    if (framing.distance <= 0)
        return std::nullopt;
    return framing;
}
