/*
 * Fills an image with a named random pattern in three colours. paint() pads the colours, bundles
 * painter, colours, generator and size into a Ctx, and calls the function that kPatterns holds for
 * the name. Those functions cover the whole canvas first and then draw details over it, mostly
 * with c[1] as the main colour and c[2] as a sparser accent. The random numbers come from the
 * caller's generator, so adding or removing a draw changes what is drawn after it, in the picture
 * and in the caller.
 */
#include "Paint.h"
#include "PatternPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

using paint::mix;
using paint::withAlpha;

// Holds references to locals and arguments of paint(), so it must not outlive that call. The
// pattern functions index c[0] to c[2] without checking.
struct Ctx {
    QPainter& p;
    const QList<QColor>& c;
    Rng& rng;
    double w, h;
};

// A closed, lumpy blob around a centre.
QPainterPath blob(Rng& rng, QPointF centre, double r, int lobes = 7) {
    // Places jittered points around a flattened ring and uses them as control points of quadratic
    // curves that meet at the midpoints, which makes the joints smooth. Seven lobes sit about 0.90
    // radians apart and a jitter of 0.3 each way cannot swap neighbours; beyond ten lobes it
    // could.
    QPainterPath path;
    QList<QPointF> pts;
    for (int i = 0; i < lobes; ++i) {
        const double a = 2 * M_PI * i / lobes + rng.range(-0.3, 0.3);
        const double rr = r * rng.range(0.55, 1.25);
        pts.append(centre + QPointF(std::cos(a) * rr, std::sin(a) * rr * 0.75));
    }
    const auto mid = [](QPointF a, QPointF b) { return (a + b) / 2; };
    // Starts at the midpoint where the last curve ends, so the shape closes without a straight
    // piece.
    path.moveTo(mid(pts.last(), pts.first()));
    for (int i = 0; i < lobes; ++i)
        path.quadTo(pts[i], mid(pts[i], pts[(i + 1) % lobes]));
    path.closeSubpath();
    return path;
}

// The bands reach w from the centre in every direction. Half the diagonal of a 2:1 canvas is about
// 0.56 w, so turning them leaves no bare corners.
void stripes(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), x.c[0]);
    const double angle = x.rng.range(-35, 35), band = x.rng.range(22, 46);
    x.p.save();
    x.p.translate(x.w / 2, x.h / 2);
    x.p.rotate(angle);
    // A band of 30 repeats every 60: main stripe from 0 to 30, then a thin accent line from 40.5
    // to 44.1 in the gap.
    for (double pos = -x.w; pos < x.w; pos += band * 2) {
        x.p.fillRect(QRectF(pos, -x.w, band, 2 * x.w), x.c[1]);
        x.p.fillRect(QRectF(pos + band + band * 0.35, -x.w, band * 0.12, 2 * x.w), x.c[2]);
    }
    x.p.restore();
}

// Layers go down in order, so the accent blobs end on top. They are fewer, 10 against 22, and
// smaller: 14 to 34 becomes 8.4 to 20.4.
void camo(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), x.c[0]);
    const QColor dark = mix(x.c[0], Qt::black, 0.45);
    const QColor layers[] = {x.c[1], dark, x.c[2]};
    for (int l = 0; l < 3; ++l) {
        const int n = l == 2 ? 10 : 22;
        for (int i = 0; i < n; ++i) {
            x.p.fillPath(blob(x.rng, {x.rng.range(0, x.w), x.rng.range(0, x.h)},
                              x.rng.range(14, 34) * (l == 2 ? 0.6 : 1.0)),
                         layers[l]);
        }
    }
}

