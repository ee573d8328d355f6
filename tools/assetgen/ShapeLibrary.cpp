/*
 * Turns a model name into a side-view silhouette assembled from overlapping parts, each with a
 * thickness and material, and from painted decals. Names are looked up in a table of builder
 * functions: guns mostly fill in a LongGun or Pistol parameter set and pass it to build(), while
 * the revolver and the knives are drawn with fixed coordinates. In the drawings x runs towards the
 * muzzle or blade tip and y grows downwards, so "above" means a smaller y. Neighbouring parts are
 * made to overlap by a few units so that no gap shows between them. The finished shape goes
 * through fitToPicture() once, after its last part has been added.
 */
#include "ShapeLibrary.h"

#include "Paint.h"

#include <QHash>
#include <cmath>
#include <functional>

namespace {

using M = Silhouette::Material;
using DK = Silhouette::Decal::Kind;

// x and y are the top left corner, not the centre. Qt limits the radius to half of each side, so a
// radius that is too large gives round ends instead of a broken outline.
QPainterPath rr(double x, double y, double w, double h, double r) {
    QPainterPath p;
    p.addRoundedRect(QRectF(x, y, w, h), r, r);
    return p;
}
QPainterPath rect(double x, double y, double w, double h) {
    QPainterPath p;
    p.addRect(QRectF(x, y, w, h));
    return p;
}
QPainterPath poly(std::initializer_list<QPointF> pts) {
    return paint::polygon(pts);
}
// Takes the centre and radius, unlike rr() and rect(), which take a corner and a size.
QPainterPath circle(double cx, double cy, double r) {
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), r, r);
    return p;
}
// A ring as a chain of quads, so that the hole stays open in the mesh and in the picture.
void ring(Silhouette& s, double cx, double cy, double r0, double r1, double thick, M m, int segments = 16) {
    for (int i = 0; i < segments; ++i) {
        // The end angle reaches 8% of a step into the next quad. With 16 segments a step is 22.5
        // degrees and each quad spans 24.3, so neighbours overlap by 1.8 degrees and rounding
        // cannot leave hairline gaps between them.
        const double a0 = 2 * M_PI * i / segments, a1 = 2 * M_PI * (i + 1.08) / segments;
        // The corners go inner, outer, outer, inner, which keeps each quad a simple outline.
        // Swapping two of them would make it cross itself like a bow tie.
        s.addPart(QPolygonF({QPointF(cx + r0 * std::cos(a0), cy + r0 * std::sin(a0)),
                             QPointF(cx + r1 * std::cos(a0), cy + r1 * std::sin(a0)),
                             QPointF(cx + r1 * std::cos(a1), cy + r1 * std::sin(a1)),
                             QPointF(cx + r0 * std::cos(a1), cy + r0 * std::sin(a1))}),
                  thick, m);
    }
}
// Evenly spaced slots, painted.
void vents(Silhouette& s, double x, double y, double w, double h, int n, double gap, DK kind = DK::Shadow) {
    // x is the left edge of the first slot and the pitch is w + gap, so the row is n * w + (n - 1)
    // * gap wide. The corner radius is half the shorter side, which gives fully rounded ends
    // whether a slot lies flat or stands upright. A count of zero or less paints nothing.
    for (int i = 0; i < n; ++i)
        s.addDecal(rr(x + i * (w + gap), y, w, h, std::min(w, h) / 2), kind);
}

// ---- long guns: rifles, SMGs, snipers, shotguns, heavy ------------------------------------------------
struct LongGun {
    // The defaults are a complete rifle. They are used unchanged for "vark" and for unknown names,
    // and they fill in whatever a recipe leaves unset, so changing one alters several guns.
    // "brann", for example, sets neither guardH nor barrelH and so gets 46 and 14.
    double recvLen = 300, recvH = 56;
    double guardLen = 200, guardH = 46;
    // Styles 0 and 2 also share a long painted slot along the side.
    int guardStyle = 0;  // 0 rounded, 1 railed with vents, 2 tapered, 3 perforated shroud
    double barrelLen = 160, barrelH = 14;
    int muzzle = 1;  // 0 plain, 1 brake, 2 suppressor, 3 flash hider, 4 big brake
    // Tube is drawn from the receiver, guard and barrel sizes and ignores magLen, magW and magX.
    // The other magazines hang from a well under the receiver.
    enum Mag { NoMag, Curved, Straight, Drum, Box, Tube } mag = Curved;
    // magX is the rear edge of the magazine, measured from the rear of the receiver. It may be
    // negative, which puts the magazine behind the receiver, under a Bullpup stock. For a Drum,
    // magLen sets the diameter and magW only the neck.
    double magLen = 140, magW = 52, magX = 170;
    enum Stock { NoStock, Solid, Skeleton, Thumbhole, Wire, Bullpup } stock = Solid;
    // Measured backwards from the receiver, so the stock's rear end is at x = -stockLen, with the
    // butt plate reaching a little further.
    double stockLen = 250;
    enum Sight { Iron, Scope, Handle, Dot } sight = Iron;
    // These are independent of the other choices. gripMag adds a magazine below the grip but does
    // not remove the normal one, so a recipe that wants only the grip magazine must also set mag
    // to NoMag.
    bool bipod = false, pump = false, foregrip = false, bolt = false, gripMag = false;
    double gripX = 60;
};

