#pragma once

#include "Rng.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// The skin patterns: each fills a whole picture with a pattern in the skin's three colours (base,
// second, accent); the item painter clips it to the silhouette.
class PatternPainter {
public:
    static const QStringList& patterns();
    // An unknown pattern name paints the gradient skin.
    static QImage paint(const QString& pattern, const QList<QColor>& colors, Rng& rng, QSize size);
};
