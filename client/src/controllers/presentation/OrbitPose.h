#pragma once

#include <QQuaternion>
#include <QVector3D>
#include <optional>

class QObject;

// The orbit cameras keep their angles as the game states them: a positive pitch looks down on the
// model, a positive yaw turns to the right, screen y grows upward and the camera looks along its own +z.
// Quick 3D is right-handed and its cameras look along -z, so a pose is mirrored in z when it is set.
// Cameras and targets are Quick 3D nodes, reached through their properties.
class OrbitPose {
public:
    // The camera's rotation for a pitch about x, then a yaw about y (degrees, the game's sense).
    static QQuaternion rotation(float pitch, float yaw);
    // Where the camera goes, in its parent's coordinates: `offset` (in the game's sense, rotated by
    // `rotation`) from the scene position of `target`.
    static QVector3D position(const QObject* camera, const QQuaternion& rotation, const QVector3D& offset,
                              const QObject* target);
    // The same from a point of the scene.
    static QVector3D position(const QObject* camera, const QQuaternion& rotation, const QVector3D& offset,
                              const QVector3D& scenePoint);
    // Places `camera` there, facing along the rotation.
    static void place(QObject* camera, const QQuaternion& rotation, const QVector3D& offset,
                      const QObject* target);
    static void place(QObject* camera, const QQuaternion& rotation, const QVector3D& offset,
                      const QVector3D& scenePoint);
    // The camera's local angle about y, in the game's sense.
    static float yaw(const QObject* camera);
    // Whether the object is a Quick 3D node (it has a place in a 3D scene).
    static bool isNode(const QObject* o);

    // How a camera frames a model seen from the front: the scene point it orbits (the middle of the
    // model's bounds) and the distance at which the whole model fills the viewer's picture, `fill` of
    // its width or height, whichever the model's shape reaches first.
    struct Framing {
        QVector3D centre;
        float distance = 0;
    };
    // None for a target without a shape (a bare node) or a camera without a viewer to fill.
    static std::optional<Framing> frame(const QObject* camera, const QObject* target, float fill);
};