// Places everything relative to the receiver, whose rear end is x = 0 and whose centre line,
// shared with the barrel, is y = 0. Positions are chained: receiver length gives the handguard
// start, guard length the barrel start, and barrel length the muzzle. A longer receiver therefore
// pushes everything in front of it forward, while the stock grows towards negative x.
Silhouette build(const LongGun& g) {
    Silhouette s;
    // With recvH = 56 the receiver runs from y = -28 to y = 28. The sights are placed from top;
    // the grip, trigger and magazine are placed from bottom.
    const double top = -g.recvH / 2, bottom = g.recvH / 2;
    const double L = g.recvLen;
    // receiver and lower
    s.addPart(poly({{0, top + 4}, {8, top}, {L - 14, top}, {L, top + 10}, {L, bottom}, {0, bottom}}),
              g.recvH * 0.56, M::Skin);
    s.addDecal(rr(L * 0.42, top + 12, L * 0.22, 13, 4), DK::Shadow);  // ejection port
    s.addDecal(rect(4, top + 6, L - 24, 3), DK::Light);
    s.addDecal(rect(6, -1, L - 12, 2), DK::Line);
    // The magazine well is 10 units wider than the magazine on both sides. It ends at bottom + 12,
    // while the magazine starts at bottom + 10, so the two overlap by 2. NoMag and Tube have
    // nothing to insert here and get no well.
    if (g.mag != LongGun::NoMag && g.mag != LongGun::Tube) {
        s.addPart(rr(g.magX - 10, bottom - 8, g.magW + 20, 20, 5), g.recvH * 0.5, M::Skin);
    }
    // handguard
    const double gx = L - 6, gy = -g.guardH / 2 + 3;
    // The taper takes 7 units off both the top and bottom at the front, so a guard 54 high ends 40
    // high. The height must stay above 14 or the two edges would meet.
    if (g.guardStyle == 2) {
        s.addPart(poly({{gx, gy},
                        {gx + g.guardLen, gy + 7},
                        {gx + g.guardLen, gy + g.guardH - 7},
                        {gx, gy + g.guardH}}),
                  g.guardH * 0.7, M::Skin);
    } else {
        s.addPart(rr(gx, gy, g.guardLen, g.guardH, g.guardStyle == 0 ? g.guardH / 2.6 : 5), g.guardH * 0.7,
                  g.guardStyle == 3 ? M::Dark : M::Skin);
    }
    if (g.guardStyle == 1) {
        // One slot is painted per 40 units of guard, at a pitch of 38. A guard of 200 gets 5
        // slots, which run from 20 to 194 and so stay inside it. The pitch has to stay below 40
        // for longer guards to keep their slots inside.
        vents(s, gx + 20, gy + g.guardH * 0.35, 22, 10, static_cast<int>(g.guardLen / 40), 16);
        s.addDecal(rect(gx + 4, gy + 3, g.guardLen - 8, 4), DK::Line);
    } else if (g.guardStyle == 3) {
        // Two rows of holes at a pitch of 26. The lower row is shifted by 13, half the pitch,
        // which gives the staggered pattern.
        for (int i = 0; i < static_cast<int>(g.guardLen / 26); ++i) {
            s.addDecal(circle(gx + 18 + i * 26, gy + g.guardH * 0.33, 5), DK::Shadow);
            s.addDecal(circle(gx + 31 + i * 26, gy + g.guardH * 0.68, 5), DK::Shadow);
        }
    } else {
        // The slot is inset by 14 at both ends, so the guard must be longer than 28.
        s.addDecal(rr(gx + 14, gy + g.guardH * 0.55, g.guardLen - 28, 5, 2), DK::Shadow);
    }
    // barrel and muzzle
    const double bx = gx + g.guardLen - 8, end = bx + g.barrelLen;
    // The extra 8 units carry the barrel past end, so it reaches into whichever muzzle device is
    // added there. With a plain muzzle they are simply the tip of the barrel.
    s.addPart(rect(bx, -g.barrelH / 2, g.barrelLen + 8, g.barrelH), g.barrelH, M::Metal);
    const double bh = g.barrelH;
    // The heights and thicknesses of the devices are multiples of the barrel height, so they keep
    // their proportions on thick and thin barrels, while their lengths are fixed. Any value not
    // listed leaves the barrel plain.
    switch (g.muzzle) {
        case 1:
            s.addPart(rr(end, -bh * 0.95, 44, bh * 1.9, 3), bh * 1.6, M::Metal);
            vents(s, end + 8, -bh * 0.8, 6, bh * 1.6, 3, 6);
            break;
        case 2:
            // This one starts 30 units behind end and so swallows part of the barrel. With a
            // barrelLen of 40, as in "vell", it begins only 2 units in front of the guard and
            // almost no bare barrel shows.
            s.addPart(rr(end - 30, -bh * 1.45, 150, bh * 2.9, bh * 1.1), bh * 2.6, M::Dark);
            s.addDecal(rect(end - 10, -bh * 1.45, 6, bh * 2.9), DK::Line);
            break;
        case 3:
            s.addPart(rect(end, -bh * 0.75, 34, bh * 1.5), bh * 1.3, M::Metal);
            // With a single slot the gap has no effect, so 0 is passed.
            vents(s, end + 6, -bh * 0.2, 18, 4, 1, 0);
            break;
        case 4:
            s.addPart(rr(end, -bh * 1.3, 64, bh * 2.6, 4), bh * 2.2, M::Metal);
            vents(s, end + 8, -bh * 1.1, 9, bh * 2.2, 4, 6);
            break;
        default:
            break;
    }
    // sights
    if (g.sight == LongGun::Iron || g.sight == LongGun::Dot) {
        // The post stands on the front of the handguard, so its height follows gy and not the
        // receiver top. The blade on it reaches 2 units down into the tapered base.
        const double fx = bx - 30;
        s.addPart(poly({{fx - 6, gy + 4}, {fx + 20, gy + 4}, {fx + 12, gy - 30}, {fx + 2, gy - 30}}), 10,
                  M::Metal);
        s.addPart(rect(fx + 4, gy - 44, 6, 16), 6, M::Metal);
    }
    if (g.sight == LongGun::Iron)
        s.addPart(rr(L * 0.72, top - 16, 36, 19, 3), 14, M::Metal);
    if (g.sight == LongGun::Scope) {
        // The tube is 30 high and starts 58 above the receiver, which leaves 28 units of clearance
        // for the mounts to bridge. Position and length are fractions of L, so the scope scales
        // with the receiver.
        const double sx = L * 0.08, sw = L * 0.86, sy = top - 58;
        s.addPart(rr(sx, sy, sw, 30, 15), 30, M::Dark);
        // The front bell widens from 26 to 54 units and starts 16 inside the tube. The eyepiece at
        // the other end overlaps the tube by 10.
        s.addPart(poly({{sx + sw - 16, sy + 2},
                        {sx + sw + 58, sy - 12},
                        {sx + sw + 58, sy + 42},
                        {sx + sw - 16, sy + 28}}),
                  44, M::Dark);
        s.addPart(rr(sx - 46, sy - 6, 56, 42, 8), 38, M::Dark);
        s.addPart(rr(sx + sw * 0.42, sy - 20, 30, 22, 3), 22, M::Metal);
        // The height works out at 34 because sy is top - 58. The mount therefore begins 4 units
        // inside the tube and ends 2 units inside the receiver. If the scope is raised, the height
        // expression follows by itself.
        s.addPart(rect(sx + sw * 0.18, sy + 26, 24, top - sy - 24), 18, M::Metal);
        s.addPart(rect(sx + sw * 0.7, sy + 26, 24, top - sy - 24), 18, M::Metal);
        s.addDecal(rr(sx + sw + 44, sy - 6, 10, 30, 5), DK::MetalInlay);
        s.addDecal(rect(sx + 12, sy + 6, sw - 30, 4), DK::Light);
    }
    if (g.sight == LongGun::Handle) {
        s.addPart(rect(L * 0.12, top - 34, 20, 36), 16, M::Skin);
        s.addPart(rect(L * 0.7, top - 34, 20, 36), 16, M::Skin);
        // The bar overlaps the tops of both legs by 4 units. It spans 0.08 to 0.8 of L, so it
        // extends past the legs at both ends.
        s.addPart(rr(L * 0.08, top - 46, L * 0.72, 16, 7), 18, M::Skin);
    }
    if (g.sight == LongGun::Dot) {
        // Only the position scales with L; the housing stays 76 wide. The mount below it overlaps
        // both the housing and the receiver so that the sight does not float.
        s.addPart(rr(L * 0.5, top - 42, 76, 40, 10), 30, M::Dark);
        s.addPart(rect(L * 0.52, top - 6, 60, 8), 24, M::Metal);
        s.addDecal(rr(L * 0.5 + 60, top - 34, 8, 24, 4), DK::MetalInlay);
    }
    // grip and trigger
    const double gpx = g.gripX;
    // The grip starts 6 units inside the receiver and slants backwards. The control point of the
    // curve at bottom + 112 is not reached: the heel's lowest point is about bottom + 105.
    QPainterPath grip;
    grip.moveTo(gpx, bottom - 6);
    grip.lineTo(gpx + 48, bottom - 6);
    grip.lineTo(gpx + 26, bottom + 98);
    grip.quadTo(gpx + 2, bottom + 112, gpx - 24, bottom + 98);
    grip.closeSubpath();
    s.addPart(grip, 42, M::Dark);
    // The grooves move back 6 units for every 18 they go down, so that they follow the slant of
    // the grip.
    for (int i = 0; i < 4; ++i)
        s.addDecal(rect(gpx + 8 - i * 6, bottom + 20 + i * 18, 26, 4), DK::Shadow);
    if (g.gripMag) {
        // Starts 8 units above the grip's lower corners to hide the joint, then continues the same
        // backward slant.
        s.addPart(poly({{gpx - 22, bottom + 90},
                        {gpx + 26, bottom + 90},
                        {gpx + 12, bottom + 170},
                        {gpx - 36, bottom + 170}}),
                  30, M::Skin);
    }
    // The trigger guard is an open frame made of this bar and the front post below. Its rear side
    // is the grip itself, whose front edge lies close to gpx + 40 at this height, so moving gripX
    // moves the whole group together.
    s.addPart(rr(gpx + 40, bottom + 30, 72, 7, 3), 9, M::Metal);
    s.addPart(rect(gpx + 104, bottom - 4, 8, 40), 9, M::Metal);
    // The trigger ends at bottom + 22, which leaves 8 units of space above the guard bar.
    s.addPart(rr(gpx + 64, bottom - 4, 8, 26, 4), 6, M::Metal);
    // magazine
    const double mx = g.magX, mw = g.magW, ml = g.magLen, mb = bottom + 10;
    switch (g.mag) {
        case LongGun::Curved: {
            // Both long edges bend forward by half the magazine length. With a length of 140 the
            // front edge ends 70 units further forward than it began, and the lower edge slopes
            // because its rear corner is 8 units deeper.
            QPainterPath m;
            m.moveTo(mx, mb);
            m.lineTo(mx + mw, mb);
            m.quadTo(mx + mw + ml * 0.12, mb + ml * 0.55, mx + mw + ml * 0.5, mb + ml);
            m.lineTo(mx + ml * 0.5 + 4, mb + ml + 8);
            m.quadTo(mx + ml * 0.1, mb + ml * 0.6, mx, mb);
            m.closeSubpath();
            s.addPart(m, mw * 0.5, M::Skin);
            // Starts at 1 so that no line falls on the edge where the magazine meets the well. The
            // lines step forward as they go down, to follow the curve.
            for (int i = 1; i < 4; ++i)
                s.addDecal(rect(mx + 10 + i * ml * 0.1, mb + i * ml * 0.22, mw * 0.55, 3), DK::Line);
            break;
        }
        case LongGun::Straight:
            // The forward lean is a fixed 14 units whatever the length. The base plate added next
            // overhangs the lower edge by 6 units on both sides.
            s.addPart(poly({{mx, mb}, {mx + mw, mb}, {mx + mw + 14, mb + ml}, {mx + 14, mb + ml}}), mw * 0.45,
                      M::Skin);
            s.addPart(rr(mx + 8, mb + ml - 6, mw + 12, 14, 4), mw * 0.5, M::Dark);
            // The line stops 14 units before the end, so magLen must be greater than 26.
            s.addDecal(rect(mx + 10, mb + 12, 4, ml - 26), DK::Line);
            break;
        case LongGun::Drum:
            // The neck is needed because the drum's top edge lies below mb. With a length of 150
            // the drum has a radius of 67.5 around mb + 72, so it starts 4.5 units down, and the
            // neck reaches mb + 22 to join it.
            s.addPart(rect(mx, mb - 4, mw, 26), mw * 0.5, M::Skin);
            s.addPart(circle(mx + mw / 2, mb + ml * 0.48, ml * 0.45), ml * 0.5, M::Skin);
            s.addDecal(circle(mx + mw / 2, mb + ml * 0.48, ml * 0.16), DK::MetalInlay);
            break;
        case LongGun::Box:
            s.addPart(rr(mx, mb - 6, mw, ml, 8), mw * 0.55, M::Skin);
            // The painted panel needs magLen above 34 and magW above 20 to keep a positive size.
            // The shortest box magazine in the table, 60 long, leaves a panel 26 high.
            s.addDecal(rr(mx + 10, mb + 10, mw - 20, ml - 34, 4), DK::Shadow);
            break;
        case LongGun::Tube:
            // Runs under the barrel and stops short of the muzzle. For "muldo" it goes from x =
            // 230 to x = 580, while the barrel's end is at 666.
            s.addPart(rr(L - 30, bottom - 14, g.guardLen + g.barrelLen * 0.75, 22, 10), 22, M::Metal);
            break;
        default:
            break;
    }
    // stock
    const double sl = g.stockLen;
    // The stock shapes begin 2 units inside the receiver, or 4 for Bullpup, and finish with a
    // plate across the rear. The plate heights contain bottom - top, which is recvH, so they grow
    // with the receiver.
    switch (g.stock) {
        case LongGun::Solid:
            s.addPart(poly({{2, top + 4},
                            {-sl, top + 14},
                            {-sl, bottom + 72},
                            {-sl * 0.4, bottom + 34},
                            {2, bottom}}),
                      g.recvH * 0.5, M::Skin);
            // The plate extends 4 units above and below the stock's rear edge. With recvH = 56 it
            // is 122 high, from y = -18 to y = 104.
            s.addPart(rr(-sl - 16, top + 10, 22, bottom + 66 - top, 6), g.recvH * 0.55, M::Dark);
            s.addDecal(poly({{-sl * 0.2, top + 16},
                             {-sl * 0.85, top + 22},
                             {-sl * 0.85, top + 28},
                             {-sl * 0.2, top + 22}}),
                       DK::Light);
            break;
        case LongGun::Skeleton:
            // The opening is made by leaving space between two separate arms, not by cutting a
            // hole. The plate at the rear closes it. At the receiver the gap is recvH - 44, so a
            // receiver of 54 leaves 10 units.
            s.addPart(poly({{2, top + 4}, {-sl, top + 8}, {-sl, top + 36}, {2, top + 30}}), g.recvH * 0.42,
                      M::Skin);
            s.addPart(poly({{2, bottom - 14},
                            {-sl * 0.55, bottom + 22},
                            {-sl, bottom + 44},
                            {-sl, bottom + 70},
                            {-sl * 0.55, bottom + 46},
                            {2, bottom + 12}}),
                      g.recvH * 0.42, M::Skin);
            s.addPart(rr(-sl - 22, top + 2, 34, bottom + 72 - top, 9), g.recvH * 0.5, M::Dark);
            s.addDecal(rect(-sl * 0.9, top + 14, sl * 0.8, 4), DK::Light);
            break;
        case LongGun::Thumbhole:
            s.addPart(
                poly({{2, top + 2}, {-sl, top - 2}, {-sl, top + 30}, {-sl * 0.5, top + 30}, {2, top + 26}}),
                g.recvH * 0.5, M::Skin);
            // The upper and lower pieces leave the opening between them, and the block that
            // follows joins them at the rear. The dark pad overlaps that block by 4 units.
            s.addPart(poly({{2, bottom - 8},
                            {-sl * 0.3, bottom + 18},
                            {-sl, bottom + 40},
                            {-sl, bottom + 64},
                            {-sl * 0.4, bottom + 60},
                            {-sl * 0.3, bottom + 38},
                            {2, bottom + 14}}),
                      g.recvH * 0.5, M::Skin);
            s.addPart(rr(-sl - 14, top - 4, 30, bottom + 70 - top, 8), g.recvH * 0.55, M::Skin);
            s.addPart(rr(-sl - 24, top - 2, 14, bottom + 66 - top, 5), g.recvH * 0.55, M::Dark);
            break;
        case LongGun::Wire:
            // The rods have a fixed thickness of 12, unlike the other stocks, whose thickness
            // follows recvH.
            s.addPart(poly({{2, top + 8}, {-sl, top + 12}, {-sl, top + 24}, {2, top + 20}}), 12, M::Metal);
            s.addPart(poly({{2, bottom - 14}, {-sl, bottom + 8}, {-sl, bottom + 20}, {2, bottom - 2}}), 12,
                      M::Metal);
            s.addPart(rr(-sl - 16, top + 2, 24, bottom + 26 - top, 7), 28, M::Dark);
            break;
        case LongGun::Bullpup:
            // Continues the receiver backwards at full height and drops to 40 below it. A magazine
            // with a negative magX starts inside this body: for "korsa" it shows from bottom + 40
            // down to about bottom + 140.
            s.addPart(
                poly({{4, top}, {-sl, top + 4}, {-sl, bottom + 40}, {-sl * 0.3, bottom + 40}, {4, bottom}}),
                g.recvH * 0.6, M::Skin);
            s.addPart(rr(-sl - 14, top + 2, 20, bottom + 38 - top, 6), g.recvH * 0.6, M::Dark);
            s.addDecal(rr(-sl * 0.7, top + 12, sl * 0.4, 10, 4), DK::Shadow);
            break;
        default:
            break;
    }
    // extras
    if (g.bipod) {
        // The legs are drawn folded forward as one bar. It starts at 45% of the guard and ends
        // half a barrel length beyond the guard's front, so it stays behind the muzzle.
        const double px = gx + g.guardLen * 0.45;
        s.addPart(rr(px, gy + g.guardH - 4, g.guardLen * 0.55 + g.barrelLen * 0.5, 10, 4), 10, M::Metal);
        s.addPart(rr(px - 10, gy + g.guardH - 10, 26, 22, 5), 18, M::Metal);
    }
    if (g.pump) {
        // Placed from the receiver's lower edge, not from the guard, because the Tube magazine is
        // placed from there too. With bottom at 30 the pump covers y = 20 to 56 and so wraps the
        // tube at 16 to 38.
        s.addPart(rr(gx + g.guardLen * 0.12, bottom - 10, g.guardLen * 0.6, 36, 12), 34, M::Dark);
        // One groove per 14 units over half the guard length, and 14 is also the pitch (6 + 8). A
        // guard of 140 gets 5 grooves.
        vents(s, gx + g.guardLen * 0.16, bottom - 2, 6, 20, static_cast<int>(g.guardLen * 0.5 / 14), 8);
    }
    if (g.foregrip) {
        s.addPart(rr(gx + g.guardLen * 0.4, gy + g.guardH - 6, 30, 76, 10), 30, M::Dark);
    }
    if (g.bolt) {
        // The handle hangs down over the side of the receiver. The knob is centred on the 10 unit
        // wide rod, hence the + 5, and overlaps its lower end.
        s.addPart(rect(L * 0.66, -6, 10, 44), 10, M::Metal);
        s.addPart(circle(L * 0.66 + 5, 42, 12), 22, M::Metal);
    }
    return s;
}

