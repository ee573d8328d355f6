/*
 * Extrudes a flat silhouette into a triangle mesh and writes that mesh as bytes. build() cuts each
 * part's outline into triangles with triangulate(), lays them out as a front and a back face, adds
 * a wall quad per outline edge, and measures the bounds once the vertices are complete. Faces and
 * walls keep separate vertices, because a shared vertex could carry just one normal and the edges
 * would look rounded. encode() then writes the finished mesh in a fixed order.
 */
#include "MeshBuilder.h"

#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {

// Twice the signed area of triangle abc. Its sign tells which way the path turns at b: (0,0),
// (1,0), (1,1) gives 1, and the reverse order gives -1.
double cross(const QPointF& a, const QPointF& b, const QPointF& c) {
    return (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
}

// Shoelace sum; the modulo joins the last point to the first. The rectangle (0,0), (4,0), (4,2),
// (0,2) gives 16 / 2 = 8, and -8 when listed backwards.
double signedArea(const QPolygonF& p) {
    double a = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF& u = p[i];
        const QPointF& v = p[(i + 1) % p.size()];
        a += u.x() * v.y() - v.x() * u.y();
    }
    return a / 2;
}

// Inside or on the border: a vertex lying on the edge of a candidate ear makes it no ear.
bool inside(const QPointF& p, const QPointF& a, const QPointF& b, const QPointF& c) {
    // Holds only for a triangle of positive area, which the corner test in triangulate() has
    // established by then. The small negative tolerance counts border points as inside.
    const double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    return d1 >= -1e-9 && d2 >= -1e-9 && d3 >= -1e-9;
}

}  // namespace

// Cuts off one convex corner at a time when no other vertex lies in it. The rectangle 0, 1, 2, 3
// with positive area first loses corner 0 as {3, 0, 1}, and the remaining {1, 2, 3} is added after
// the loop. The triples index the polygon as given, even when it is walked backwards.
QList<std::array<int, 3>> MeshBuilder::triangulate(const QPolygonF& polygon) {
    QList<std::array<int, 3>> out;
    const int n = static_cast<int>(polygon.size());
    if (n < 3)
        return out;
    QList<int> idx(n);
    // Work counter-clockwise in the polygon's own (y-down) coordinates: positive signed area.
    const bool ccw = signedArea(polygon) > 0;
    for (int i = 0; i < n; ++i)
        idx[i] = ccw ? i : n - 1 - i;
    // Each round removes a corner or leaves the loop, so the n * n limit is just a backstop.
    int guard = 0;
    while (idx.size() > 3 && guard++ < n * n) {
        bool clipped = false;
        const int m = static_cast<int>(idx.size());
        for (int i = 0; i < m; ++i) {
            const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
            const QPointF &a = polygon[ia], &b = polygon[ib], &c = polygon[ic];
            if (cross(a, b, c) <= 1e-12)
                continue;  // reflex or flat corner
            bool empty = true;
            for (int k = 0; k < m && empty; ++k) {
                const int ik = idx[k];
                if (ik == ia || ik == ib || ik == ic)
                    continue;
                const QPointF& q = polygon[ik];
                // An outline may hold the same point twice under different indices. Such a copy
                // touches the ear without lying in it, and inside() would reject the ear for it.
                if (q == a || q == b || q == c)
                    continue;
                if (inside(q, a, b, c))
                    empty = false;
            }
            if (!empty)
                continue;
            out.append({ia, ib, ic});
            // Removes the ear's tip. The break is needed because m and the neighbours are out of
            // date once idx has shrunk.
            idx.removeAt(i);
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only flat corners are left (numerically): drop one and go on.
            bool dropped = false;
            for (int i = 0; i < m && !dropped; ++i) {
                const int ia = idx[(i + m - 1) % m], ib = idx[i], ic = idx[(i + 1) % m];
                if (std::abs(cross(polygon[ia], polygon[ib], polygon[ic])) <= 1e-9) {
                    idx.removeAt(i);
                    dropped = true;
                }
            }
            // Neither an ear nor a flat corner was found: stop with the triangles collected so
            // far.
            if (!dropped)
                break;
        }
    }
    // A flat remainder has no area and adds no triangle.
    if (idx.size() == 3 && cross(polygon[idx[0]], polygon[idx[1]], polygon[idx[2]]) > 0)
        out.append({idx[0], idx[1], idx[2]});
    return out;
}

