#pragma once

#include "Silhouette.h"

#include <QByteArray>
#include <QList>
#include <QPolygonF>
#include <QString>
#include <array>
#include <cstdint>

// Builds the 3D model of a silhouette: every part extruded by its thickness, both flat faces wearing the
// item picture at the picture's own coordinates (u = x / 512, v = y / 256), the side walls taking the
// coordinates of their outline points. The model is laid out like an imported z-up asset: profile in the
// x-z plane, muzzle or tip toward +x, top toward +z, thickness along y, centred on the origin and about
// 0.6 units long.
//
// File (little-endian): "CSM1", uint32 vertexCount, uint32 indexCount, float[6] bounds (min xyz, max xyz),
// vertexCount x {px, py, pz, nx, ny, nz, u, v}, indexCount x uint32; triangles counter-clockwise seen from
// the front.
class MeshBuilder {
public:
    static constexpr double kLength = 0.6;

    struct Vertex {
        float px, py, pz, nx, ny, nz, u, v;
    };
    struct Mesh {
        QList<Vertex> vertices;
        QList<std::uint32_t> indices;
        std::array<float, 6> bounds{};
    };

    static Mesh build(const Silhouette& shape);
    static QByteArray encode(const Mesh& mesh);

    // Triangles of a simple polygon (ear clipping), as index triples into the polygon; empty when the
    // polygon is degenerate.
    static QList<std::array<int, 3>> triangulate(const QPolygonF& polygon);
};