// ---- pistols ---------------------------------------------------------------------------------------------
struct Pistol {
    // The defaults are the plain pistol "pelka", and the other recipes change only what differs.
    // gripRake is how far the bottom of the grip is moved back relative to its top, so 0 would
    // make the grip nearly upright.
    double slideLen = 220, slideH = 38;
    double gripLen = 118, gripRake = 26;
    bool extMag = false, compensator = false, hammer = false, railLight = false, stubStock = false;
};

// Here the origin is the lower rear corner of the slide, not the bore as for long guns: the slide
// fills y = -H to 0 and the frame and grip lie below. Lengths along the slide are mostly fractions
// of L, while the grip has its own measurements.
Silhouette build(const Pistol& p) {
    Silhouette s;
    const double L = p.slideLen, H = p.slideH;
    s.addPart(poly({{0, -H + 4}, {6, -H}, {L - 8, -H}, {L, -H + 8}, {L, 0}, {0, 0}}), H * 0.72, M::Skin);
    for (int i = 0; i < 6; ++i)
        s.addDecal(rect(12 + i * 8, -H + 8, 3, H - 14), DK::Shadow);
    s.addDecal(rr(L * 0.45, -H + 8, L * 0.22, 10, 3), DK::Shadow);
    s.addDecal(rect(6, -H + 3, L - 16, 3), DK::Light);
    // The frame overlaps the slide by 2 units and ends 16 units before its front.
    s.addPart(poly({{8, -2}, {L - 16, -2}, {L - 20, 16}, {L * 0.55, 18}, {L * 0.3, 16}, {8, 16}}), H * 0.62,
              M::Dark);
    s.addPart(rect(L - 2, -H * 0.68, 12, 14), 12, M::Metal);
    s.addPart(rect(8, -H - 8, 16, 9), 10, M::Metal);
    s.addPart(rect(L - 20, -H - 7, 9, 8), 8, M::Metal);
    // Only the lower points contain gripRake and gripLen. The top stays fixed to the frame, so any
    // grip length joins it in the same way. With the defaults the front edge goes from x = 62 at
    // the top to x = 36 at the bottom.
    QPainterPath grip;
    grip.moveTo(-4, -4);
    grip.lineTo(62, 8);
    grip.lineTo(62 - p.gripRake, 14 + p.gripLen);
    grip.quadTo(30 - p.gripRake, 24 + p.gripLen, -6 - p.gripRake, 10 + p.gripLen);
    grip.lineTo(-10, 10);
    grip.quadTo(-18, 4, -14, -6);
    grip.closeSubpath();
    s.addPart(grip, H * 0.8, M::Dark);
    // The steps are fractions of the rake and length, so the lines follow the slant and spread out
    // on a longer grip. With the defaults each line is about 4.3 units further back and 18.2
    // lower.
    for (int i = 0; i < 5; ++i)
        s.addDecal(rect(8 - i * p.gripRake / 6, 30 + i * p.gripLen / 6.5, 40, 4), DK::Shadow);
    if (p.extMag) {
        // The top edge lies inside the bottom of the grip. The factor of 1.5 carries the slant on
        // below it: with a rake of 30 the front edge moves from x = 26 back to x = 9.
        s.addPart(poly({{-6 - p.gripRake, 6 + p.gripLen},
                        {56 - p.gripRake, 10 + p.gripLen},
                        {54 - p.gripRake * 1.5, 80 + p.gripLen},
                        {-4 - p.gripRake * 1.5, 80 + p.gripLen}}),
                  H * 0.55, M::Skin);
    }
    // trigger guard and trigger
    s.addPart(rr(L * 0.28, 40, L * 0.34, 7, 3), 9, M::Dark);
    // The guard's length scales with the slide but its depth does not, so a long slide stretches
    // it forwards only. The trigger ends 6 units above the bar.
    s.addPart(rect(L * 0.6, 12, 8, 34), 9, M::Dark);
    s.addPart(rr(L * 0.4, 12, 7, 22, 3), 6, M::Metal);
    if (p.hammer)
        s.addPart(poly({{2, -H + 6}, {-16, -H - 2}, {-20, -H + 8}, {2, -H * 0.4}}), 10, M::Metal);
    if (p.compensator) {
        // Overlaps the slide by 6 units and covers the short barrel stub, which ends at L + 10.
        // The three slots end at L + 41, inside the block's front edge at L + 46.
        s.addPart(rr(L - 6, -H - 2, 52, H + 4, 5), H * 0.72, M::Skin);
        vents(s, L + 8, -H + 4, 7, 12, 3, 6);
    }
    if (p.railLight) {
        s.addPart(rr(L * 0.66, 14, L * 0.3, 22, 6), 20, M::Dark);
        s.addDecal(rr(L * 0.94, 17, 6, 16, 3), DK::MetalInlay);
    }
    if (p.stubStock) {
        s.addPart(poly({{-10, -H * 0.7}, {-120, -H * 0.3}, {-120, 30}, {-100, 34}, {-20, 10}}), 16, M::Metal);
        s.addPart(rr(-132, -H * 0.45, 18, H * 0.45 + 48, 6), 24, M::Dark);
    }
    return s;
}

