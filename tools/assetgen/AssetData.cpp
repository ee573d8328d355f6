/*
 * Loads the JSON layout data into plain lists and derives collection names from it. load() parses
 * its files before it fills anything, then reads items, skins, logos and cases in that order; the
 * case step needs the item pictures to tell which pool pictures lie outside the catalogue. A
 * missing required key or a wrong type throws inside nlohmann::json and comes back to the caller
 * as false with a message.
 */
#include "AssetData.h"

#include <QFile>
#include <nlohmann/json.hpp>

namespace {
// Both failure paths write through error without a check, so callers must pass a valid pointer.
bool readJson(const QString& path, nlohmann::json& out, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = path + ": cannot be read";
        return false;
    }
    const QByteArray text = f.readAll();
    try {
        out = nlohmann::json::parse(text.constBegin(), text.constEnd());
    } catch (const nlohmann::json::exception& e) {
        *error = path + ": " + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}
// Optional text: a missing key, a non-string value or a j that is not an object gives an empty
// string. contains() has to come first, because operator[] on a const json requires the key to
// exist.
QString str(const nlohmann::json& j, const char* key) {
    return j.contains(key) && j[key].is_string() ? QString::fromStdString(j[key].get<std::string>())
                                                 : QString();
}
}  // namespace

bool AssetData::load(const QString& dataDir, QString* error) {
    nlohmann::json catalogue, skinJson, logoJson, caseJson;
    if (!readJson(dataDir + "/catalogue.json", catalogue, error) ||
        !readJson(dataDir + "/logos.json", logoJson, error) ||
        !readJson(dataDir + "/cases.json", caseJson, error)) {
        return false;
    }
    // Skins are optional: an item without one gets a skin drawn from its name.
    if (QFile::exists(dataDir + "/skins.json") && !readJson(dataDir + "/skins.json", skinJson, error))
        return false;
    try {
        for (const auto& row : catalogue) {
            Item it;
            // at() throws when the key is absent, so even a row that is skipped below for having
            // no picture must carry knifeID and knifePrice.
            it.id = row.at("knifeID").get<int>();
            it.picture = str(row, "SpriteName");
            it.type = str(row, "type");
            it.weapName = str(row, "weapName");
            it.model = str(row, "model");
            it.price = row.at("knifePrice").get<int>();
            if (it.picture.isEmpty())
                continue;
            items.append(it);
        }
        // Without a skins file skinJson stays null, and this test skips the block.
        if (skinJson.is_object()) {
            for (auto it = skinJson.begin(); it != skinJson.end(); ++it) {
                Skin s;
                s.pattern = str(it.value(), "pattern");
                for (const auto& c : it.value().value("colors", nlohmann::json::array())) {
                    s.colors.append(QColor(QString::fromStdString(c.get<std::string>())));
                }
                skins.insert(QString::fromStdString(it.key()), s);
            }
        }
        for (const auto& l : logoJson.at("collectlogo"))
            logos.append(QString::fromStdString(l.get<std::string>()));
        QHash<QString, bool> catalogueNames;
        for (const Item& i : items)
            catalogueNames.insert(i.picture, true);
        for (const auto& row : caseJson.at("cases")) {
            Case c;
            c.number = row.at("number").get<int>();
            c.name = str(row, "name");
            c.art = str(row, "art");
            c.kind = str(row.at("pattern"), "kind");
            // A missing or non-integer price becomes 0 instead of failing the load.
            c.price = row.contains("price") && row["price"].is_number_integer() ? row["price"].get<int>() : 0;
            for (const char* pool : {"simpleW", "aquaW", "blueW", "fioletW", "pinkW", "redW"}) {
                for (const auto& p : row.at("ws").value(pool, nlohmann::json::array())) {
                    const QString name = QString::fromStdString(p.get<std::string>());
                    c.pictures.append(name);
                    // A name found in two pools is kept twice in c.pictures but enters
                    // stripPictures once, across all cases.
                    if (!catalogueNames.contains(name) && !stripPictures.contains(name))
                        stripPictures.append(name);
                }
            }
            cases.append(c);
        }
    } catch (const nlohmann::json::exception& e) {
        *error = dataDir + ": " + QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

// Drops underscores and digits wherever they stand, so "Ab_12" and "Ab_3" both give "Ab".
QString AssetData::collectionOf(const QString& picture) const {
    QString out;
    for (QChar c : picture) {
        if (c != u'_' && !c.isDigit())
            out.append(c);
    }
    return out;
}

QStringList AssetData::collections() const {
    QStringList out;
    for (const Item& i : items) {
        const QString c = collectionOf(i.picture);
        if (!out.contains(c))
            out.append(c);
    }
    return out;
}
