#pragma once

#include <QQuaternion>
#include <QVector3D>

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
    // Places `camera` there, facing along the rotation.
    static void place(QObject* camera, const QQuaternion& rotation, const QVector3D& offset,
                      const QObject* target);
    // The camera's local angle about y, in the game's sense.
    static float yaw(const QObject* camera);
    // Whether the object is a Quick 3D node (it has a place in a 3D scene).
    static bool isNode(const QObject* o);
};