// Shares no parameters with build(const Pistol&), since frame, cylinder and barrel have
// proportions of their own. All coordinates are fixed, so moving the frame means moving the parts
// attached to it as well.
Silhouette revolver() {
    Silhouette s;
    // frame around the cylinder, barrel with a top rib and the ejector rod
    s.addPart(poly({{0, -36}, {70, -40}, {150, -40}, {150, 12}, {120, 20}, {60, 20}, {20, 14}, {0, 0}}), 28,
              M::Skin);
    s.addPart(rr(150, -38, 190, 26, 4), 20, M::Metal);
    s.addPart(rr(150, -46, 190, 10, 3), 14, M::Skin);
    s.addPart(rect(150, -12, 130, 10), 10, M::Metal);
    s.addPart(rr(318, -58, 14, 16, 2), 6, M::Metal);
    // The cylinder is taller than the frame's top edge and thicker than the frame, 40 against 28,
    // so it stands out from it. The flutes that follow are painted on and do not change the
    // outline.
    s.addPart(rr(64, -46, 82, 62, 12), 40, M::Metal);
    for (int i = 0; i < 3; ++i)
        s.addDecal(rr(74 + i * 24, -36, 12, 42, 6), DK::Shadow);
    s.addPart(poly({{2, -30}, {-22, -48}, {-30, -40}, {0, -12}}), 10, M::Metal);
    QPainterPath grip;
    grip.moveTo(-6, -10);
    grip.lineTo(44, 12);
    grip.cubicTo(40, 60, 30, 110, 10, 140);
    grip.quadTo(-20, 150, -46, 128);
    grip.cubicTo(-40, 90, -30, 40, -6, -10);
    grip.closeSubpath();
    s.addPart(grip, 34, M::Accent);
    s.addDecal(circle(0, 70, 7), DK::MetalInlay);
    s.addPart(rr(30, 44, 76, 7, 3), 9, M::Metal);
    s.addPart(rect(100, 16, 8, 34), 9, M::Metal);
    s.addPart(rr(58, 18, 7, 24, 3), 6, M::Metal);
    return s;
}

