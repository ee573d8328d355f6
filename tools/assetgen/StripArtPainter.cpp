/*
 * Paints the strip's special pictures on a 512 x 256 canvas and finds them by name. forName parses
 * the name and calls the matching painter, which layers glow or rays, then the shape, then text or
 * stars, so the order of the drawing calls decides what stays visible. Knife pictures share
 * knifeArt, and captions share outlinedText.
 */
#include "Paint.h"
#include "StripArtPainter.h"

#include "EmblemPainter.h"
#include "ItemPainter.h"
#include "Quality.h"
#include "ShapeLibrary.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {
constexpr int W = 512, H = 256;

QImage canvas() {
    return paint::canvas(W, H);
}
void outlinedText(QPainter& p, const QRectF& r, const QString& text, int px, const QColor& fill) {
    QPainterPath t;
    const QFont f = EmblemPainter::font(px);
    t.addText(0, 0, f, text);
    const QRectF b = t.boundingRect();
    // Centres the drawn shape of the text, not its font metrics, so a lone "?" sits exactly in the
    // middle of r.
    t.translate(r.center() - b.center());
    // Stroked before the fill, which then covers the inner half of the 6 px line and leaves 3 px
    // of edge around the letters.
    p.setPen(QPen(QColor(0, 0, 0, 200), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(t);
    QLinearGradient g(0, r.top(), 0, r.bottom());
    g.setColorAt(0, fill.lighter(160));
    g.setColorAt(1, fill);
    p.fillPath(t, g);
}
// A knife silhouette filled with polished steel, with the glow of a tier.
void knifeArt(QPainter& p, const QString& family, const QColor& glow, const QColor& rimColour, double dim) {
    const Silhouette s = ShapeLibrary::knife(family);
    const QPainterPath o = s.outlinePath();
    p.drawImage(0, 0, ItemPainter::glow(o, QSize(W, H), glow, 18));
    QLinearGradient g(0, 60, 0, 200);
    // A factor of 100 leaves the colour as it is. A dim of 0.6 gives 190, which divides the
    // brightness by 1.9; the dark lower stop is the same for every dim.
    g.setColorAt(0, QColor(230, 236, 245).darker(static_cast<int>(100 + dim * 150)));
    g.setColorAt(0.5, QColor(120, 130, 150).darker(static_cast<int>(100 + dim * 150)));
    g.setColorAt(1, QColor(40, 44, 56));
    p.fillPath(o, g);
    p.setPen(QPen(rimColour, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(o);
}
}  // namespace

QImage StripArtPainter::coins(int amount, int tier) {
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor q = Quality::colour(tier);
    QPainterPath pile;
    pile.addEllipse(QRectF(96, 96, 200, 130));
    p.drawImage(0, 0, ItemPainter::glow(pile, img.size(), q, 24));
    const QImage coin = EmblemPainter::coin(96);
    // From 3 coins at tier 0 to 13 at tier 5, in rows of four.
    const int count = 3 + tier * 2;
    for (int i = 0; i < count; ++i) {
        const int col = i % 4, row = i / 4;
        // Each row lies 30 px higher, odd rows shift 22 px right and odd columns sit 8 px lower,
        // so the pile looks loose. The 13th coin (i = 12) is alone in row 3, at x 122, y 40. Later
        // coins cover earlier ones.
        const QRectF r(100 + col * 46 + (row % 2) * 22, 130 - row * 30 + (col % 2) * 8, 88, 88);
        p.drawImage(r, coin);
    }
    outlinedText(p, QRectF(300, 70, 200, 120), "+" + QString::number(amount), 76, q);
    return img;
}

QImage StripArtPainter::mystery() {
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient rays(QPointF(W / 2.0, H / 2.0), 240);
    rays.setColorAt(0, QColor(255, 200, 60, 140));
    rays.setColorAt(1, QColor(255, 60, 40, 0));
    p.fillRect(img.rect(), rays);
    // Dimmed so that the question mark drawn next stands out against the blade.
    knifeArt(p, "karambit", Quality::colour(5), Quality::rim(5), 0.6);
    outlinedText(p, QRectF(0, 0, W, H), "?", 170, QColor("#ffcc33"));
    return img;
}

QImage StripArtPainter::knifeTier(int tier) {
    static const char* families[] = {"gut", "flip", "bowie", "bayonet", "karambit", "prodigy"};
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The clamp keeps the index inside the table: a tier of 7 would still show the last family.
    knifeArt(p, families[std::clamp(tier, 0, 5)], Quality::colour(tier), Quality::rim(tier), 0.0);
    const QPainterPath star = EmblemPainter::glyph("star");
    for (int i = 0; i <= tier; ++i) {
        // One star more than the tier, spaced 34 px and centred on the picture: tier 3 puts them
        // at x 205, 239, 273 and 307.
        const QPainterPath s =
            QTransform::fromTranslate(W / 2.0 + (i - tier / 2.0) * 34, 222).scale(0.28, 0.28).map(star);
        p.fillPath(s, Quality::rim(tier));
        p.setPen(QPen(QColor(0, 0, 0, 160), 1.5));
        p.drawPath(s);
    }
    return img;
}

QImage StripArtPainter::blank() {
    QImage img = canvas();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const Silhouette s = ShapeLibrary::forModel("vark");
    p.setPen(QPen(QColor(200, 206, 216, 120), 3, Qt::DashLine));
    p.setBrush(QColor(120, 126, 140, 40));
    p.drawPath(s.outlinePath());
    outlinedText(p, QRectF(0, 0, W, H), "?", 120, QColor("#9aa0ae"));
    return img;
}

QImage StripArtPainter::forName(const QString& name) {
    static const int amounts[] = {10, 20, 30, 50, 100, 200};
    if (name.startsWith("coins_")) {
        const int amount = name.mid(6).toInt();
        // The position in the table is the tier, so "coins_50" is tier 3 and shows 9 coins. An
        // amount not listed keeps its number but gets the tier 0 look.
        for (int t = 0; t < 6; ++t) {
            if (amounts[t] == amount)
                return coins(amount, t);
        }
        return coins(amount, 0);
    }
    if (name.startsWith("knifetier_"))
        return knifeTier(name.mid(10).toInt());
    if (name == "mystery")
        return mystery();
    if (name == "blank")
        return blank();
    return QImage();
}
