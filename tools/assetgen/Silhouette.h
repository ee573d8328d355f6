#pragma once

#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>

// The outline of one model as the item picture draws it and the 3D model extrudes it. A silhouette is a
// set of parts, each a simple polygon with its own thickness: the picture fills their union, the mesh
// builder extrudes each part (overlapping parts merge into one solid, and holes between parts, like the
// inside of a trigger guard, stay open in both).
//
// Coordinates are picture pixels of the 512 x 256 item picture (y downward) once fitted.
class Silhouette {
public:
    enum class Material {
        Skin,    // wears the item's pattern
        Metal,   // bare steel: barrels, guards, bolts
        Dark,    // polymer or rubber: grips, pads
        Accent,  // the skin's accent colour: trims, handles
    };

    struct Part {
        QPolygonF outline;  // simple polygon, no repeated closing point
        double thickness;   // in the same units as the outline
        Material material;
    };

    // Painted-only details inside the outline (vents, serrations, screws, fullers).
    struct Decal {
        enum class Kind { Shadow, Light, Line, MetalInlay };
        QPainterPath path;
        Kind kind;
    };

    static constexpr int kWidth = 512;
    static constexpr int kHeight = 256;

    QList<Part> parts;
    QList<Decal> decals;

    void addPart(const QPainterPath& path, double thickness, Material material);
    void addPart(const QPolygonF& polygon, double thickness, Material material);
    void addDecal(const QPainterPath& path, Decal::Kind kind) { decals.append({path, kind}); }

    // Scales and centres the design into the picture, keeping a margin for the quality glow.
    void fitToPicture(double marginX = 26, double marginY = 30);

    QRectF bounds() const;
    // The union of every part, as one path: what the picture fills.
    QPainterPath outlinePath() const;
    QPainterPath partPath(int index) const;
};