void digital(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), x.c[0]);
    const double cell = 8;
    const QColor cols[] = {x.c[1], mix(x.c[0], Qt::black, 0.5), x.c[2]};
    for (int l = 0; l < 3; ++l) {
        for (int i = 0; i < (l == 2 ? 14 : 34); ++i) {
            // Rounds the corner down to the 8 pixel grid, so clusters line up with each other: a
            // draw of 10.4 cells starts at 80.
            const double cx = std::floor(x.rng.range(0, x.w / cell)) * cell,
                         cy = std::floor(x.rng.range(0, x.h / cell)) * cell;
            const int wcells = 2 + x.rng.below(5), hcells = 1 + x.rng.below(3);
            for (int a = 0; a < wcells; ++a) {
                for (int b = 0; b < hcells; ++b) {
                    // Skipping some cells at random gives the clusters ragged edges.
                    if (x.rng.chance(0.8))
                        x.p.fillRect(QRectF(cx + a * cell, cy + b * cell, cell, cell), cols[l]);
                }
            }
        }
    }
}

void hexes(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), x.c[0]);
    // Width of a hexagon standing on its point, with r from centre to corner. Rows lie 1.5 r apart
    // and odd ones shift by half a width so the cells interlock: r = 16 gives cells 27.7 wide in
    // rows 24 apart.
    const double r = x.rng.range(12, 20), hw = r * std::sqrt(3.0);
    x.p.setPen(QPen(mix(x.c[0], Qt::black, 0.55), 2.2));
    // Starts at -1 to cover the top edge. In C++ -1 % 2 is -1, not zero, so that row is shifted
    // like the other odd ones.
    for (int row = -1; row * r * 1.5 < x.h + r; ++row) {
        for (int col = -1; col * hw < x.w + hw; ++col) {
            const QPointF c(col * hw + (row % 2 ? hw / 2 : 0), row * r * 1.5);
            QPolygonF hex;
            for (int k = 0; k < 6; ++k)
                hex << c + QPointF(r * std::cos(M_PI / 6 + k * M_PI / 3),
                                   r * std::sin(M_PI / 6 + k * M_PI / 3));
            // One draw decides the cell: under 0.12 the accent, from there to 0.45 the second
            // colour, otherwise the base.
            const double roll = x.rng.uniform();
            x.p.setBrush(roll < 0.12 ? x.c[2] : roll < 0.45 ? x.c[1] : x.c[0]);
            x.p.drawPolygon(hex);
        }
    }
}

void marble(Ctx& x) {
    QLinearGradient g(0, 0, x.w, x.h);
    g.setColorAt(0, x.c[0]);
    g.setColorAt(1, mix(x.c[0], x.c[1], 0.35));
    x.p.fillRect(QRectF(0, 0, x.w, x.h), g);
    for (int i = 0; i < 14; ++i)
        x.p.fillPath(blob(x.rng, {x.rng.range(0, x.w), x.rng.range(0, x.h)}, x.rng.range(30, 70)),
                     withAlpha(x.c[1], 0.18));
    x.p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 16; ++i) {
        QPainterPath v;
        // Veins may start left of the canvas. They always move right, by 40 to 110 per step, so
        // five steps cover 200 to 550 pixels.
        QPointF at(x.rng.range(-40, x.w), x.rng.range(0, x.h));
        v.moveTo(at);
        for (int s = 0; s < 5; ++s) {
            const QPointF next = at + QPointF(x.rng.range(40, 110), x.rng.range(-50, 50));
            v.quadTo(at + QPointF(x.rng.range(10, 60), x.rng.range(-60, 60)), next);
            at = next;
        }
        // Veins 0, 4, 8 and 12 get the accent: stronger and possibly wider than the rest.
        const bool accent = i % 4 == 0;
        x.p.setPen(QPen(withAlpha(accent ? x.c[2] : mix(x.c[1], Qt::black, 0.2), accent ? 0.9 : 0.6),
                        x.rng.range(0.8, accent ? 3.5 : 2.2)));
        x.p.drawPath(v);
    }
}

