#pragma once

#include <QString>

// One entry of the item catalogue: a weapon skin or a knife, identified by its picture name. The JSON keys
// of data/catalogue.json are these field names; catalogue order is file order.
struct Knifes {
    int knifeID = 0;        // its range tells the collection (0-11 alpha, ..., 142-257 the knives)
    QString SpriteName;     // picture name: collection, "_", number
    int knifePrice = 0;     // whole coins
    bool bought = false;    // marks a knife (set for ids 142-257 by the normalisation)
    bool statrack = false;  // also sold as a StatTrack variant
    QString type;           // "simple", "aqua", "blue", "purple", "pink" or "red"
    QString weapName;       // the skin's name
    QString model;          // the 3D model is the one named model + "-2"

    bool operator==(const Knifes&) const = default;
};