// Parts share one scale and centre, so they keep their places relative to each other. The bounds
// need a width above zero, since it divides kLength.
MeshBuilder::Mesh MeshBuilder::build(const Silhouette& shape) {
    Mesh mesh;
    const QRectF b = shape.bounds();
    const double s = kLength / b.width();
    const QPointF c = b.center();
    // With bounds 480 wide centred on (256, 128), s is 0.00125 and the picture point (496, 28)
    // lands at x = 0.3, z = 0.125.
    auto toModel = [&](const QPointF& p) {
        return QPointF((p.x() - c.x()) * s, -(p.y() - c.y()) * s);
    };  // (x, z)
    // Takes picture coordinates, not model ones, so the texture stays in place however the model
    // is scaled.
    auto uv = [](const QPointF& p) {
        return std::pair<float, float>(static_cast<float>(p.x() / Silhouette::kWidth),
                                       static_cast<float>(p.y() / Silhouette::kHeight));
    };
    auto addVertex = [&](double x, double y, double z, double nx, double ny, double nz,
                         std::pair<float, float> t) {
        mesh.vertices.append({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z),
                              static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz), t.first,
                              t.second});
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    };
    // Emits a triangle wound counter-clockwise around the given outward normal.
    auto triangle = [&](std::uint32_t i0, std::uint32_t i1, std::uint32_t i2, double nx, double ny,
                        double nz) {
        // Compares the triangle's own normal with the wanted one and swaps two corners if they
        // disagree. Callers may therefore pass the corners in either order, which the two opposite
        // faces rely on.
        const Vertex &a = mesh.vertices[i0], &v1 = mesh.vertices[i1], &v2 = mesh.vertices[i2];
        const double ux = v1.px - a.px, uy = v1.py - a.py, uz = v1.pz - a.pz;
        const double wx = v2.px - a.px, wy = v2.py - a.py, wz = v2.pz - a.pz;
        const double cx = uy * wz - uz * wy, cy = uz * wx - ux * wz, cz = ux * wy - uy * wx;
        if (cx * nx + cy * ny + cz * nz >= 0) {
            mesh.indices << i0 << i1 << i2;
        } else {
            mesh.indices << i0 << i2 << i1;
        }
    };

    for (const Silhouette::Part& part : shape.parts) {
        const QPolygonF& poly = part.outline;
        const double half = part.thickness * s / 2;
        const QList<std::array<int, 3>> tris = triangulate(poly);
        // the two flat faces: -y faces the viewer once the game turns the model upright
        for (const double side : {-1.0, 1.0}) {
            // Offset that turns the polygon indices from triangulate() into mesh indices. Each
            // face gets its own copy of the outline: a four-point part makes 8 face and 16 wall
            // vertices.
            const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
            for (const QPointF& p : poly) {
                const QPointF m = toModel(p);
                addVertex(m.x(), side * half, m.y(), 0, side, 0, uv(p));
            }
            for (const auto& t : tris)
                triangle(first + t[0], first + t[1], first + t[2], 0, side, 0);
        }
        // side walls, one flat quad per outline edge, normal pointing away from the part
        const double orient = signedArea(poly) > 0 ? 1.0 : -1.0;  // in picture coordinates (y down)
        for (qsizetype i = 0; i < poly.size(); ++i) {
            const QPointF p0 = poly[i], p1 = poly[(i + 1) % poly.size()];
            const QPointF m0 = toModel(p0), m1 = toModel(p1);
            const double ex = m1.x() - m0.x(), ez = m1.y() - m0.y();
            const double len = std::hypot(ex, ez);
            // A repeated outline point makes an edge of no length, and the normal below would
            // divide by zero.
            if (len < 1e-9)
                continue;
            // In model space z points up (the picture's y flipped), which turns the picture's winding over:
            // a polygon of positive area in the picture runs clockwise in x-z, its outside on the left.
            double nx = -ez / len, nz = ex / len;
            // For the rectangle above, the top edge runs toward +x and gets the normal (0, 1) in
            // x-z, upward and out. An outline listed backwards needs the opposite sign.
            if (orient < 0)
                nx = -nx, nz = -nz;
            const std::uint32_t a = addVertex(m0.x(), -half, m0.y(), nx, 0, nz, uv(p0));
            const std::uint32_t bb = addVertex(m1.x(), -half, m1.y(), nx, 0, nz, uv(p1));
            const std::uint32_t cc = addVertex(m1.x(), half, m1.y(), nx, 0, nz, uv(p1));
            const std::uint32_t d = addVertex(m0.x(), half, m0.y(), nx, 0, nz, uv(p0));
            triangle(a, bb, cc, nx, 0, nz);
            triangle(a, cc, d, nx, 0, nz);
        }
    }
    // Starts inside out so the first vertex replaces both ends; a mesh without vertices keeps
    // these values.
    std::array<float, 6> bounds = {1e9f, 1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
    for (const Vertex& v : mesh.vertices) {
        const float p[3] = {v.px, v.py, v.pz};
        for (int k = 0; k < 3; ++k) {
            bounds[k] = std::min(bounds[k], p[k]);
            bounds[k + 3] = std::max(bounds[k + 3], p[k]);
        }
    }
    mesh.bounds = bounds;
    return mesh;
}

// The size is 36 header bytes plus 32 per vertex and 4 per index: a box of 24 vertices and 36
// indices takes 948 bytes.
QByteArray MeshBuilder::encode(const Mesh& mesh) {
    QByteArray out;
    auto u32 = [&](std::uint32_t v) {
        const std::uint32_t le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 4);
    };
    auto f32 = [&](float f) {
        // Copies the bit pattern, not the value, so floats pass through the same byte order step
        // as integers.
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        u32(bits);
    };
    out.append("CSM1", 4);
    u32(static_cast<std::uint32_t>(mesh.vertices.size()));
    u32(static_cast<std::uint32_t>(mesh.indices.size()));
    for (float f : mesh.bounds)
        f32(f);
    for (const Vertex& v : mesh.vertices) {
        for (float f : {v.px, v.py, v.pz, v.nx, v.ny, v.nz, v.u, v.v})
            f32(f);
    }
    for (std::uint32_t i : mesh.indices)
        u32(i);
    return out;
}