// ---- knives --------------------------------------------------------------------------------------------
Silhouette bayonetKnife() {
    // The knives share a layout: handle at low x, blade tip near x = 630, back of the blade
    // upwards. In each of them the blade's root starts inside a guard or bolster, so the two stay
    // joined. Lengthening a blade at its root would only hide more of it.
    Silhouette s;
    QPainterPath blade;
    blade.moveTo(190, -30);
    blade.lineTo(500, -30);
    blade.lineTo(560, -16);
    blade.quadTo(600, -8, 628, -8);
    blade.quadTo(590, 22, 520, 32);
    blade.lineTo(190, 32);
    blade.closeSubpath();
    s.addPart(blade, 9, M::Skin);
    s.addDecal(rr(220, -14, 240, 10, 5), DK::Shadow);
    s.addDecal(poly({{200, 20}, {520, 20}, {590, 4}, {600, 8}, {520, 30}, {200, 30}}), DK::Light);
    s.addPart(rr(168, -50, 26, 104, 6), 26, M::Metal);
    s.addPart(circle(181, -62, 20), 22, M::Metal);
    // The ring's opening is only painted as a dark disc; the part itself stays solid.
    // karambitKnife() uses ring() instead, where the hole is really open.
    s.addDecal(circle(181, -62, 11), DK::Shadow);
    s.addPart(rr(22, -26, 152, 52, 16), 34, M::Dark);
    for (int i = 0; i < 6; ++i)
        s.addDecal(rr(40 + i * 22, -18, 8, 36, 4), DK::Shadow);
    s.addPart(rr(0, -30, 30, 60, 9), 36, M::Metal);
    s.addDecal(circle(14, 0, 6), DK::Shadow);
    return s;
}

Silhouette bowieKnife() {
    Silhouette s;
    QPainterPath blade;
    blade.moveTo(188, -36);
    blade.lineTo(420, -36);
    // These two curves make the clipped point: the back drops to y = -24 and then runs almost
    // level to the tip, with the belly of the edge rising to meet it.
    blade.quadTo(470, -36, 500, -24);
    blade.quadTo(560, -22, 636, -26);
    blade.quadTo(610, 36, 480, 46);
    blade.lineTo(188, 42);
    blade.closeSubpath();
    s.addPart(blade, 10, M::Skin);
    s.addDecal(poly({{440, -34}, {500, -22}, {630, -24}, {560, -16}, {500, -14}}), DK::Light);
    s.addDecal(poly({{200, 30}, {480, 34}, {600, 6}, {610, 10}, {480, 44}, {200, 40}}), DK::Light);
    s.addPart(rr(168, -58, 22, 116, 8), 24, M::Accent);
    // The balls sit on the ends of the guard, which reach y = -58 and y = 58, so their centres
    // have to move if its height changes.
    s.addPart(circle(179, -60, 13), 26, M::Accent);
    s.addPart(circle(179, 60, 13), 26, M::Accent);
    QPainterPath handle;
    handle.moveTo(172, -28);
    handle.quadTo(100, -34, 30, -28);
    handle.quadTo(14, 0, 30, 30);
    handle.quadTo(100, 38, 172, 28);
    handle.closeSubpath();
    s.addPart(handle, 36, M::Accent);
    s.addDecal(circle(70, 0, 6), DK::MetalInlay);
    s.addDecal(circle(130, 0, 6), DK::MetalInlay);
    s.addPart(rr(6, -32, 32, 64, 14), 40, M::Metal);
    return s;
}

