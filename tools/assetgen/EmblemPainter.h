#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QString>
#include <QStringList>

// Emblems and interface pictures: collection logos, the secret-knife logo, the StatTrack overlay, the tab
// icons, the coin and the app icon. Uses fonts: run on the main thread.
class EmblemPainter {
public:
    // A glyph by name in a 100 x 100 box centred on the origin: the collection symbols ("alpha", "dragon",
    // ..., a knife family's own knife), and "star", "coin", "gift", "clover", "question", "chevron",
    // "chevron2", "bolt", "gear", "profile", "case", "inventory", "chat", "eye", "crown", "knife".
    static QPainterPath glyph(const QString& name);

    // A badge: shield (or hexagon for knives) in the colours, glyph in the middle, label on a ribbon.
    static QImage badge(const QString& glyphName, const QList<QColor>& colors, const QString& label,
                        int size = 256, bool hexagon = false);
    static QImage statTrackOverlay();
    // A tab icon: light glyph when normal, glowing gold when pressed.
    static QImage tabIcon(const QString& glyphName, bool pressed);
    static QImage tabMarker(bool active);
    static QImage coin(int size = 128);
    static QImage appIcon();

    static QFont font(int pixelSize, bool bold = true);
};
