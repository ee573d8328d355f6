#pragma once

#include "core/Assets.h"

#include <QHash>
#include <QList>
#include <QString>

// The item pictures and models the main menu loads when it is created: the 23 collection folders (each
// into its field: "weaps0" for alpha/, "bayonet" for bayonet/, ...), then "models/" and "Sprites/", each
// in natural name order, so index N of a collection is the picture named collection_N.
class ItemPictureSets {
public:
    QHash<QString, platform::PictureList> fields;  // "weaps0" ... "weaps24", "bayonet" ... "prodigy"
    platform::ModelList models;
    platform::PictureList shopSprite;  // Sprites/: every item picture

    // Loads in the main menu's order. An empty or missing folder is written to the diagnostic log: the
    // game goes on, but the items of that folder show no picture or model.
    static ItemPictureSets load();

    platform::PictureList field(const QString& name) const { return fields.value(name); }
    // The picture set of a collection ("alpha" -> weaps0); empty for a name that is no collection.
    platform::PictureList collection(const QString& collection) const;
    // Knife family 0-9.
    platform::PictureList knifeFamily(int index) const;
};
