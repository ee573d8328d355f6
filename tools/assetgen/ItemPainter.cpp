/*
 * Builds an item picture in layers on one transparent canvas. A blurred halo of the outline goes
 * down first, then the parts in list order, each clipped to its own path and filled with the skin
 * pattern or a material gradient. Decals, a sheen and the rim follow under a clip to the whole
 * outline. The pattern is generated once per picture and shared by the skin parts, so it runs on
 * from one part to the next.
 */
#include "Paint.h"
#include "ItemPainter.h"

#include "PatternPainter.h"
#include "Quality.h"
#include "Rng.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

using paint::mix;
using paint::withAlpha;

// Box blur of the alpha channel, in place; three passes look Gaussian.
void blurAlpha(QImage& img, int r) {
    // Works on an integer copy of the alpha. Pixels beyond the border count as 0 while the divisor
    // stays 2r + 1, so the halo thins out near the image edge.
    const int w = img.width(), h = img.height();
    std::vector<int> a(static_cast<std::size_t>(w) * h), t(a.size());
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x)
            a[y * w + x] = qAlpha(line[x]);
    }
    // One pass spreads alpha by r pixels in each axis, three passes by 3r. With r = 3 a lone alpha
    // of 255 becomes 255 / 7 = 36 across seven pixels, then 36 / 7 = 5 after the vertical sweep.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int s = 0;
                for (int k = -r; k <= r; ++k) {
                    const int xx = x + k;
                    if (xx >= 0 && xx < w)
                        s += a[y * w + xx];
                }
                t[y * w + x] = s / (2 * r + 1);
            }
        }
        // The vertical sweep reads t and writes back to a, which leaves a ready as the source of
        // the next pass.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                int s = 0;
                for (int k = -r; k <= r; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < h)
                        s += t[yy * w + x];
                }
                a[y * w + x] = s / (2 * r + 1);
            }
        }
    }
    // Only the alpha matters from here on; the black is replaced when glow() tints the mask.
    for (int y = 0; y < h; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = qRgba(0, 0, 0, a[y * w + x]);
    }
}

// Reads c[0] to c[2], so the list must hold at least three colours; paint() pads it before
// calling. The gradient runs down the part's own box, so a small part gets the full light-to-dark
// range too.
QBrush materialBrush(Silhouette::Material m, const QRectF& box, const QList<QColor>& c) {
    QLinearGradient g(box.topLeft(), box.bottomLeft());
    switch (m) {
        case Silhouette::Material::Metal: {
            const QColor steel = mix(QColor("#8d96a3"), c[0], 0.12);
            g.setColorAt(0, mix(steel, Qt::white, 0.45));
            g.setColorAt(0.35, steel);
            g.setColorAt(0.6, mix(steel, Qt::black, 0.45));
            g.setColorAt(1, mix(steel, Qt::black, 0.2));
            break;
        }
        case Silhouette::Material::Dark: {
            paint::litStops(g, mix(QColor("#22252b"), c[0], 0.12), 0.18, 0.5);
            break;
        }
        case Silhouette::Material::Accent: {
            paint::litStops(g, mix(c[2], c[1], 0.25), 0.3, 0.45);
            break;
        }
        // Skin parts take the pattern image in paint() and do not come through here.
        default:
            break;
    }
    return g;
}

}  // namespace

