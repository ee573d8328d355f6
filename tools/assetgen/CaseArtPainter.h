#pragma once

#include <QColor>
#include <QImage>
#include <QList>

// The cover art of a case: a sturdy crate in its colours with its emblem on the front and light leaking
// from under the lid in the colour of the best thing inside.
class CaseArtPainter {
public:
    struct Look {
        QList<QColor> colors;  // body, trim, accent
        QColor glow;
        QImage emblem;       // drawn on the front
        bool plain = false;  // the blank crates: no glow, worn paint
    };
    static constexpr int kWidth = 512;
    static constexpr int kHeight = 384;
    static QImage paint(const Look& look);
};
