#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// The quality colours of the game's art: grey-white "simple", light blue "aqua", blue, purple, pink and
// red with gold for the secret knives.
struct Quality {
    static const QStringList& types() {
        static const QStringList t = {"simple", "aqua", "blue", "purple", "pink", "red"};
        return t;
    }
    static int tier(const QString& type) { return static_cast<int>(types().indexOf(type)); }
    static QColor colour(int tier) {
        static const QColor c[] = {QColor("#c9ced8"), QColor("#5fd3ff"), QColor("#3d6dff"),
                                   QColor("#9b4dff"), QColor("#ff48cf"), QColor("#ff3b30")};
        return tier >= 0 && tier < 6 ? c[tier] : c[0];
    }
    // The bright second colour of a rim: white-ish for the low tiers, gold for the knives.
    static QColor rim(int tier) {
        static const QColor c[] = {QColor("#ffffff"), QColor("#b8f0ff"), QColor("#9fb8ff"),
                                   QColor("#d3a8ff"), QColor("#ffb0ec"), QColor("#ffd24a")};
        return tier >= 0 && tier < 6 ? c[tier] : c[0];
    }
};
