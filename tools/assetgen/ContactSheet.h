#pragma once

#include <QImage>
#include <QList>
#include <QString>

// One picture showing many: each tile a thumbnail with its caption, on the game's dark background.
class ContactSheet {
public:
    struct Tile {
        QImage picture;
        QString caption;
        QColor accent;
    };
    static QImage compose(const QList<Tile>& tiles, QSize thumb, int columns);
};
