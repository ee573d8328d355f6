/*
 * Collects the parts and decals of one model and turns them into geometry that can be painted or
 * extruded. Polygons are cleaned as they are added, so bounds, fitting and the paths work on
 * outlines without repeated points. Parts and decals must be added before fitToPicture, which
 * rescales just what is in the lists at that moment.
 */
#include "Silhouette.h"

#include <QTransform>
#include <cmath>

namespace {
// Drops the repeated closing point, duplicate points and points on a straight line, which would give
// degenerate triangles.
QPolygonF cleaned(QPolygonF p) {
    if (p.size() > 1 && p.first() == p.last())
        p.removeLast();
    QPolygonF out;
    for (const QPointF& q : p) {
        if (!out.isEmpty() && std::hypot(q.x() - out.last().x(), q.y() - out.last().y()) < 1e-6)
            continue;
        out.append(q);
    }
    bool changed = true;
    // Removing a point gives its neighbours new neighbours, so the search restarts after each
    // removal. It stops at three points, the fewest a polygon can have.
    while (changed && out.size() > 3) {
        changed = false;
        for (qsizetype i = 0; i < out.size(); ++i) {
            const QPointF a = out[(i + out.size() - 1) % out.size()], b = out[i],
                          c = out[(i + 1) % out.size()];
            const double cross = (b.x() - a.x()) * (c.y() - a.y()) - (b.y() - a.y()) * (c.x() - a.x());
            const double len = std::hypot(c.x() - a.x(), c.y() - a.y());
            // The tolerance grows with the squared distance from a to c, so large and small
            // designs are judged alike.
            if (std::abs(cross) <= 1e-7 * std::max(1.0, len * len)) {
                out.remove(i);
                changed = true;
                break;
            }
        }
    }
    return out;
}
}  // namespace

void Silhouette::addPart(const QPainterPath& path, double thickness, Material material) {
    const QList<QPolygonF> polys = path.toSubpathPolygons();
    // Curves arrive flattened, and each subpath becomes a part of its own, so a hole cannot be
    // given as an inner subpath.
    for (const QPolygonF& p : polys)
        addPart(p, thickness, material);
}

void Silhouette::addPart(const QPolygonF& polygon, double thickness, Material material) {
    QPolygonF p = cleaned(polygon);
    if (p.size() >= 3)
        parts.append({p, thickness, material});
}

QRectF Silhouette::bounds() const {
    QRectF r;
    for (const Part& p : parts)
        r = r.isNull() ? p.outline.boundingRect() : r.united(p.outline.boundingRect());
    return r;
}

void Silhouette::fitToPicture(double marginX, double marginY) {
    const QRectF b = bounds();
    // The tighter direction decides. With the default margins 460 x 196 is free, so a 230 x 49
    // design gets min(2, 4) = 2, and its thicknesses double too.
    const double k = std::min((kWidth - 2 * marginX) / b.width(), (kHeight - 2 * marginY) / b.height());
    QTransform t;
    // QTransform applies the last call first: centre to the origin, scale, then move to the
    // picture's middle.
    t.translate(kWidth / 2.0, kHeight / 2.0);
    t.scale(k, k);
    t.translate(-b.center().x(), -b.center().y());
    for (Part& p : parts) {
        p.outline = t.map(p.outline);
        p.thickness *= k;
    }
    for (Decal& d : decals)
        d.path = t.map(d.path);
}

QPainterPath Silhouette::partPath(int index) const {
    QPainterPath path;
    path.addPolygon(parts[index].outline);
    path.closeSubpath();
    return path;
}

QPainterPath Silhouette::outlinePath() const {
    QPainterPath all;
    all.setFillRule(Qt::WindingFill);
    for (int i = 0; i < parts.size(); ++i)
        all = all.united(partPath(i));
    return all.simplified();
}
