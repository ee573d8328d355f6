/*
 * Builds named glyphs as vector paths and paints the badges, icons and overlays that use them.
 * glyph() returns a path drawn around the origin in a box of roughly 100 units, with negative y
 * pointing up, and each caller moves and scales it into place. The image methods share no state:
 * each makes its own canvas and paints in fixed design coordinates, which badge() and coin() scale
 * to the requested size. Glows are drawn before the shape they belong to, so that only the halo
 * shows around it.
 */
#include "Paint.h"
#include "EmblemPainter.h"

#include "ItemPainter.h"
#include "Quality.h"
#include "ShapeLibrary.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>

namespace {

using paint::mix;
using paint::withAlpha;

// Walks points * 2 corners, alternating between r0 on even steps and r1 on odd ones. star(50, 21,
// 5) has 10 corners 36 degrees apart; the default rot puts the first at (0, -50), so a tip points
// up.
QPainterPath star(double r0, double r1, int points, double rot = -M_PI / 2) {
    QPainterPath p;
    for (int i = 0; i < points * 2; ++i) {
        const double a = rot + M_PI * i / points, r = i % 2 ? r1 : r0;
        const QPointF q(std::cos(a) * r, std::sin(a) * r);
        i == 0 ? p.moveTo(q) : p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

// Each tooth takes four corners: two on r1, then two on r0. With 9 teeth that is 36 corners 10
// degrees apart, so tip, flank, valley and flank each span 10 degrees. The centre hole follows r0:
// 34 gives a radius of 15.3.
QPainterPath gear(double r0, double r1, int teeth) {
    QPainterPath p;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = 2 * M_PI * i / (teeth * 4);
        const double r = (i % 4 == 0 || i % 4 == 1) ? r1 : r0;
        const QPointF q(std::cos(a) * r, std::sin(a) * r);
        i == 0 ? p.moveTo(q) : p.lineTo(q);
    }
    p.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), r0 * 0.45, r0 * 0.45);
    return p.subtracted(hole);
}

QPainterPath textPath(const QString& text, int px) {
    QPainterPath p;
    p.addText(0, 0, EmblemPainter::font(px), text);
    // addText() places the baseline at the origin, so the path is shifted by the centre of its own
    // bounds to sit in the middle like the other glyphs.
    const QRectF b = p.boundingRect();
    return QTransform::fromTranslate(-b.center().x(), -b.center().y()).map(p);
}

// The knife of a family, centred in the 100 x 100 glyph box, pointing up and to the right.
QPainterPath knifeGlyph(const QString& family) {
    const Silhouette s = ShapeLibrary::knife(family);
    QPainterPath p = s.outlinePath();
    const QRectF b = p.boundingRect();
    // QTransform applies the last call first: the outline is centred, scaled, then turned. Both
    // scale factors use the width, which keeps the proportions and requires an outline of non-zero
    // width. A thin blade 110 long spans about 90 across once turned by 35 degrees.
    QTransform t;
    t.rotate(-35);
    t.scale(110.0 / b.width(), 110.0 / b.width());
    t.translate(-b.center().x(), -b.center().y());
    return t.map(p);
}

}  // namespace