// Blurs at a quarter of the size to save work, and the smooth upscale hides the coarse pixels.
// Radius 14 becomes 14 / 4 = 3 mask pixels; three passes reach 9 of them, about 36 pixels in the
// full picture.
QImage ItemPainter::glow(const QPainterPath& outline, QSize size, const QColor& colour, int radius) {
    const int down = 4;
    QImage mask(size / down, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    {
        // The inner scope ends this painter before blurAlpha() reads and rewrites the pixels.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(1.0 / down, 1.0 / down);
        p.fillPath(outline, Qt::black);
    }
    blurAlpha(mask, std::max(1, radius / down));
    QImage big = mask.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage out = paint::canvas(size.width(), size.height());
    QPainter p(&out);
    p.drawImage(0, 0, big);
    // SourceIn keeps the alpha already on the canvas and swaps in the new colour, which turns the
    // black mask into a tinted halo.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), colour);
    return out;
}

QImage ItemPainter::paint(const Silhouette& shape, const Skin& skin, int tier, const QString& seed) {
    const QSize size(Silhouette::kWidth, Silhouette::kHeight);
    Rng rng(seed);
    QList<QColor> c = skin.colors;
    // One given colour yields two successively lighter ones; an empty list starts from a grey. The
    // indexing in materialBrush() relies on this.
    while (c.size() < 3)
        c.append(c.isEmpty() ? QColor("#7a8090") : c.last().lighter(150));
    const QPainterPath outline = shape.outlinePath();
    const QColor q = Quality::colour(tier), rim = Quality::rim(tier);

    QImage img = paint::canvas(size.width(), size.height());
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // The quality glow behind the item; stronger for the rarer tiers.
    p.setOpacity(0.38 + 0.06 * tier);
    p.drawImage(0, 0, glow(outline, size, q, 14));
    // Back to full opacity, or the parts would be drawn as faint as the glow.
    p.setOpacity(1.0);

    // The pattern is painted on a larger canvas and shrunk when drawn: scale 0.5 gives 1024 x 512
    // for a 512 x 256 picture, so details come out half as big. The lower limit of 0.3 caps that
    // canvas.
    const double scale = std::clamp(skin.scale, 0.3, 1.0);
    const QImage pattern = PatternPainter::paint(skin.pattern, c, rng, (QSizeF(size) / scale).toSize());
    for (int i = 0; i < shape.parts.size(); ++i) {
        const Silhouette::Part& part = shape.parts[i];
        const QPainterPath path = shape.partPath(i);
        const QRectF box = path.boundingRect();
        // The clip lasts for this part only. The dark contour is stroked after restore(), so its
        // outer half is not cut off.
        p.save();
        p.setClipPath(path);
        if (part.material == Silhouette::Material::Skin) {
            p.drawImage(QRectF(0, 0, size.width(), size.height()), pattern);
        } else {
            p.fillRect(box, materialBrush(part.material, box, c));
        }
        // volume: light from above, a darker underside
        QLinearGradient shade(box.topLeft(), box.bottomLeft());
        shade.setColorAt(0, withAlpha(Qt::white, 0.30));
        shade.setColorAt(0.22, withAlpha(Qt::white, 0.06));
        shade.setColorAt(0.55, withAlpha(Qt::black, 0.0));
        shade.setColorAt(1, withAlpha(Qt::black, 0.42));
        p.fillRect(box, shade);
        p.restore();
        p.setPen(QPen(withAlpha(Qt::black, 0.55), 1.3));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    }

    // This clip holds for the decals, the sheen and the rim, until the restore() near the end.
    p.save();
    p.setClipPath(outline);
    for (const Silhouette::Decal& d : shape.decals) {
        switch (d.kind) {
            case Silhouette::Decal::Kind::Shadow:
                p.fillPath(d.path, withAlpha(Qt::black, 0.42));
                break;
            case Silhouette::Decal::Kind::Light:
                p.fillPath(d.path, withAlpha(Qt::white, 0.26));
                break;
            case Silhouette::Decal::Kind::Line:
                p.setPen(QPen(withAlpha(Qt::black, 0.45), 1.0));
                p.setBrush(Qt::NoBrush);
                p.drawPath(d.path);
                break;
            // Uses the tier's two colours, so inlays match the rim.
            case Silhouette::Decal::Kind::MetalInlay: {
                const QRectF b = d.path.boundingRect();
                QLinearGradient g(b.topLeft(), b.bottomRight());
                g.setColorAt(0, mix(rim, Qt::white, 0.6));
                g.setColorAt(0.5, mix(q, Qt::black, 0.2));
                g.setColorAt(1, mix(q, Qt::black, 0.6));
                p.fillPath(d.path, g);
                break;
            }
        }
    }
    // a sheen across the top of the whole item
    const QRectF all = outline.boundingRect();
    QLinearGradient sheen(all.topLeft(), QPointF(all.left() + all.width() * 0.2, all.bottom()));
    sheen.setColorAt(0, withAlpha(Qt::white, 0.20));
    sheen.setColorAt(0.45, withAlpha(Qt::white, 0.0));
    p.fillRect(all, sheen);
    // the quality rim, drawn inside the outline so nothing opaque lies outside the silhouette
    p.setPen(QPen(withAlpha(q, 0.95), 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // The clip hides the outer half of both strokes: the 5.0 wide one shows 2.5 pixels and the 1.6
    // wide one over it 0.8.
    p.drawPath(outline);
    p.setPen(QPen(withAlpha(rim, 0.85), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(outline);
    p.restore();
    p.end();
    return img;
}
