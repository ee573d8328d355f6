#pragma once

#include "model/CaseCatalogue.h"
#include "model/ItemCatalogue.h"
#include "model/OutsideLinks.h"

#include <QString>

// The game's data as it ships under data/, read once when a run starts and handed to the controllers
// that need it: the item catalogue with the collection logos (catalogue.json, logos.json), the cases
// with their picture sets and knife pools (cases.json, picturesets.json, knifecase.json) and the links
// out of the game (links.json). Each part keeps its own messages about what is wrong in its files
// (also written to the diagnostic log once, as the part is read); nothing in the files stops the game.
//
// The interface texts are read from data/ the same way; they join here as one more part, next to the
// links, once their file is the only place they live.
class GameData {
public:
    ItemCatalogue items;
    CaseCatalogue cases;
    OutsideLinks links;

    // Every file of that data folder.
    static GameData load(const QString& dataDir);
    // The game's data folder (platform::Resources::dataDir()).
    static GameData loadDefault();
};