void carbon(Ctx& x) {
    const double cell = 10;
    const QColor dark = mix(x.c[0], Qt::black, 0.6), light = mix(x.c[0], Qt::white, 0.08);
    for (int i = 0; i * cell < x.w; ++i) {
        for (int j = 0; j * cell < x.h; ++j) {
            // Neighbouring cells swap between a vertical and a horizontal dark-light-dark
            // gradient, which reads as woven strands.
            const bool across = (i + j) % 2 == 0;
            QLinearGradient g(i * cell, j * cell, across ? i * cell : i * cell + cell,
                              across ? j * cell + cell : j * cell);
            g.setColorAt(0, dark);
            g.setColorAt(0.5, light);
            g.setColorAt(1, dark);
            x.p.fillRect(QRectF(i * cell, j * cell, cell, cell), g);
        }
    }
    // Fades out toward both sides; only its height on the canvas is random.
    QLinearGradient band(0, 0, x.w, 0);
    band.setColorAt(0, withAlpha(x.c[1], 0.0));
    band.setColorAt(0.5, withAlpha(x.c[1], 0.55));
    band.setColorAt(1, withAlpha(x.c[1], 0.0));
    x.p.fillRect(QRectF(0, x.h * x.rng.range(0.3, 0.55), x.w, x.h * 0.14), band);
    x.p.fillRect(QRectF(0, x.h * 0.72, x.w, x.h * 0.03), withAlpha(x.c[2], 0.8));
}

void flames(Ctx& x) {
    QLinearGradient bg(0, 0, 0, x.h);
    bg.setColorAt(0, mix(x.c[0], Qt::black, 0.5));
    bg.setColorAt(1, x.c[0]);
    x.p.fillRect(QRectF(0, 0, x.w, x.h), bg);
    // Later layers are shorter and lower, with lengths times 1, 0.78 and 0.56, so the earlier
    // flames stay visible around them.
    for (int layer = 0; layer < 3; ++layer) {
        for (int i = 0; i < 9; ++i) {
            const double base = x.rng.range(-30, x.w), len = x.rng.range(120, 260) * (1 - layer * 0.22);
            const double yb = x.h * x.rng.range(0.55, 1.05),
                         height = x.rng.range(60, 140) * (1 - layer * 0.2);
            QPainterPath f;
            // The first curve rises from the root to the tip at the right, the second comes back
            // beneath it and ends a little below the root, which gives a bent, pointed tongue.
            f.moveTo(base, yb);
            f.cubicTo(base + len * 0.3, yb - height * 0.2, base + len * 0.5, yb - height, base + len,
                      yb - height * 0.8);
            f.cubicTo(base + len * 0.6, yb - height * 0.45, base + len * 0.5, yb - 4, base + len * 0.3,
                      yb + 10);
            f.closeSubpath();
            // Runs from root to tip. The first layer stays in the second colour, the middle one
            // blends into the accent and the last is accent throughout.
            QLinearGradient g(base, yb, base + len, yb - height);
            g.setColorAt(0, layer == 2 ? x.c[2] : x.c[1]);
            g.setColorAt(1, withAlpha(layer == 0 ? x.c[1] : x.c[2], 0.85));
            x.p.fillPath(f, g);
        }
    }
}

void gradient(Ctx& x) {
    // Both ends sit at random heights on the left and right edges, so the slope of the blend
    // varies.
    QLinearGradient g(0, x.h * x.rng.range(0, 1), x.w, x.h * x.rng.range(0, 1));
    g.setColorAt(0, x.c[0]);
    g.setColorAt(0.55, x.c[1]);
    g.setColorAt(1, x.c[2]);
    x.p.fillRect(QRectF(0, 0, x.w, x.h), g);
    for (int i = 0; i < 3; ++i) {
        // Past its radius a radial gradient keeps its last stop, here fully clear, so filling the
        // whole canvas adds just the soft spot.
        QRadialGradient r(QPointF(x.rng.range(0, x.w), x.rng.range(0, x.h)), x.rng.range(60, 160));
        r.setColorAt(0, withAlpha(Qt::white, 0.22));
        r.setColorAt(1, withAlpha(Qt::white, 0.0));
        x.p.fillRect(QRectF(0, 0, x.w, x.h), r);
    }
}

