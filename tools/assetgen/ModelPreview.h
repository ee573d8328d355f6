#pragma once

#include "MeshBuilder.h"

#include <QImage>

// A small software renderer for checking the 3D models without a GPU: the mesh turned upright as the game
// shows it (-90 degrees about x), orbited by yaw and pitch, textured with the item picture and lit from
// above. Only counter-clockwise (front) triangles are drawn, so a wrong winding shows as a hole.
class ModelPreview {
public:
    static QImage render(const MeshBuilder::Mesh& mesh, const QImage& texture, QSize size, double yawDegrees,
                         double pitchDegrees);
};
