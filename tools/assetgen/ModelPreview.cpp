/*
 * Rasterises a mesh on the CPU into a shaded picture. Vertices are turned into view space and
 * fitted to the frame, then each triangle is culled by winding, filled pixel by pixel against a
 * depth buffer, textured and lit. The projection has no perspective, so depth and texture
 * coordinates interpolate linearly across the screen. Drawing happens at twice the size and is
 * shrunk at the end to smooth the edges.
 */
#include "ModelPreview.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {
struct V3 {
    double x, y, z;
};
// Turns the model upright, then yaws about the vertical axis and pitches about the screen's
// horizontal one; swapping the two would tilt the orbit. The face normal (0, -1, 0) becomes (0, 0,
// 1), so larger z is nearer to the viewer.
V3 rotate(const V3& p, double yaw, double pitch) {
    // the game's upright turn: (x, y, z) -> (x, z, -y)
    V3 a{p.x, p.z, -p.y};
    const double cy = std::cos(yaw), sy = std::sin(yaw);
    V3 b{a.x * cy + a.z * sy, a.y, -a.x * sy + a.z * cy};
    const double cp = std::cos(pitch), sp = std::sin(pitch);
    return {b.x, b.y * cp - b.z * sp, b.y * sp + b.z * cp};
}
}  // namespace

QImage ModelPreview::render(const MeshBuilder::Mesh& mesh, const QImage& textureIn, QSize size, double yawDeg,
                            double pitchDeg) {
    const int ss = 2;  // supersampling
    const int W = size.width() * ss, H = size.height() * ss;
    const QImage texture = textureIn.convertToFormat(QImage::Format_ARGB32);
    const double yaw = yawDeg * M_PI / 180, pitch = pitchDeg * M_PI / 180;
    std::vector<V3> pos(mesh.vertices.size()), nrm(mesh.vertices.size());
    // The tiny start value keeps the scale division finite for an empty mesh.
    double maxExtent = 1e-9;
    for (qsizetype i = 0; i < mesh.vertices.size(); ++i) {
        const auto& v = mesh.vertices[i];
        pos[i] = rotate({v.px, v.py, v.pz}, yaw, pitch);
        nrm[i] = rotate({v.nx, v.ny, v.nz}, yaw, pitch);
        maxExtent = std::max({maxExtent, std::abs(pos[i].x), std::abs(pos[i].y)});
    }
    double maxY = 1e-9;
    for (const V3& q : pos)
        maxY = std::max(maxY, std::abs(q.y));
    // Takes the tighter of the two fits. On an 800 x 400 working image with extents 0.3 and 0.1
    // the limits are 1227 and 1760, so 1227 wins and the model spans 368 pixels to each side of
    // the middle.
    const double scale = std::min(0.46 * W / maxExtent, 0.44 * H / maxY);
    QImage img(W, H, QImage::Format_ARGB32);
    img.fill(QColor(24, 26, 34));
    std::vector<double> depth(static_cast<std::size_t>(W) * H, -std::numeric_limits<double>::infinity());
    // Very nearly of unit length, so the dot product with a normal can serve directly as the
    // brightness.
    const V3 light{0.35, 0.75, 0.56};
    for (qsizetype t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const std::uint32_t id[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        double sx[3], sy[3];
        for (int k = 0; k < 3; ++k) {
            sx[k] = W / 2.0 + pos[id[k]].x * scale;
            sy[k] = H / 2.0 - pos[id[k]].y * scale;
        }
        // counter-clockwise in the view (y up) is the front; in screen coordinates (y down) it is negative
        const double area = (sx[1] - sx[0]) * (sy[2] - sy[0]) - (sx[2] - sx[0]) * (sy[1] - sy[0]);
        // Also drops triangles seen edge-on, whose zero area would break the divisions below.
        if (area >= 0)
            continue;
        // The pixel box is cut to the image, which keeps the depth and pixel writes in range.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({sx[0], sx[1], sx[2]}))));
        const int x1 = std::min(W - 1, static_cast<int>(std::ceil(std::max({sx[0], sx[1], sx[2]}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({sy[0], sy[1], sy[2]}))));
        const int y1 = std::min(H - 1, static_cast<int>(std::ceil(std::max({sy[0], sy[1], sy[2]}))));
        // One corner's normal is enough, because MeshBuilder gives the three corners of a triangle
        // the same one.
        const V3& n = nrm[id[0]];
        const double lambert = std::max(0.0, n.x * light.x + n.y * light.y + n.z * light.z);
        // Ranges from 0.35 in shadow to about 1.1 in full light, hence the caps at 255 further
        // down.
        const double shade = 0.35 + 0.75 * lambert;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                // Weights of the three corners, adding up to 1. Dividing by the negative area
                // makes them positive inside the triangle.
                const double w0 = ((sx[1] - px) * (sy[2] - py) - (sx[2] - px) * (sy[1] - py)) / area;
                const double w1 = ((sx[2] - px) * (sy[0] - py) - (sx[0] - px) * (sy[2] - py)) / area;
                const double w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0)
                    continue;
                const double z = w0 * pos[id[0]].z + w1 * pos[id[1]].z + w2 * pos[id[2]].z;
                double& d = depth[static_cast<std::size_t>(y) * W + x];
                // On equal depth the triangle drawn first stays.
                if (z <= d)
                    continue;
                d = z;
                const auto& a = mesh.vertices[id[0]];
                const auto& b = mesh.vertices[id[1]];
                const auto& c = mesh.vertices[id[2]];
                const double u = w0 * a.u + w1 * b.u + w2 * c.u, v = w0 * a.v + w1 * b.v + w2 * c.v;
                // Nearest texel; the clamp brings u = 1.0 back to the last column.
                const QRgb texel = texture.pixel(
                    std::clamp(static_cast<int>(u * texture.width()), 0, texture.width() - 1),
                    std::clamp(static_cast<int>(v * texture.height()), 0, texture.height() - 1));
                const double al = qAlpha(texel) / 255.0;
                // texels outside the painted item (edges) read as dark steel
                const double r = (qRed(texel) * al + 60 * (1 - al)) * shade,
                             g = (qGreen(texel) * al + 64 * (1 - al)) * shade,
                             bl = (qBlue(texel) * al + 72 * (1 - al)) * shade;
                img.setPixel(x, y,
                             qRgb(std::min(255, static_cast<int>(r)), std::min(255, static_cast<int>(g)),
                                  std::min(255, static_cast<int>(bl))));
            }
        }
    }
    return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}