void waves(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), x.c[0]);
    const double amp = x.rng.range(8, 20), period = x.rng.range(80, 160), band = x.rng.range(14, 24);
    int k = 0;
    // Begins and ends two amplitudes outside the canvas, because a ribbon swings up to one
    // amplitude away from y0 and would otherwise leave gaps at the edges.
    for (double y0 = -amp * 2; y0 < x.h + amp * 2; y0 += band, ++k) {
        QPainterPath w;
        w.moveTo(0, y0);
        for (double xx = 0; xx <= x.w + 8; xx += 8)
            w.lineTo(xx, y0 + amp * std::sin(xx / period * 2 * M_PI + k * 0.5));
        // The lower edge is walked from right to left so the path closes into a ribbon. Its phase
        // is 0.4 ahead of the upper edge, which makes the ribbon swell and narrow.
        for (double xx = x.w + 8; xx >= 0; xx -= 8)
            w.lineTo(xx, y0 + band * 0.55 + amp * std::sin(xx / period * 2 * M_PI + k * 0.5 + 0.4));
        w.closeSubpath();
        x.p.fillPath(w, k % 3 == 2 ? x.c[2] : x.c[1]);
    }
}

void tiger(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), x.c[0]);
    const QColor stripe = x.c[1];
    // The step is drawn anew each time, so the spacing is uneven.
    for (double xx = x.rng.range(-10, 10); xx < x.w + 20; xx += x.rng.range(22, 40)) {
        QPainterPath s;
        const double lean = x.rng.range(-30, 30), wdt = x.rng.range(6, 14), top = x.rng.range(-20, x.h * 0.3),
                     bottom = x.rng.range(x.h * 0.6, x.h + 20);
        // Two curves share their end points at the top and bottom, so the stripe is widest in
        // between and tapers to a point at both ends.
        s.moveTo(xx, top);
        s.cubicTo(xx + wdt, top + (bottom - top) * 0.3, xx + lean + wdt * 1.5, top + (bottom - top) * 0.6,
                  xx + lean, bottom);
        s.cubicTo(xx + lean - wdt * 0.4, top + (bottom - top) * 0.6, xx - wdt * 0.5,
                  top + (bottom - top) * 0.3, xx, top);
        x.p.fillPath(s, stripe);
        if (x.rng.chance(0.3))
            x.p.fillPath(blob(x.rng, {xx + lean / 2, (top + bottom) / 2}, 6, 5), x.c[2]);
    }
}

void circuit(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), mix(x.c[0], Qt::black, 0.3));
    const double grid = 16;
    for (int i = 0; i < 46; ++i) {
        QPainterPath t;
        // Snaps the start to the 16 pixel grid: 37 / 16 = 2.3 rounds to 2, giving 32.
        QPointF at(std::round(x.rng.range(0, x.w) / grid) * grid,
                   std::round(x.rng.range(0, x.h) / grid) * grid);
        t.moveTo(at);
        for (int s = 0; s < 4; ++s) {
            // Indexes the four entries of d, so the draw has to stay within 0 to 3. The moves go
            // right, down or along a diagonal to the right, in whole grid steps, so the corners
            // stay on the grid.
            const int dir = x.rng.below(4);
            const double len = grid * (1 + x.rng.below(5));
            const QPointF d[] = {{len, 0}, {0, len}, {len, len}, {len, -len}};
            at += d[dir];
            t.lineTo(at);
        }
        const QColor col = i % 5 == 0 ? x.c[2] : x.c[1];
        x.p.setPen(QPen(col, i % 5 == 0 ? 2.5 : 1.6));
        x.p.setBrush(Qt::NoBrush);
        x.p.drawPath(t);
        // After four moves, at is the end of the trace and gets a round pad. The pen is off for
        // the pad and set again for the next trace.
        x.p.setBrush(col);
        x.p.setPen(Qt::NoPen);
        x.p.drawEllipse(at, 3.2, 3.2);
    }
}

