/*
 * Gathers the game's data from one folder into a single object. Items, cases and links are loaded
 * anew on each call, but the texts of the game's own folder are shared.
 */
#include "GameData.h"

#include "core/Resources.h"

#include <QFileInfo>

GameData GameData::load(const QString& dataDir) {
    GameData data;
    data.items = ItemCatalogue::load(dataDir + QStringLiteral("/catalogue.json"),
                                     dataDir + QStringLiteral("/logos.json"));
    data.cases = CaseCatalogue::load(dataDir);
    data.links = OutsideLinks::load(dataDir + QStringLiteral("/links.json"));
    // Comparing QFileInfo objects instead of strings lets two spellings of the same folder match.
    if (QFileInfo(dataDir) == QFileInfo(platform::Resources::dataDir())) {
        // Not owned: the game's texts live as long as the program.
        data.texts_ = std::shared_ptr<const TextFile>(std::shared_ptr<const TextFile>(), &TextFile::game());
    } else {
        data.texts_ =
            std::make_shared<const TextFile>(TextFile::load(dataDir + QStringLiteral("/texts.json")));
    }
    return data;
}

GameData GameData::loadDefault() {
    return load(platform::Resources::dataDir());
}
