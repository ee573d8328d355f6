/*
 * Lays thumbnails out in a grid, row by row, on an image sized from the tile count. Each cell is
 * painted as a card, an accent bar, the picture and then the caption.
 */
#include "ContactSheet.h"

#include "EmblemPainter.h"

#include <QLinearGradient>
#include <QPainter>

QImage ContactSheet::compose(const QList<Tile>& tiles, QSize thumb, int columns) {
    const int pad = 8, caption = 20;
    // Rounds up: 7 tiles in 3 columns give (7 + 2) / 3 = 3 rows. An empty list gives 0, which the
    // sheet height below raises to one row.
    const int rows = (static_cast<int>(tiles.size()) + columns - 1) / std::max(1, columns);
    const int tw = thumb.width() + pad, th = thumb.height() + caption + pad;
    QImage sheet(columns * tw + pad, std::max(1, rows) * th + pad, QImage::Format_ARGB32);
    sheet.fill(QColor(17, 19, 26));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setFont(EmblemPainter::font(12, false));
    for (int i = 0; i < tiles.size(); ++i) {
        const QRectF cell(pad + (i % columns) * tw, pad + (i / columns) * th, thumb.width(),
                          thumb.height() + caption);
        QLinearGradient bg(cell.topLeft(), cell.bottomLeft());
        bg.setColorAt(0, QColor(38, 42, 54));
        bg.setColorAt(1, QColor(24, 27, 36));
        QPainterPath card;
        card.addRoundedRect(cell, 6, 6);
        p.fillPath(card, bg);
        p.fillRect(QRectF(cell.left(), cell.bottom() - 3, cell.width(), 3), tiles[i].accent);
        // The picture is stretched to the thumbnail size; its aspect ratio is not kept.
        p.drawImage(QRectF(cell.topLeft(), thumb), tiles[i].picture);
        p.setPen(QColor(220, 224, 232));
        p.drawText(QRectF(cell.left() + 4, cell.top() + thumb.height(), cell.width() - 8, caption - 3),
                   Qt::AlignVCenter | Qt::AlignLeft, tiles[i].caption);
    }
    return sheet;
}