void nebula(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), mix(x.c[0], Qt::black, 0.4));
    // Translucent clouds pile up where they overlap, so the colour gets denser there. Clouds 0, 3,
    // 6 and 9 take the accent.
    for (int i = 0; i < 10; ++i) {
        QRadialGradient r(QPointF(x.rng.range(0, x.w), x.rng.range(0, x.h)), x.rng.range(50, 130));
        const QColor c = i % 3 == 0 ? x.c[2] : x.c[1];
        r.setColorAt(0, withAlpha(c, 0.55));
        r.setColorAt(1, withAlpha(c, 0.0));
        x.p.fillRect(QRectF(0, 0, x.w, x.h), r);
    }
    x.p.setPen(Qt::NoPen);
    for (int i = 0; i < 140; ++i) {
        // Most stars are small; the rarer large ones draw their radius from a separate range.
        const double s = x.rng.chance(0.08) ? x.rng.range(1.6, 2.6) : x.rng.range(0.5, 1.2);
        x.p.setBrush(withAlpha(Qt::white, x.rng.range(0.5, 1.0)));
        x.p.drawEllipse(QPointF(x.rng.range(0, x.w), x.rng.range(0, x.h)), s, s);
    }
}

void scales(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), mix(x.c[0], Qt::black, 0.5));
    const double r = x.rng.range(12, 18);
    // Rows are painted from the top down, and each covers the tips of the one above: scales hang r
    // below their centre while rows are 0.9 r apart. With r = 15 a scale is 30 wide, its
    // neighbours 24 apart, and the next row 13.5 lower.
    for (int row = 0; row * r * 0.9 < x.h + r * 2; ++row) {
        for (int col = -1; col * r * 1.6 < x.w + r * 2; ++col) {
            const QPointF c(col * r * 1.6 + (row % 2 ? r * 0.8 : 0), row * r * 0.9 - r);
            QRadialGradient g(c + QPointF(0, -r * 0.3), r * 1.3);
            const QColor base = x.rng.chance(0.1) ? x.c[2] : mix(x.c[0], x.c[1], x.rng.range(0, 0.6));
            g.setColorAt(0, mix(base, Qt::white, 0.25));
            g.setColorAt(0.8, base);
            g.setColorAt(1, mix(base, Qt::black, 0.5));
            x.p.setBrush(g);
            x.p.setPen(QPen(mix(x.c[0], Qt::black, 0.6), 1.2));
            QPainterPath sc;
            sc.moveTo(c + QPointF(-r, 0));
            // Qt measures angles counter-clockwise from the right, so 180 plus a sweep of 180 goes
            // from the left through the bottom to the right: the lower half of the circle.
            sc.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 180, 180);
            sc.lineTo(c + QPointF(-r, 0));
            x.p.drawPath(sc);
        }
    }
}

void contour(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), x.c[0]);
    x.p.setBrush(Qt::NoBrush);
    for (int c = 0; c < 4; ++c) {
        const QPointF centre(x.rng.range(0, x.w), x.rng.range(0, x.h));
        // One set of nine factors serves all rings around this centre. At a given angle the radius
        // grows in step with the ring number, so these rings do not cross each other.
        QList<double> radii;
        for (int k = 0; k < 9; ++k)
            radii.append(x.rng.range(0.7, 1.3));
        for (int ring = 1; ring < 14; ++ring) {
            QPainterPath path;
            // Runs to 36 inclusive to close the ring. Point 36 uses radii[36 % 9] and radii[36 / 4
            // % 9], both entry 0, just like point 0. Other counts for the points or factors could
            // leave a step at the seam.
            for (int k = 0; k <= 36; ++k) {
                const double a = 2 * M_PI * k / 36;
                const double wob = radii[k % 9] * 0.6 + radii[(k / 4) % 9] * 0.4;
                const QPointF pt = centre + QPointF(std::cos(a), std::sin(a) * 0.7) * (ring * 14.0 * wob);
                k == 0 ? path.moveTo(pt) : path.lineTo(pt);
            }
            x.p.setPen(QPen(ring % 4 == 0 ? x.c[2] : x.c[1], ring % 4 == 0 ? 2.4 : 1.3));
            x.p.drawPath(path);
        }
    }
}