// The size is in pixels, not points, so text keeps its size whatever the resolution of the image.
// Qt substitutes another family if this one is not installed.
QFont EmblemPainter::font(int pixelSize, bool bold) {
    QFont f("Noto Sans");
    f.setPixelSize(pixelSize);
    f.setWeight(bold ? QFont::Black : QFont::Normal);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Names are compared from top to bottom, so a name handled here wins over a knife family of the
// same name. Callers both fill and stroke the result, which is why overlapping parts are mostly
// merged into one outline before returning.
QPainterPath EmblemPainter::glyph(const QString& name) {
    QPainterPath p;
    // With this rule, overlapping parts that run in the same direction count as one area. Under
    // the default odd-even rule the guard laid across a blade in "silver" would become a hole.
    p.setFillRule(Qt::WindingFill);
    if (name == "alpha")
        return textPath(QString::fromUtf8("α"), 110);
    if (name == "question")
        return textPath("?", 110);
    if (name == "dragon") {
        // a flame with a curled tip
        p.moveTo(0, 48);
        p.cubicTo(-46, 40, -46, -4, -18, -28);
        p.cubicTo(-16, -6, -6, 2, 2, 0);
        p.cubicTo(-8, -20, 4, -40, 24, -50);
        p.cubicTo(14, -24, 48, -8, 40, 22);
        p.cubicTo(36, 40, 20, 48, 0, 48);
        p.closeSubpath();
        return p;
    }
    if (name == "dust") {
        p.addEllipse(QPointF(0, -6), 26, 26);
        for (int i = 0; i < 10; ++i) {
            QTransform t;
            t.rotate(i * 36);
            QPainterPath ray;
            ray.addRect(QRectF(-3, -52, 6, 14));
            p.addPath(t.translate(0, -6).map(ray));
        }
        QPainterPath dune;
        dune.moveTo(-50, 50);
        dune.quadTo(-20, 18, 10, 34);
        dune.quadTo(34, 24, 50, 32);
        dune.lineTo(50, 50);
        dune.closeSubpath();
        return p.subtracted(QPainterPath()).united(dune);
    }
    if (name == "mega" || name == "bolt") {
        // addPolygon() does not close the shape, so the first point is repeated; without it the
        // stroke would miss the last edge.
        p.addPolygon(QPolygonF({QPointF(12, -50), QPointF(-30, 6), QPointF(-2, 6), QPointF(-14, 50),
                                QPointF(32, -10), QPointF(4, -10), QPointF(12, -50)}));
        return p;
    }
    if (name == "night") {
        QPainterPath moon;
        moon.addEllipse(QPointF(-6, 0), 42, 42);
        QPainterPath bite;
        bite.addEllipse(QPointF(16, -12), 36, 36);
        p = moon.subtracted(bite);
        p.addPath(QTransform::fromTranslate(26, 24).map(star(16, 7, 5)));
        return p;
    }
    if (name == "zarvel") {
        QPainterPath tri;
        tri.addPolygon(QPolygonF({QPointF(0, -50), QPointF(48, 40), QPointF(-48, 40), QPointF(0, -50)}));
        QPainterPath eye;
        eye.addEllipse(QPointF(0, 12), 18, 12);
        QPainterPath pupil;
        pupil.addEllipse(QPointF(0, 12), 6, 9);
        return tri.subtracted(eye).united(pupil);
    }
    if (name == "shadow" || name == "eye") {
        QPainterPath eye;
        eye.moveTo(-50, 0);
        eye.quadTo(0, -44, 50, 0);
        eye.quadTo(0, 44, -50, 0);
        QPainterPath iris;
        iris.addEllipse(QPointF(0, 0), 18, 18);
        QPainterPath pupil;
        pupil.addEllipse(QPointF(0, 0), 8, 8);
        // The order matters: the iris cuts a hole and the pupil is then set into it. Uniting first
        // would let the iris remove the pupil as well.
        return eye.subtracted(iris).united(pupil);
    }
    if (name == "silver") {
        for (int s : {-1, 1}) {
            QPainterPath blade;
            blade.addPolygon(QPolygonF(
                {QPointF(-5, 40), QPointF(-5, -36), QPointF(0, -52), QPointF(5, -36), QPointF(5, 40)}));
            blade.addRect(QRectF(-16, 26, 32, 6));
            blade.addRect(QRectF(-4, 32, 8, 18));
            QTransform t;
            t.rotate(s * 35);
            p.addPath(t.map(blade));
        }
        // The blades cross at the origin. Merging them keeps a stroked outline from showing the
        // edges inside the crossing.
        return p.simplified();
    }
    if (name == "kesmo") {
        QPainterPath planet;
        planet.addEllipse(QPointF(0, 0), 28, 28);
        QPainterPath ringOuter, ringInner;
        ringOuter.addEllipse(QPointF(0, 0), 52, 16);
        ringInner.addEllipse(QPointF(0, 0), 40, 10);
        // The ring's opening is 40 wide on each side against a planet radius of 28, which leaves a
        // gap of 12 at either end of its long axis.
        QPainterPath ringPath = QTransform().rotate(-20).map(ringOuter.subtracted(ringInner));
        return planet.united(ringPath);
    }
    if (name == "vector" || name == "chevron") {
        p.addPolygon(QPolygonF({QPointF(-40, 30), QPointF(0, -30), QPointF(40, 30), QPointF(24, 30),
                                QPointF(0, -4), QPointF(-24, 30), QPointF(-40, 30)}));
        if (name == "vector") {
            p.addPolygon(QPolygonF({QPointF(-40, 50), QPointF(0, -10), QPointF(40, 50), QPointF(28, 50),
                                    QPointF(0, 10), QPointF(-28, 50)}));
            p.addEllipse(QPointF(0, -44), 7, 7);
        }
        // In "vector" the two chevrons overlap, on the centre line from y -10 to -4, and this
        // joins them. It also closes the second polygon, which does not repeat its first point.
        return p.simplified();
    }
    if (name == "chevron2") {
        for (int k = 0; k < 2; ++k) {
            // Each band is 16 thick and the second lies 36 lower, so a gap of 20 stays between
            // them: on the centre line the first ends at -14 and the second starts at 6.
            p.addPolygon(
                QPolygonF({QPointF(-42, 6 + k * 36), QPointF(0, -30 + k * 36), QPointF(42, 6 + k * 36),
                           QPointF(42, 22 + k * 36), QPointF(0, -14 + k * 36), QPointF(-42, 22 + k * 36)}));
        }
        return p.simplified();
    }
    if (name == "gold" || name == "crown") {
        p.addPolygon(QPolygonF({QPointF(-46, 30), QPointF(-50, -24), QPointF(-24, 0), QPointF(0, -40),
                                QPointF(24, 0), QPointF(50, -24), QPointF(46, 30)}));
        p.addRect(QRectF(-46, 34, 92, 12));
        p.addEllipse(QPointF(0, -44), 7, 7);
        return p.simplified();
    }
    if (name == "steeper" || name == "gear")
        return gear(34, 48, 9);
    if (name == "tonix") {
        p.moveTo(0, -52);
        p.cubicTo(20, -20, 40, 0, 40, 18);
        p.cubicTo(40, 40, 22, 50, 0, 50);
        p.cubicTo(-22, 50, -40, 40, -40, 18);
        p.cubicTo(-40, 0, -20, -20, 0, -52);
        QPainterPath hole;
        hole.addEllipse(QPointF(-12, 16), 7, 7);
        hole.addEllipse(QPointF(12, 16), 7, 7);
        hole.addRect(QRectF(-10, 30, 20, 6));
        return p.subtracted(hole);
    }
    if (name == "star")
        return star(50, 21, 5);
    if (name == "coin") {
        QPainterPath outer;
        outer.addEllipse(QPointF(0, 0), 48, 48);
        QPainterPath inner;
        inner.addEllipse(QPointF(0, 0), 38, 38);
        return outer.subtracted(inner).united(star(26, 11, 5));
    }
    if (name == "gift") {
        p.addRect(QRectF(-40, -10, 80, 56));
        p.addRect(QRectF(-46, -24, 92, 16));
        QPainterPath bowL, bowR;
        bowL.addEllipse(QPointF(-16, -36), 16, 10);
        bowR.addEllipse(QPointF(16, -36), 16, 10);
        QPainterPath ribbon;
        ribbon.addRect(QRectF(-6, -24, 12, 70));
        // The 12-wide ribbon is cut out, then put back at 0.4 of its width. A strip of 4.8
        // remains, with a gap of 3.6 on each side that sets it off from the box.
        return p.united(bowL).united(bowR).subtracted(ribbon).united(
            QTransform::fromScale(0.4, 1).map(ribbon));
    }
    if (name == "clover") {
        for (int i = 0; i < 4; ++i) {
            QPainterPath leaf;
            leaf.addEllipse(QPointF(0, -22), 18, 22);
            // The extra 45 degrees puts the leaves on the diagonals, so the stem comes down
            // between the lower two.
            p.addPath(QTransform().rotate(i * 90 + 45).map(leaf));
        }
        p.addRect(QRectF(-3, 10, 6, 40));
        return p.simplified();
    }
    if (name == "profile") {
        p.addEllipse(QPointF(0, -20), 22, 22);
        QPainterPath body;
        body.moveTo(-44, 50);
        body.cubicTo(-44, 10, -20, 6, 0, 6);
        body.cubicTo(20, 6, 44, 10, 44, 50);
        body.closeSubpath();
        return p.united(body);
    }
    if (name == "case") {
        p.addRoundedRect(QRectF(-48, -22, 96, 64), 10, 10);
        QPainterPath handle;
        handle.addRoundedRect(QRectF(-20, -40, 40, 22), 8, 8);
        QPainterPath handleHole;
        handleHole.addRoundedRect(QRectF(-12, -33, 24, 14), 4, 4);
        QPainterPath seam;
        seam.addRect(QRectF(-48, -2, 96, 5));
        QPainterPath latch;
        latch.addRoundedRect(QRectF(-9, -8, 18, 18), 4, 4);
        // The latch is added after the seam is cut, so it stays whole where it crosses the seam.
        return p.united(handle.subtracted(handleHole)).subtracted(seam).united(latch);
    }
    if (name == "inventory") {
        // The low bit of i picks the column and i / 2 the row, giving four 40-wide squares with 8
        // between them.
        for (int i = 0; i < 4; ++i)
            p.addRoundedRect(QRectF(i % 2 ? 4 : -44, i / 2 ? 4 : -44, 40, 40), 9, 9);
        return p;
    }
    if (name == "chat") {
        p.addRoundedRect(QRectF(-48, -40, 96, 66), 20, 20);
        p.addPolygon(QPolygonF({QPointF(-24, 20), QPointF(-30, 48), QPointF(2, 22)}));
        QPainterPath dots;
        for (int i = -1; i <= 1; ++i)
            dots.addEllipse(QPointF(i * 22, -7), 7, 7);
        return p.simplified().subtracted(dots);
    }
    if (name == "knife")
        return knifeGlyph("karambit");
    if (ShapeLibrary::known(name))
        return knifeGlyph(name);
    // An unknown name is not reported; it gets the same star as "star".
    return star(50, 21, 5);
}

QImage EmblemPainter::badge(const QString& glyphName, const QList<QColor>& colorsIn, const QString& label,
                            int size, bool hexagon) {
    QList<QColor> c = colorsIn;
    // c[0] colours the body, c[1] the glyph, c[2] the rim and label ribbon; missing entries are
    // filled with gold.
    while (c.size() < 3)
        c.append(QColor("#c8a040"));
    QImage img = paint::canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // From here on everything is in a 256 x 256 design space. The divisor is a double, so a size
    // of 128 gives 0.5 rather than 0.
    p.scale(size / 256.0, size / 256.0);
    QPainterPath shape;
    if (hexagon) {
        QPolygonF hex;
        // Corners start at 30 degrees and step by 60, so one lies straight down and one straight
        // up: the hexagon stands on a point.
        for (int k = 0; k < 6; ++k)
            hex << QPointF(128 + 112 * std::cos(M_PI / 6 + k * M_PI / 3),
                           124 + 112 * std::sin(M_PI / 6 + k * M_PI / 3));
        shape.addPolygon(hex);
        shape.closeSubpath();
    } else {
        shape.moveTo(128, 10);
        shape.cubicTo(170, 26, 206, 28, 232, 24);
        shape.cubicTo(236, 120, 210, 196, 128, 246);
        shape.cubicTo(46, 196, 20, 120, 24, 24);
        shape.cubicTo(50, 28, 86, 26, 128, 10);
        shape.closeSubpath();
    }
    // rim: bright metal in the collection's accent
    QLinearGradient rim(0, 0, 0, 256);
    paint::litStops(rim, c[2], 0.55, 0.5);
    p.fillPath(shape, rim);
    // Shrinks the shape about (128, 128), not the origin, so the rim shows all round. The shield's
    // top at y 10 moves to about 26.5, leaving a rim some 16 deep there.
    const QPainterPath inner =
        QTransform::fromTranslate(128, 128).scale(0.86, 0.86).translate(-128, -128).map(shape);
    QRadialGradient body(QPointF(110, 80), 190);
    body.setColorAt(0, mix(c[0], Qt::white, 0.18));
    body.setColorAt(0.6, c[0]);
    body.setColorAt(1, mix(c[0], Qt::black, 0.65));
    p.fillPath(inner, body);
    p.setPen(QPen(withAlpha(Qt::black, 0.5), 2));
    p.drawPath(inner);
    // the glyph with a soft halo
    const QPainterPath g = QTransform::fromTranslate(128, 112).scale(1.15, 1.15).map(glyph(glyphName));
    // The glow is made at the design size and the painter's scale fits it to the badge, so it must
    // stay 256 x 256 whatever size is.
    p.drawImage(0, 0, ItemPainter::glow(g, QSize(256, 256), mix(c[1], Qt::white, 0.2), 12));
    QLinearGradient gg(0, 50, 0, 180);
    gg.setColorAt(0, mix(c[1], Qt::white, 0.7));
    gg.setColorAt(1, c[1]);
    p.fillPath(g, gg);
    p.setPen(QPen(withAlpha(Qt::black, 0.45), 2));
    p.drawPath(g);
    // gloss over the top half
    p.save();
    p.setClipPath(inner);
    QLinearGradient gloss(0, 20, 0, 130);
    gloss.setColorAt(0, withAlpha(Qt::white, 0.28));
    gloss.setColorAt(1, withAlpha(Qt::white, 0.0));
    p.fillRect(QRectF(0, 0, 256, 120), gloss);
    p.restore();
    if (!label.isEmpty()) {
        const QRectF band(34, 176, 188, 40);
        QPainterPath ribbon;
        ribbon.addRoundedRect(band, 8, 8);
        QLinearGradient rg(band.topLeft(), band.bottomLeft());
        rg.setColorAt(0, mix(c[2], Qt::white, 0.3));
        rg.setColorAt(1, mix(c[2], Qt::black, 0.35));
        p.fillPath(ribbon, rg);
        p.setPen(QPen(withAlpha(Qt::black, 0.6), 2));
        p.drawPath(ribbon);
        // Labels of eight or more characters get the smaller type to fit the band.
        p.setFont(font(label.size() > 7 ? 20 : 24));
        p.setPen(withAlpha(Qt::black, 0.55));
        p.drawText(band.translated(1.5, 1.5), Qt::AlignCenter, label.toUpper());
        p.setPen(Qt::white);
        p.drawText(band, Qt::AlignCenter, label.toUpper());
    }
    return img;
}

QImage EmblemPainter::statTrackOverlay() {
    QImage img = paint::canvas(512, 256);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor orange("#ff8a1c");
    // corner brackets
    p.setPen(QPen(orange, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QPointF& corner : {QPointF(10, 10), QPointF(502, 10), QPointF(10, 246), QPointF(502, 246)}) {
        // The signs turn both arms towards the middle of the image. For the corner (502, 10) they
        // are -1 and 1, so the line runs (502, 46), (502, 10), (466, 10).
        const double sx = corner.x() < 256 ? 1 : -1, sy = corner.y() < 128 ? 1 : -1;
        p.drawPolyline(QPolygonF({corner + QPointF(0, 36 * sy), corner, corner + QPointF(36 * sx, 0)}));
    }
    // the tag
    const QRectF tag(18, 18, 176, 46);
    QPainterPath pill;
    pill.addRoundedRect(tag, 12, 12);
    QLinearGradient g(tag.topLeft(), tag.bottomLeft());
    g.setColorAt(0, QColor("#ffb347"));
    g.setColorAt(1, QColor("#e0520c"));
    p.fillPath(pill, g);
    p.setPen(QPen(QColor(60, 20, 0, 200), 2));
    p.drawPath(pill);
    p.setFont(font(26));
    p.setPen(QColor(80, 24, 0));
    // The dark copy, shifted by 1.5, has to come before the white text to act as its shadow.
    p.drawText(tag.translated(1.5, 1.5), Qt::AlignCenter, "StatTrack");
    p.setPen(Qt::white);
    p.drawText(tag, Qt::AlignCenter, "StatTrack");
    return img;
}

QImage EmblemPainter::tabIcon(const QString& glyphName, bool pressed) {
    QImage img = paint::canvas(128, 128);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // At 0.9 a 100-unit glyph covers 19 to 109 of the 128 canvas, which matches the gradients
    // below and leaves a margin for the glow.
    const QPainterPath g = QTransform::fromTranslate(64, 64).scale(0.9, 0.9).map(glyph(glyphName));
    if (pressed) {
        p.drawImage(0, 0, ItemPainter::glow(g, QSize(128, 128), QColor("#ffae2b"), 10));
        QLinearGradient gg(0, 20, 0, 110);
        gg.setColorAt(0, QColor("#ffe08a"));
        gg.setColorAt(1, QColor("#ff8f1f"));
        p.fillPath(g, gg);
    } else {
        QLinearGradient gg(0, 20, 0, 110);
        gg.setColorAt(0, QColor("#e6e9f0"));
        gg.setColorAt(1, QColor("#8d93a3"));
        p.fillPath(g, gg);
    }
    p.setPen(QPen(QColor(0, 0, 0, 110), 1.5));
    p.drawPath(g);
    return img;
}

QImage EmblemPainter::tabMarker(bool active) {
    QImage img = paint::canvas(128, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bar;
    // A radius of half the bar's height makes the ends fully round; the 8-unit margin leaves space
    // for the active glow.
    bar.addRoundedRect(QRectF(8, 8, 112, 8), 4, 4);
    if (active) {
        p.drawImage(0, 0, ItemPainter::glow(bar, QSize(128, 24), QColor("#ffae2b"), 8));
        p.fillPath(bar, QColor("#ffb640"));
    } else {
        p.fillPath(bar, QColor(120, 126, 140, 150));
    }
    return img;
}

QImage EmblemPainter::coin(int size) {
    QImage img = paint::canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 128.0, size / 128.0);
    // The gradient's centre lies up and left of the coin's own at (64, 64), so the light seems to
    // come from there.
    QRadialGradient g(QPointF(48, 40), 80);
    g.setColorAt(0, QColor("#fff3b0"));
    g.setColorAt(0.5, QColor("#f5c030"));
    g.setColorAt(1, QColor("#b07010"));
    p.setBrush(g);
    p.setPen(QPen(QColor("#7a4a05"), 3));
    p.drawEllipse(QPointF(64, 64), 58, 58);
    // Needed before the inner ring and the star outline: both are stroked with calls that also
    // fill, and the gold gradient would cover what is beneath them.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 250, 220, 180), 3));
    p.drawEllipse(QPointF(64, 64), 46, 46);
    const QPainterPath s = QTransform::fromTranslate(64, 66).scale(0.62, 0.62).map(star(50, 21, 5));
    p.fillPath(s, QColor("#c98a12"));
    p.setPen(QPen(QColor(255, 245, 200, 200), 2));
    p.drawPath(s);
    return img;
}

QImage EmblemPainter::appIcon() {
    QImage img = paint::canvas(512, 512);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bg;
    bg.addRoundedRect(QRectF(16, 16, 480, 480), 96, 96);
    QRadialGradient g(QPointF(256, 200), 360);
    g.setColorAt(0, QColor("#3a2a6a"));
    g.setColorAt(1, QColor("#0c0a18"));
    p.fillPath(bg, g);
    QRadialGradient burst(QPointF(256, 250), 220);
    burst.setColorAt(0, QColor(255, 190, 60, 200));
    burst.setColorAt(1, QColor(255, 120, 20, 0));
    // Filling the same rounded square keeps the burst inside the icon's corners; its outer colour
    // has zero alpha, so it fades into the background.
    p.fillPath(bg, burst);
    const QPainterPath caseGlyph = QTransform::fromTranslate(256, 300).scale(3.0, 3.0).map(glyph("case"));
    QLinearGradient cg(0, 200, 0, 440);
    cg.setColorAt(0, QColor("#ffd66b"));
    cg.setColorAt(1, QColor("#d0740f"));
    p.fillPath(caseGlyph, cg);
    p.setPen(QPen(QColor(60, 30, 0), 5));
    p.drawPath(caseGlyph);
    // The knife comes last, so it lies in front of the case where the two overlap.
    const QPainterPath k = QTransform::fromTranslate(256, 150).scale(2.2, 2.2).map(glyph("karambit"));
    p.fillPath(k, QColor("#f4f7ff"));
    p.setPen(QPen(QColor("#ff3b30"), 5));
    p.drawPath(k);
    return img;
}
