/*
 * Answers ray casts against item rectangles by brute force. Colliders enter a shared list when
 * constructed and leave it when destroyed; a cast walks the whole list, maps each parent item's
 * bounds to canvas coordinates and keeps the nearest hit. The list holds plain pointers, so the
 * destructor's removal is what keeps casts from reading deleted colliders.
 */
#include "Physics2D.h"

#include "Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace platform {

namespace {
std::vector<Collider2D*>& registry() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}

// Slab test: the distance along the ray at which it enters the rectangle, or
// a negative number when it misses.
double enterDistance(const QRectF& r, QPointF o, QPointF d) {
    // Starting at 0 makes an origin inside the rectangle count as met at 0 and drops rectangles
    // behind it.
    double tmin = 0, tmax = std::numeric_limits<double>::infinity();
    const double os[2] = {o.x(), o.y()}, ds[2] = {d.x(), d.y()};
    const double lo[2] = {r.left(), r.top()}, hi[2] = {r.right(), r.bottom()};
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(ds[axis]) < 1e-12) {
            if (os[axis] < lo[axis] || os[axis] > hi[axis]) return -1;
        } else {
            // With x from 10 to 20, origin x 0 and direction x 2, this gives 5 and 10: t counts
            // lengths of the direction vector.
            double t1 = (lo[axis] - os[axis]) / ds[axis], t2 = (hi[axis] - os[axis]) / ds[axis];
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return -1;
        }
    }
    return tmin;
}
}  // namespace

Collider2D::Collider2D(QQuickItem* parent) : QQuickItem(parent) { registry().push_back(this); }

Collider2D::~Collider2D() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

RayHit Physics2D::raycast(QPointF origin, QPointF direction) {
    RayHit best;
    QQuickItem* canvas = Scene::current().canvas();
    double bestDistance = std::numeric_limits<double>::infinity();
    for (Collider2D* c : registry()) {
        QQuickItem* owner = c->parentItem();
        if (!owner || !c->isVisible() || !c->isEnabled()) continue;
        const QRectF rect = canvas ? owner->mapRectToItem(canvas, owner->boundingRect())
                                   : owner->mapRectToScene(owner->boundingRect());
        const double t = enterDistance(rect, origin, direction);
        // Strict comparison: on a tie the collider constructed first wins.
        if (t >= 0 && t < bestDistance) {
            bestDistance = t;
            best.object = owner;
            best.distance = t;
            best.point = origin + direction * t;
        }
    }
    return best;
}

int Physics2D::colliderCount() { return int(registry().size()); }

}  // namespace platform
