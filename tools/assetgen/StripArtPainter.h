#pragma once

#include <QImage>
#include <QString>

// The strip's own pictures that are no catalogue items: the coin case's coin piles, the hidden knife
// shown on a "red" slot, the knife case's six tier pictures and the plain template.
class StripArtPainter {
public:
    // coins_<amount> for tier 0..5
    static QImage coins(int amount, int tier);
    static QImage mystery();
    static QImage knifeTier(int tier);
    static QImage blank();
    // The picture of a strip name ("coins_50", "mystery", "knifetier_3", "blank"); null for others.
    static QImage forName(const QString& name);
};
