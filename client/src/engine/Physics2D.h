#pragma once

#include <QPointF>
#include <QPointer>
#include <QQuickItem>

namespace platform {

// A 2D collision shape: put one inside an item and that item's rectangle can
// be hit by ray casts.
class Collider2D : public QQuickItem {
    Q_OBJECT
public:
    explicit Collider2D(QQuickItem* parent = nullptr);
    ~Collider2D() override;
};

struct RayHit {
    QPointer<QQuickItem> object;  // the item that carries the collider
    QPointF point;                // where the ray enters it, canvas coordinates
    double distance = 0;
    explicit operator bool() const { return !object.isNull(); }
};

class Physics2D {
public:
    // The first collider the ray meets, from `origin` along `direction`
    // (canvas coordinates, y pointing down), of unlimited length. A collider
    // that contains the origin is met at distance 0. Only colliders shown on
    // screen (with all their parents) count.
    static RayHit raycast(QPointF origin, QPointF direction);
    static int colliderCount();
};

}  // namespace platform
