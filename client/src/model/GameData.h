#pragma once

#include "model/CaseCatalogue.h"
#include "model/ItemCatalogue.h"
#include "model/OutsideLinks.h"
#include "model/TextFile.h"

#include <QString>
#include <memory>

// The game's data as it ships under data/, read once when a run starts and handed to the controllers
// that need it: the item catalogue with the collection logos (catalogue.json, logos.json), the cases
// with their picture sets and knife pools (cases.json, picturesets.json, knifecase.json), the links out
// of the game (links.json) and every text a player reads (texts.json). Each part keeps its own messages
// about what is wrong in its files (also written to the diagnostic log once, as the part is read);
// nothing in the files stops the game.
class GameData {
public:
    ItemCatalogue items;
    CaseCatalogue cases;
    OutsideLinks links;
    // The texts. Those of the game's own data folder are the ones localisation::text() gives
    // (TextFile::game(): read once per program, their tables never move); those of another folder are
    // this object's own.
    const TextFile& texts() const { return *texts_; }

    // Every file of that data folder.
    static GameData load(const QString& dataDir);
    // The game's data folder (platform::Resources::dataDir()).
    static GameData loadDefault();

private:
    std::shared_ptr<const TextFile> texts_ = std::make_shared<const TextFile>();  // none till loaded
};
