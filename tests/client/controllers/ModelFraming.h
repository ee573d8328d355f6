#pragma once

#include <QObject>
#include <QQuaternion>
#include <QQuick3DGeometry>
#include <QVector3D>
#include <algorithm>
#include <cmath>
#include <optional>

// Where a viewer camera puts a model in its picture: the model's bounds, corner by corner, projected
// through the camera (its place and facing in the scene, its horizontal field of view and the viewer's
// aspect), in the picture's own units: -1 to 1 across and up.
struct ModelInPicture {
    float left = 1, right = -1, bottom = 1, top = -1;
    bool whole() const { return left >= -1 && right <= 1 && bottom >= -1 && top <= 1; }
    // The larger of the shares of the picture's width and height the model spans.
    float filled() const { return std::max((right - left) / 2, (top - bottom) / 2); }
    // How far the middle of the model lies from the picture's middle, in the same units.
    float offCentre() const { return std::max(std::abs(left + right) / 2, std::abs(top + bottom) / 2); }
};

inline std::optional<ModelInPicture> modelInPicture(QObject* camera, QObject* model, float viewerAspect) {
    if (!camera || !model || viewerAspect <= 0)
        return std::nullopt;
    const auto* geometry =
        qobject_cast<const QQuick3DGeometry*>(model->property("geometry").value<QObject*>());
    if (!geometry)
        return std::nullopt;
    const QVector3D lo = geometry->boundsMin(), hi = geometry->boundsMax();
    const QVector3D eye = camera->property("scenePosition").value<QVector3D>();
    const QQuaternion facing = camera->property("sceneRotation").value<QQuaternion>().conjugated();
    const float tanX = std::tan(camera->property("fieldOfView").toFloat() * 3.14159265f / 360.0f);
    const float tanY = tanX / viewerAspect;
    ModelInPicture p;
    for (int i = 0; i < 8; ++i) {
        const QVector3D local(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
        QVector3D scene = local;
        QMetaObject::invokeMethod(model, "mapPositionToScene", Q_RETURN_ARG(QVector3D, scene),
                                  Q_ARG(QVector3D, local));
        const QVector3D v = facing.rotatedVector(scene - eye);  // the camera looks along its -z
        const float depth = -v.z();
        if (depth <= 0)
            return std::nullopt;
        const float x = v.x() / (depth * tanX), y = v.y() / (depth * tanY);
        p.left = std::min(p.left, x), p.right = std::max(p.right, x);
        p.bottom = std::min(p.bottom, y), p.top = std::max(p.top, y);
    }
    return p;
}