void splatter(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), x.c[0]);
    for (int i = 0; i < 26; ++i) {
        const QColor col = i % 3 == 0 ? x.c[2] : x.c[1];
        const QPointF c(x.rng.range(0, x.w), x.rng.range(0, x.h));
        const double r = x.rng.range(6, 26);
        x.p.fillPath(blob(x.rng, c, r, 9), col);
        // Six droplets land 1.1 to 2.4 radii from the centre, mostly clear of the blob, whose
        // points reach at most 1.25 radii.
        for (int d = 0; d < 6; ++d) {
            const double a = x.rng.range(0, 2 * M_PI), dist = r * x.rng.range(1.1, 2.4),
                         s = x.rng.range(1.5, 4.5);
            x.p.setPen(Qt::NoPen);
            x.p.setBrush(col);
            x.p.drawEllipse(c + QPointF(std::cos(a) * dist, std::sin(a) * dist), s, s);
        }
        // Some blobs get a drip, 4 pixels wide, running down from the centre.
        if (x.rng.chance(0.4))
            x.p.fillRect(QRectF(c.x() - 2, c.y(), 4, x.rng.range(20, 60)), col);
    }
}

void damascus(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), x.c[0]);
    // Drawn once and shared by the 40 lines; the terms with k shift the phase a little from line
    // to line, so neighbours stay nearly parallel while the figure drifts down the canvas.
    const double f1 = x.rng.range(0.01, 0.03), f2 = x.rng.range(0.02, 0.05), ph = x.rng.range(0, 6);
    x.p.setBrush(Qt::NoBrush);
    for (int k = 0; k < 40; ++k) {
        QPainterPath line;
        // On a canvas 256 high the lines are 9.4 apart and run from -60 to about 307. The waves
        // swing by at most 22 + 9 = 31, so both edges stay covered.
        const double y0 = k * (x.h + 120) / 40 - 60;
        for (double xx = 0; xx <= x.w; xx += 6) {
            const double y =
                y0 + 22 * std::sin(xx * f1 + ph + k * 0.15) + 9 * std::sin(xx * f2 * 2.3 + k * 0.4);
            xx == 0 ? line.moveTo(xx, y) : line.lineTo(xx, y);
        }
        x.p.setPen(QPen(k % 2 ? withAlpha(x.c[1], 0.9) : withAlpha(mix(x.c[0], Qt::white, 0.35), 0.8),
                        k % 5 == 0 ? 3 : 1.6));
        x.p.drawPath(line);
    }
}

void shards(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), x.c[0]);
    const int cols = 9, rows = 5;
    QList<QPointF> pts;
    for (int j = 0; j <= rows; ++j) {
        for (int i = 0; i <= cols; ++i) {
            // Border points keep their place so the mosaic ends exactly at the canvas edge; inner
            // points are shifted at random.
            const bool edge = i == 0 || j == 0 || i == cols || j == rows;
            pts.append({i * x.w / cols + (edge ? 0 : x.rng.range(-20, 20)),
                        j * x.h / rows + (edge ? 0 : x.rng.range(-14, 14))});
        }
    }
    x.p.setPen(QPen(withAlpha(Qt::white, 0.35), 1));
    for (int j = 0; j < rows; ++j) {
        for (int i = 0; i < cols; ++i) {
            // Points are stored row by row with cols + 1 to a row, hence the stride.
            const QPointF a = pts[j * (cols + 1) + i], b = pts[j * (cols + 1) + i + 1],
                          c = pts[(j + 1) * (cols + 1) + i], d = pts[(j + 1) * (cols + 1) + i + 1];
            // Both triangles share the diagonal from a to d, so the pair fills its cell without a
            // gap.
            for (const QPolygonF& tri : {QPolygonF({a, b, d}), QPolygonF({a, d, c})}) {
                // One draw serves twice: below 0.15 it picks the accent, otherwise it is the blend
                // between base and second colour, which therefore starts at 15 percent.
                const double t = x.rng.uniform();
                QLinearGradient g(tri[0], tri[2]);
                const QColor col = t < 0.15 ? x.c[2] : mix(x.c[0], x.c[1], t);
                g.setColorAt(0, mix(col, Qt::white, 0.2));
                g.setColorAt(1, mix(col, Qt::black, 0.25));
                x.p.setBrush(g);
                x.p.drawPolygon(tri);
            }
        }
    }
}

