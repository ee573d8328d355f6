#include "OrbitPose.h"

#include <QQuick3DObject>
#include <QVariant>

QQuaternion OrbitPose::rotation(float pitch, float yaw) {
    return QQuaternion::fromEulerAngles(-pitch, -yaw, 0);
}

bool OrbitPose::isNode(const QObject* o) {
    return o && qobject_cast<const QQuick3DObject*>(o) &&
           o->metaObject()->indexOfProperty("scenePosition") >= 0;
}

QVector3D OrbitPose::position(const QObject* camera, const QQuaternion& rotation, const QVector3D& offset,
                              const QObject* target) {
    const QVector3D mirrored(offset.x(), offset.y(), -offset.z());
    const QVector3D scenePosition =
        rotation.rotatedVector(mirrored) + target->property("scenePosition").value<QVector3D>();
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

float OrbitPose::yaw(const QObject* camera) {
    return camera ? -camera->property("eulerRotation").value<QVector3D>().y() : 0.0f;
}