Silhouette combatKnife() {
    Silhouette s;
    QPolygonF blade;
    // The outline runs along the back to the tip and returns along the edge. Points must be added
    // in that order or the polygon will cross itself.
    blade << QPointF(188, -30);
    // saw teeth along the spine
    for (int i = 0; i < 8; ++i)
        blade << QPointF(250 + i * 18, -30) << QPointF(259 + i * 18, -42);
    // The first point also closes the last tooth. Eight teeth of 18 units starting at 250 end at
    // 394, so changing the number or pitch of the teeth means changing this value too.
    blade << QPointF(394, -30) << QPointF(560, -30) << QPointF(630, -22) << QPointF(566, 30)
          << QPointF(188, 30);
    s.addPart(blade, 10, M::Skin);
    s.addDecal(poly({{200, 18}, {560, 18}, {612, -14}, {620, -14}, {566, 28}, {200, 28}}), DK::Light);
    s.addDecal(poly({{560, -28}, {566, 28}, {562, 28}, {556, -28}}), DK::Line);
    s.addPart(rr(170, -40, 22, 92, 6), 26, M::Metal);
    QPainterPath handle;
    handle.moveTo(172, -26);
    handle.lineTo(22, -24);
    handle.lineTo(22, 26);
    handle.quadTo(60, 40, 90, 28);
    handle.quadTo(125, 40, 172, 28);
    handle.closeSubpath();
    s.addPart(handle, 34, M::Dark);
    for (int i = 0; i < 7; ++i)
        s.addDecal(rect(36 + i * 18, -16, 10, 28), DK::Shadow);
    s.addPart(poly({{26, -28}, {4, -14}, {-14, 0}, {4, 14}, {26, 28}}), 30, M::Metal);
    return s;
}

// The handle stands across the blade instead of continuing it: 248 units high against 88 for the
// blade's root. The blade is symmetrical about y = 0.
Silhouette pushDagger() {
    Silhouette s;
    QPainterPath blade;
    blade.moveTo(130, -44);
    blade.quadTo(340, -36, 600, 0);
    blade.quadTo(340, 36, 130, 44);
    blade.closeSubpath();
    s.addPart(blade, 12, M::Skin);
    s.addDecal(poly({{140, -3}, {590, -1}, {590, 1}, {140, 3}}), DK::Light);
    // Shades only the lower half, so that the flat blade looks as if it has a ridge along the
    // middle.
    s.addDecal(poly({{150, 4}, {560, 1}, {150, 34}}), DK::Shadow);
    s.addPart(rr(116, -54, 32, 108, 10), 30, M::Metal);
    s.addPart(rr(40, -124, 84, 248, 40), 46, M::Dark);
    for (int i = 0; i < 3; ++i)
        s.addDecal(rr(100, -90 + i * 64, 16, 44, 8), DK::Shadow);
    s.addDecal(rr(52, -100, 10, 200, 5), DK::Light);
    return s;
}

// The blade widens towards the front, with its deepest part near the end, and the highlight
// follows that belly. The guard is a single polygon with both ends bent back towards the handle.
Silhouette falchion() {
    Silhouette s;
    QPainterPath blade;
    blade.moveTo(184, -26);
    blade.lineTo(430, -30);
    blade.quadTo(560, -36, 632, -42);
    blade.quadTo(646, -8, 604, 30);
    blade.quadTo(520, 66, 400, 60);
    blade.quadTo(280, 52, 184, 30);
    blade.closeSubpath();
    s.addPart(blade, 10, M::Skin);
    s.addDecal(poly({{220, 26}, {400, 48}, {520, 52}, {600, 24}, {606, 28}, {520, 62}, {400, 58}, {220, 34}}),
               DK::Light);
    s.addPart(
        poly({{160, -60}, {176, -62}, {196, -30}, {196, 36}, {174, 66}, {160, 62}, {172, 30}, {172, -28}}),
        24, M::Metal);
    QPainterPath handle;
    handle.moveTo(176, -24);
    handle.quadTo(100, -30, 36, -18);
    handle.lineTo(30, 24);
    handle.quadTo(100, 34, 176, 26);
    handle.closeSubpath();
    s.addPart(handle, 34, M::Accent);
    for (int i = 0; i < 5; ++i)
        s.addDecal(
            poly({{50 + i * 24.0, -22}, {62 + i * 24.0, -22}, {54 + i * 24.0, 26}, {42 + i * 24.0, 26}}),
            DK::Shadow);
    s.addPart(circle(22, 2, 26), 38, M::Metal);
    return s;
}

// Drawn open. The blade's root at x = 246 lies inside both the handle and the bolster, and the two
// discs at x = 242 mark the pivot there. The bolster is thicker than the handle, 30 against 26.
Silhouette flipKnife() {
    Silhouette s;
    QPainterPath blade;
    blade.moveTo(246, -22);
    blade.lineTo(480, -24);
    blade.quadTo(574, -22, 628, -4);
    blade.quadTo(566, 22, 460, 24);
    blade.lineTo(246, 22);
    blade.closeSubpath();
    s.addPart(blade, 7, M::Skin);
    s.addDecal(poly({{260, 12}, {460, 14}, {600, -2}, {608, 0}, {460, 22}, {260, 20}}), DK::Light);
    s.addPart(poly({{236, 18}, {272, 18}, {262, 50}, {246, 48}}), 8, M::Metal);
    s.addPart(rr(18, -30, 244, 60, 26), 26, M::Accent);
    s.addPart(rr(214, -33, 56, 66, 22), 30, M::Metal);
    s.addDecal(circle(242, 0, 9), DK::Shadow);
    s.addDecal(circle(242, 0, 4), DK::Light);
    s.addDecal(rr(28, -22, 190, 6, 3), DK::Light);
    s.addDecal(circle(40, 0, 7), DK::Shadow);
    s.addPart(rr(50, -40, 130, 12, 5), 10, M::Metal);
    return s;
}

Silhouette gutKnife() {
    Silhouette s;
    QPainterPath blade;
    blade.moveTo(188, -30);
    blade.lineTo(420, -30);
    // Cuts the hook into the back of the blade. The outline dips to y = -10, swings forward and
    // returns to the back at x = 462, so the opening is 42 wide but the notch reaches further
    // forward beneath its front lip.
    blade.quadTo(444, -6, 470, -10);
    blade.quadTo(482, -18, 470, -26);
    blade.lineTo(462, -30);
    blade.lineTo(500, -30);
    blade.quadTo(590, -30, 630, -12);
    blade.quadTo(604, 30, 500, 36);
    blade.lineTo(188, 32);
    blade.closeSubpath();
    s.addPart(blade, 10, M::Skin);
    s.addDecal(poly({{200, 20}, {500, 24}, {606, -6}, {612, -4}, {500, 34}, {200, 30}}), DK::Light);
    s.addPart(rr(168, -42, 24, 90, 8), 26, M::Metal);
    s.addPart(rr(24, -28, 150, 58, 22), 36, M::Dark);
    for (int i = 0; i < 5; ++i) {
        // Three rows of dots at a pitch of 14 by five columns at 24, centred between x = 48 and x
        // = 144 so that they stay clear of the guard and the end cap.
        for (int j = 0; j < 3; ++j)
            s.addDecal(circle(48 + i * 24, -12 + j * 14, 4), DK::Shadow);
    }
    s.addPart(rr(4, -32, 30, 66, 12), 38, M::Metal);
    return s;
}

