/*
 * Paints a crate from fixed coordinates on a 512 x 384 canvas, strictly back to front. The seam
 * glow goes down first, then the lid and body over it, then ribs, wear and gloss clipped to the
 * body, then metal fittings, the emblem and the sparkles. Each layer relies on the later ones to
 * cover its excess, so moving a block changes what is visible. The plain flag swaps the glow
 * effects for scratches.
 */
#include "Paint.h"
#include "CaseArtPainter.h"

#include "ItemPainter.h"
#include "Rng.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <cmath>

namespace {

using paint::mix;
using paint::polygon;
using paint::withAlpha;
}  // namespace

QImage CaseArtPainter::paint(const Look& look) {
    QList<QColor> c = look.colors;
    // The code below indexes c[0] to c[2] directly, so a short list is padded with grey; one
    // colour given yields that colour plus two greys.
    while (c.size() < 3)
        c.append(QColor("#808890"));
    QImage img = paint::canvas(kWidth, kHeight);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // ground shadow
    QRadialGradient shadow(QPointF(256, 350), 230);
    shadow.setColorAt(0, QColor(0, 0, 0, 150));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.save();
    p.scale(1, 0.25);
    p.fillRect(QRectF(0, 1150, 512, 400), shadow);
    p.restore();

    const QRectF front(56, 150, 400, 192);
    const QPainterPath top = polygon({{56, 150}, {456, 150}, {414, 84}, {98, 84}});
    const QPainterPath body = [&] {
        QPainterPath b;
        b.addRoundedRect(front, 14, 14);
        return b;
    }();

    // light leaking from under the lid
    if (!look.plain) {
        // The strip spans y 140 to 158, across the joint at y 150. The lid and body painted next
        // cover nearly all of it, so what shows is mainly the light that reaches past the crate's
        // outline.
        QPainterPath seam;
        seam.addRect(QRectF(60, 140, 392, 18));
        p.drawImage(0, 0, ItemPainter::glow(seam, img.size(), look.glow, 26));
        p.drawImage(0, 0, ItemPainter::glow(seam, img.size(), mix(look.glow, Qt::white, 0.5), 10));
    }

    QLinearGradient lid(0, 84, 0, 150);
    lid.setColorAt(0, mix(c[0], Qt::white, 0.28));
    lid.setColorAt(1, mix(c[0], Qt::white, 0.05));
    p.fillPath(top, lid);
    QLinearGradient face(0, 150, 0, 342);
    face.setColorAt(0, c[0]);
    face.setColorAt(0.7, mix(c[0], Qt::black, 0.35));
    face.setColorAt(1, mix(c[0], Qt::black, 0.6));
    p.fillPath(body, face);

    // ribs and panel lines
    p.save();
    p.setClipPath(body);
    for (int i = 0; i < 2; ++i) {
        // The ribs are 30 wide and sit 40 in from each side: 56 + 40 = 96 on the left, 456 - 40 -
        // 30 = 386 on the right.
        const double x = i == 0 ? 96 : 386;
        QLinearGradient rib(x, 0, x + 30, 0);
        rib.setColorAt(0, mix(c[1], Qt::black, 0.3));
        rib.setColorAt(0.5, mix(c[1], Qt::white, 0.2));
        rib.setColorAt(1, mix(c[1], Qt::black, 0.4));
        p.fillRect(QRectF(x, 150, 30, 192), rib);
    }
    p.fillRect(QRectF(56, 150, 400, 10), withAlpha(Qt::black, 0.35));
    if (look.plain) {
        // The seed is a constant, so the scratches do not depend on the look's colours. A line may
        // end up to 20 units beyond the front; the clip set above cuts it off there.
        Rng rng(0xC0FFEEu);
        for (int i = 0; i < 60; ++i) {
            p.setPen(QPen(withAlpha(Qt::black, rng.range(0.1, 0.3)), rng.range(1, 3)));
            const QPointF a(rng.range(56, 456), rng.range(150, 342));
            p.drawLine(a, a + QPointF(rng.range(-20, 20), rng.range(-6, 6)));
        }
    }
    // The gradient reaches zero alpha at y 240, exactly where the filled rectangle ends, so the
    // gloss has no visible lower edge.
    QLinearGradient gloss(0, 150, 0, 240);
    gloss.setColorAt(0, withAlpha(Qt::white, 0.18));
    gloss.setColorAt(1, withAlpha(Qt::white, 0.0));
    p.fillRect(QRectF(56, 150, 400, 90), gloss);
    p.restore();

    // edges of the lid, metal corners and latches
    p.setPen(QPen(withAlpha(Qt::black, 0.6), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(top);
    p.drawPath(body);
    const QColor metal = mix(c[2], QColor("#c8ccd4"), 0.35);
    // The gradient runs between the corners of the given rectangle, so each plate and latch
    // carries its own full shading instead of a slice of one spread over the crate.
    auto metalBrush = [&](const QRectF& r) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        paint::litStops(g, metal, 0.5, 0.5);
        return g;
    };
    // The plates overhang the front by 6 units on their outer sides, for example 50 against 56 on
    // the left and 462 against 456 on the right.
    for (const QRectF& r : {QRectF(50, 144, 42, 42), QRectF(420, 144, 42, 42), QRectF(50, 306, 42, 42),
                            QRectF(420, 306, 42, 42)}) {
        QPainterPath corner;
        corner.addRoundedRect(r, 8, 8);
        p.fillPath(corner, metalBrush(r));
        p.setPen(QPen(withAlpha(Qt::black, 0.55), 2));
        p.drawPath(corner);
        p.setBrush(withAlpha(Qt::black, 0.45));
        p.drawEllipse(r.center(), 4, 4);
    }
    // The latches span y 136 to 182 and so bridge the joint at 150. Their centres, 166 and 346,
    // lie 90 to either side of the middle.
    for (const double x : {150.0, 330.0}) {
        const QRectF r(x, 136, 32, 46);
        QPainterPath latch;
        latch.addRoundedRect(r, 6, 6);
        p.fillPath(latch, metalBrush(r));
        p.setPen(QPen(withAlpha(Qt::black, 0.6), 2));
        p.drawPath(latch);
        p.fillRect(QRectF(x + 8, 160, 16, 6), withAlpha(Qt::black, 0.5));
    }

    // the emblem, centred on the front
    if (!look.emblem.isNull()) {
        // The square is centred on the front at (256, 246), and the emblem is scaled to fill it
        // whatever its own size.
        const QRectF e(256 - 78, 168, 156, 156);
        if (!look.plain) {
            QPainterPath disc;
            disc.addEllipse(e.center(), 70, 70);
            p.drawImage(0, 0, ItemPainter::glow(disc, img.size(), withAlpha(look.glow, 0.8), 20));
        }
        p.drawImage(e, look.emblem);
    }

    // a few sparkles in the glow colour
    if (!look.plain) {
        // Seeding from the glow colour ties the sparkle layout to it. The cast widens the colour
        // to 64 bits before the multiplication, which would otherwise wrap at 32 bits.
        Rng rng(static_cast<std::uint64_t>(look.glow.rgb()) * 2654435761u + 7);
        for (int i = 0; i < 7; ++i) {
            const QPointF at(rng.range(40, 472), rng.range(30, 150));
            const double r = rng.range(5, 12);
            QPainterPath spark;
            spark.moveTo(at + QPointF(0, -r));
            // Using the centre as control point bends each side inward, which gives a four-pointed
            // star with concave edges.
            spark.quadTo(at, at + QPointF(r, 0));
            spark.quadTo(at, at + QPointF(0, r));
            spark.quadTo(at, at + QPointF(-r, 0));
            spark.quadTo(at, at + QPointF(0, -r));
            p.fillPath(spark, mix(look.glow, Qt::white, 0.6));
        }
    }
    return img;
}
