#include "GameData.h"

#include "core/Resources.h"

GameData GameData::load(const QString& dataDir) {
    GameData data;
    data.items = ItemCatalogue::load(dataDir + QStringLiteral("/catalogue.json"),
                                     dataDir + QStringLiteral("/logos.json"));
    data.cases = CaseCatalogue::load(dataDir);
    data.links = OutsideLinks::load(dataDir + QStringLiteral("/links.json"));
    return data;
}

GameData GameData::loadDefault() {
    return load(platform::Resources::dataDir());
}