Silhouette huntingKnife() {
    Silhouette s;
    QPainterPath blade;
    blade.moveTo(190, -28);
    blade.lineTo(460, -28);
    blade.quadTo(580, -24, 628, -2);
    blade.quadTo(590, 34, 480, 38);
    blade.lineTo(190, 32);
    blade.closeSubpath();
    s.addPart(blade, 10, M::Skin);
    s.addDecal(poly({{200, 22}, {480, 26}, {604, 2}, {610, 4}, {480, 36}, {200, 30}}), DK::Light);
    s.addDecal(rr(210, -16, 160, 7, 3), DK::Shadow);
    s.addPart(poly({{168, -34}, {198, -34}, {198, 58}, {182, 64}, {168, 44}}), 24, M::Metal);
    QPainterPath handle;
    handle.moveTo(172, -28);
    handle.lineTo(24, -24);
    handle.quadTo(2, 2, 22, 30);
    // Three bulges, each 50 units long, form the finger grooves along the lower side. The control
    // points at y = 46 pull each curve down to about y = 38, and the grooves are the points at
    // about y = 30 between them.
    handle.quadTo(48, 46, 72, 30);
    handle.quadTo(98, 46, 122, 30);
    handle.quadTo(148, 46, 172, 32);
    handle.closeSubpath();
    s.addPart(handle, 34, M::Accent);
    s.addDecal(circle(40, 2, 7), DK::Shadow);
    s.addDecal(rr(60, -18, 100, 5, 2), DK::Light);
    return s;
}

Silhouette karambitKnife() {
    Silhouette s;
    QPainterPath blade;
    blade.moveTo(250, -26);
    // One cubic forms the back and the next one the edge, both meeting at the tip at (560, 120),
    // well below the handle. The highlight uses similar control points, so reshaping the blade's
    // edge means adjusting both.
    blade.cubicTo(390, -46, 520, -14, 560, 120);
    blade.cubicTo(480, 40, 390, 22, 250, 34);
    blade.closeSubpath();
    s.addPart(blade, 9, M::Skin);
    QPainterPath edge;
    edge.moveTo(262, 26);
    edge.cubicTo(390, 16, 480, 34, 552, 108);
    edge.cubicTo(480, 44, 390, 30, 262, 34);
    edge.closeSubpath();
    s.addDecal(edge, DK::Light);
    s.addPart(rr(236, -40, 26, 86, 8), 26, M::Metal);
    QPainterPath handle;
    handle.moveTo(244, -30);
    handle.cubicTo(180, -34, 110, -20, 74, 14);
    handle.lineTo(102, 40);
    handle.cubicTo(140, 20, 190, 30, 244, 34);
    handle.closeSubpath();
    s.addPart(handle, 34, M::Accent);
    s.addDecal(circle(160, 2, 6), DK::MetalInlay);
    s.addDecal(circle(206, 2, 6), DK::MetalInlay);
    // The handle's end corners lie about 33 and 37 units from the ring's centre, between its radii
    // of 24 and 44. The handle therefore joins the band without covering the hole.
    ring(s, 66, 46, 24, 44, 32, M::Metal);
    return s;
}

Silhouette prodigyKnife() {
    Silhouette s;
    s.addPart(poly({{300, -22}, {520, -22}, {634, 0}, {520, 22}, {300, 22}}), 7, M::Skin);
    s.addDecal(poly({{310, -2}, {520, -2}, {620, 0}, {520, 2}, {310, 2}}), DK::Light);
    s.addDecal(poly({{330, 6}, {520, 6}, {600, 2}, {520, 18}, {330, 18}}), DK::Light);
    // The handle is two separate bars with an open space of 40 units between them. The metal
    // blocks at both ends reach y = -42 to 42 and hold the bars together. The front one also
    // covers the blade's root.
    s.addPart(rr(16, -38, 292, 18, 7), 22, M::Accent);
    s.addPart(rr(16, 20, 292, 18, 7), 22, M::Accent);
    for (int i = 0; i < 5; ++i) {
        s.addDecal(rr(46 + i * 48, -34, 30, 10, 5), DK::Shadow);
        s.addDecal(rr(46 + i * 48, 24, 30, 10, 5), DK::Shadow);
    }
    s.addPart(rr(286, -42, 34, 84, 10), 30, M::Metal);
    s.addPart(rr(0, -42, 30, 84, 10), 30, M::Metal);
    // The discs sit at y = -29 and 29, the centre lines of the two bars.
    s.addDecal(circle(303, -29, 5), DK::Shadow);
    s.addDecal(circle(303, 29, 5), DK::Shadow);
    s.addPart(poly({{-8, -14}, {-34, -8}, {-34, 8}, {-8, 14}}), 16, M::Metal);
    return s;
}

using Builder = std::function<Silhouette()>;

