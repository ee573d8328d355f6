#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>
#include <initializer_list>

// Small drawing functions shared by the painters.
namespace paint {

inline QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t), 1.0f);
}

inline QColor withAlpha(QColor c, double a) {
    c.setAlphaF(static_cast<float>(a));
    return c;
}

inline QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath p;
    p.addPolygon(QPolygonF(QList<QPointF>(points)));
    p.closeSubpath();
    return p;
}

// A transparent picture to paint on.
inline QImage canvas(int width, int height) {
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// A colour lit from above: lighter at the top, darker at the bottom.
inline void litStops(QLinearGradient& g, const QColor& base, double light, double dark) {
    g.setColorAt(0, mix(base, Qt::white, light));
    g.setColorAt(0.5, base);
    g.setColorAt(1, mix(base, Qt::black, dark));
}

}  // namespace paint