void chevron(Ctx& x) {
    x.p.fillRect(QRectF(0, 0, x.w, x.h), x.c[0]);
    const double band = x.rng.range(26, 40);
    int k = 0;
    // The arms lean right by half the height, so starting h to the left covers the left side as
    // well. Odd steps stay empty: a band of 30 gives a chevron 21 wide every 60 pixels, and every
    // third one drawn takes the accent.
    for (double xx = -x.h; xx < x.w + x.h; xx += band, ++k) {
        if (k % 2)
            continue;
        QPainterPath v;
        v.moveTo(xx, 0);
        v.lineTo(xx + x.h * 0.5, x.h * 0.5);
        v.lineTo(xx, x.h);
        v.lineTo(xx + band * 0.7, x.h);
        v.lineTo(xx + x.h * 0.5 + band * 0.7, x.h * 0.5);
        v.lineTo(xx + band * 0.7, 0);
        v.closeSubpath();
        x.p.fillPath(v, k % 6 == 0 ? x.c[2] : x.c[1]);
    }
}

// Every pattern under its name in skins.json, in one table so a name never drifts from its painter.
struct Pattern {
    const char* name;
    void (*fn)(Ctx&);
};
// The position in this table is also the position in patterns(), which paint() uses to find the
// function. The entry named "gradient" must stay, since it is the fallback.
const Pattern kPatterns[] = {
    {"stripes", stripes}, {"camo", camo},       {"digital", digital},   {"hex", hexes},
    {"marble", marble},   {"carbon", carbon},   {"flames", flames},     {"gradient", gradient},
    {"waves", waves},     {"tiger", tiger},     {"circuit", circuit},   {"nebula", nebula},
    {"scales", scales},   {"contour", contour}, {"splatter", splatter}, {"damascus", damascus},
    {"shards", shards},   {"chevron", chevron},
};

}  // namespace

// Built from the table on the first call and kept; C++ guards the set-up of a local static when
// several threads arrive at once.
const QStringList& PatternPainter::patterns() {
    static const QStringList names = [] {
        QStringList n;
        for (const Pattern& p : kPatterns)
            n.append(p.name);
        return n;
    }();
    return names;
}

// Advances the caller's generator, so a second call with the same arguments continues the sequence
// and does not repeat the picture.
QImage PatternPainter::paint(const QString& pattern, const QList<QColor>& colors, Rng& rng, QSize size) {
    QImage img = paint::canvas(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QList<QColor> c = colors;
    // A missing colour is made by lightening the last one; an empty list starts from mid grey.
    // This keeps c[0] to c[2] valid for the pattern functions.
    while (c.size() < 3)
        c.append(c.isEmpty() ? QColor("#808080") : c.last().lighter(140));
    Ctx x{p, c, rng, static_cast<double>(size.width()), static_cast<double>(size.height())};
    // The match is exact, including case. An unknown name gives -1 and the gradient is painted.
    const qsizetype index = patterns().indexOf(pattern);
    kPatterns[index >= 0 ? index : patterns().indexOf("gradient")].fn(x);
    return img;
}