// The table is filled on the first call and then only read; C++ guarantees that this
// initialisation runs once even with several threads. It stores functions rather than finished
// shapes, so each request builds a new silhouette that the caller may change.
const QHash<QString, Builder>& builders() {
    static const QHash<QString, Builder> table = [] {
        // Keys are matched exactly, including case. Assigning the same key twice would silently
        // replace the first entry.
        QHash<QString, Builder> t;
        using LG = LongGun;
        // pistols
        t["pelka"] = [] { return build(Pistol{}); };
        t["rusk"] = [] {
            Pistol p;
            p.slideLen = 260;
            p.compensator = true;
            p.extMag = true;
            p.gripRake = 30;
            return build(p);
        };
        t["zinn"] = [] {
            Pistol p;
            p.slideLen = 200;
            p.slideH = 44;
            p.extMag = true;
            p.railLight = true;
            p.hammer = true;
            return build(p);
        };
        t["drom"] = [] { return revolver(); };
        // SMGs
        t["kiro"] = [] {
            LG g;
            // The commas only chain assignments, which run from left to right. Fields not
            // mentioned keep the LongGun defaults.
            g.recvLen = 230, g.recvH = 58, g.guardLen = 110, g.guardH = 48, g.guardStyle = 0;
            g.barrelLen = 60, g.muzzle = 2, g.mag = LG::Straight, g.magLen = 150, g.magW = 40, g.magX = 150;
            g.stock = LG::Wire, g.stockLen = 200, g.sight = LG::Iron, g.gripX = 40;
            return build(g);
        };
        t["tesk"] = [] {
            LG g;
            g.recvLen = 250, g.recvH = 74, g.guardLen = 90, g.guardH = 60, g.guardStyle = 1;
            // NoMag goes together with gripMag here; without it the default curved magazine would
            // be drawn as well.
            g.barrelLen = 50, g.barrelH = 16, g.muzzle = 3, g.mag = LG::NoMag, g.gripMag = true;
            g.stock = LG::Skeleton, g.stockLen = 170, g.sight = LG::Dot, g.gripX = 110, g.foregrip = true;
            return build(g);
        };
        t["vell"] = [] {
            LG g;
            g.recvLen = 260, g.recvH = 54, g.guardLen = 140, g.guardH = 44, g.guardStyle = 3;
            g.barrelLen = 40, g.muzzle = 2, g.mag = LG::Straight, g.magLen = 190, g.magW = 36, g.magX = 160;
            g.stock = LG::Skeleton, g.stockLen = 190, g.sight = LG::Dot, g.gripX = 50;
            return build(g);
        };
        // rifles
        t["vark"] = [] { return build(LG{}); };
        t["brann"] = [] {
            LG g;
            g.recvLen = 320, g.recvH = 60, g.guardLen = 250, g.guardStyle = 1, g.barrelLen = 150,
            g.muzzle = 3;
            g.mag = LG::Straight, g.magLen = 130, g.magW = 58, g.magX = 180, g.stock = LG::Skeleton,
            g.stockLen = 240;
            g.sight = LG::Dot;
            return build(g);
        };
        t["korsa"] = [] {
            LG g;
            g.recvLen = 260, g.recvH = 70, g.guardLen = 210, g.guardH = 54, g.guardStyle = 2,
            g.barrelLen = 120;
            // The negative magX puts the magazine under the Bullpup stock, behind the grip at x =
            // 70.
            g.muzzle = 1, g.mag = LG::Curved, g.magLen = 130, g.magW = 50, g.magX = -170;
            g.stock = LG::Bullpup, g.stockLen = 260, g.sight = LG::Handle, g.gripX = 70;
            return build(g);
        };
        t["hadro"] = [] {
            LG g;
            g.recvLen = 280, g.recvH = 54, g.guardLen = 190, g.guardStyle = 2, g.barrelLen = 90, g.muzzle = 2;
            g.mag = LG::Straight, g.magLen = 140, g.magW = 50, g.magX = 170, g.stock = LG::Skeleton,
            g.stockLen = 220;
            g.sight = LG::Dot, g.foregrip = true;
            return build(g);
        };
        // snipers
        t["lyrn"] = [] {
            LG g;
            g.recvLen = 300, g.recvH = 50, g.guardLen = 260, g.guardH = 40, g.guardStyle = 0,
            g.barrelLen = 220;
            g.barrelH = 13, g.muzzle = 1, g.mag = LG::Box, g.magLen = 60, g.magW = 70, g.magX = 150;
            g.stock = LG::Thumbhole, g.stockLen = 280, g.sight = LG::Scope, g.bipod = true, g.bolt = true;
            return build(g);
        };
        t["osko"] = [] {
            LG g;
            g.recvLen = 320, g.recvH = 58, g.guardLen = 280, g.guardStyle = 1, g.barrelLen = 170,
            g.barrelH = 14;
            g.muzzle = 3, g.mag = LG::Straight, g.magLen = 100, g.magW = 56, g.magX = 180;
            g.stock = LG::Skeleton, g.stockLen = 270, g.sight = LG::Scope;
            return build(g);
        };
        t["spira"] = [] {
            LG g;
            g.recvLen = 360, g.recvH = 66, g.guardLen = 260, g.guardH = 52, g.guardStyle = 3,
            g.barrelLen = 230;
            g.barrelH = 18, g.muzzle = 4, g.mag = LG::Straight, g.magLen = 110, g.magW = 70, g.magX = 200;
            g.stock = LG::Solid, g.stockLen = 290, g.sight = LG::Scope, g.bipod = true, g.bolt = true;
            return build(g);
        };
        // shotguns
        t["muldo"] = [] {
            LG g;
            g.recvLen = 260, g.recvH = 60, g.guardLen = 140, g.guardH = 30, g.guardStyle = 0,
            g.barrelLen = 280;
            // Tube needs no magazine sizes, and the low guard of 30 leaves room for the tube and
            // the pump below it.
            g.barrelH = 20, g.muzzle = 0, g.mag = LG::Tube, g.stock = LG::Solid, g.stockLen = 270,
            g.pump = true;
            g.sight = LG::Iron;
            return build(g);
        };
        t["brek"] = [] {
            LG g;
            g.recvLen = 280, g.recvH = 70, g.guardLen = 170, g.guardH = 56, g.guardStyle = 1,
            g.barrelLen = 110;
            g.barrelH = 22, g.muzzle = 1, g.mag = LG::Drum, g.magLen = 150, g.magW = 60, g.magX = 170;
            g.stock = LG::Skeleton, g.stockLen = 220, g.sight = LG::Dot;
            return build(g);
        };
        // heavy
        t["gorn"] = [] {
            LG g;
            g.recvLen = 380, g.recvH = 70, g.guardLen = 220, g.guardH = 56, g.guardStyle = 3,
            g.barrelLen = 200;
            g.barrelH = 18, g.muzzle = 3, g.mag = LG::Box, g.magLen = 110, g.magW = 110, g.magX = 190;
            g.stock = LG::Solid, g.stockLen = 240, g.sight = LG::Handle, g.bipod = true, g.gripX = 70;
            return build(g);
        };
        t["tamber"] = [] {
            LG g;
            g.recvLen = 360, g.recvH = 78, g.guardLen = 240, g.guardH = 66, g.guardStyle = 1,
            g.barrelLen = 170;
            g.barrelH = 20, g.muzzle = 4, g.mag = LG::Drum, g.magLen = 170, g.magW = 70, g.magX = 200;
            g.stock = LG::Skeleton, g.stockLen = 220, g.sight = LG::Dot, g.foregrip = true;
            return build(g);
        };
        // knives: the family's own shape
        t["bayonet"] = bayonetKnife;
        t["bowie"] = bowieKnife;
        t["combat"] = combatKnife;
        t["daggers"] = pushDagger;
        // The key is spelled differently from the function. Callers look up the key, and isKnife()
        // repeats the same spelling, so neither can be changed alone.
        t["falcion"] = falchion;
        t["flip"] = flipKnife;
        t["gut"] = gutKnife;
        t["hunting"] = huntingKnife;
        t["karambit"] = karambitKnife;
        t["prodigy"] = prodigyKnife;
        return t;
    }();
    return table;
}

}  // namespace

// An unknown name does not fail: it gives the same default rifle as "vark". Callers that need to
// tell a real match from this fallback can ask known() first.
Silhouette ShapeLibrary::forModel(const QString& model) {
    auto it = builders().constFind(model);
    // value() fetches the stored function and the second pair of brackets calls it. Both calls to
    // builders() return the same table, so the iterator and cend() can be compared.
    Silhouette s = it != builders().cend() ? it.value()() : build(LongGun{});
    s.fitToPicture(20, 28);
    return s;
}

// Looks only for the key and builds nothing, so it is cheap to call before forModel().
bool ShapeLibrary::known(const QString& model) {
    return builders().contains(model);
}

// The list repeats the ten knife keys of builders(), because the table itself does not record what
// kind of shape an entry makes. A new knife must be added in both places.
bool ShapeLibrary::isKnife(const QString& model) {
    static const QStringList knives = {"bayonet", "bowie", "combat",  "daggers",  "falcion",
                                       "flip",    "gut",   "hunting", "karambit", "prodigy"};
    return knives.contains(model);
}

// Knives are stored under their family name in the same table as the guns, so the fallback of
// forModel() applies here too: an unknown family returns the default rifle.
Silhouette ShapeLibrary::knife(const QString& family) {
    return forModel(family);
}
