#pragma once

#include "Silhouette.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>

// Paints an item picture: the model's silhouette wearing its skin, shaded for volume, with a rim and a
// glow in the quality colour. Pure function of its inputs, safe to run on several threads at once.
class ItemPainter {
public:
    struct Skin {
        QString pattern;
        QList<QColor> colors;  // base, second, accent
        double scale = 1.0;    // below 1 draws the pattern finer (the slim parts of a gun)
    };

    static QImage paint(const Silhouette& shape, const Skin& skin, int qualityTier, const QString& seed);

    // A soft halo of a shape's outline in a colour (the quality glow; also used by the strip and case art).
    static QImage glow(const QPainterPath& outline, QSize size, const QColor& colour, int radius);
};
