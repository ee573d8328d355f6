/*
 * Builds an item catalogue from two JSON texts, either read from disk or handed in by the caller.
 * Both routes start with an empty catalogue, read the entries, then the logos, and write the
 * collected messages to the log last. File reading, parsing and field checks append to one shared
 * error list, so problems add up instead of ending the load. The returned object holds whatever
 * was usable, together with the messages.
 */
#include "ItemCatalogue.h"

#include "DataFile.h"
#include "core/Log.h"
#include "core/Resources.h"

#include <QFileInfo>

ItemCatalogue ItemCatalogue::load(const QString& catalogueFile, const QString& logosFile) {
    ItemCatalogue c;
    if (auto text = DataFile::readText(catalogueFile, c.errors))
        c.readEntries(*text, QFileInfo(catalogueFile).fileName());
    // Tried even when the entries could not be read, so a bad catalogue file does not cost the
    // logos.
    if (auto text = DataFile::readText(logosFile, c.errors))
        c.readLogos(*text, QFileInfo(logosFile).fileName());
    // Runs once, after both readers, because it writes the whole list; a second call in between
    // would log the entry messages twice.
    c.logErrors();
    return c;
}

ItemCatalogue ItemCatalogue::loadDefault() {
    return load(platform::Resources::dataFile("catalogue.json"), platform::Resources::dataFile("logos.json"));
}

ItemCatalogue ItemCatalogue::fromJson(const QByteArray& catalogue, const QByteArray& logos,
                                      const QString& catalogueName, const QString& logosName) {
    ItemCatalogue c;
    c.readEntries(catalogue, catalogueName);
    c.readLogos(logos, logosName);
    c.logErrors();
    return c;
}

void ItemCatalogue::readEntries(const QByteArray& text, const QString& source) {
    auto json = DataFile::parse(text, source, errors);
    if (!json)
        return;
    if (!json->is_array()) {
        errors.append(QString("%1: must be a list of catalogue entries").arg(source));
        return;
    }
    for (std::size_t i = 0; i < json->size(); ++i) {
        const nlohmann::json& row = (*json)[i];
        const QString where = QString("%1: entry %2").arg(source).arg(i);
        if (!row.is_object()) {
            errors.append(where + ": must be an object with the fields of a catalogue entry");
            continue;
        }
        // Remembers how many messages there were before this row. With 3 so far, a row with two
        // bad fields leaves 5, and the difference rejects it. The fields are read before that
        // test, so one load reports several mistakes in the same row.
        const qsizetype before = errors.size();
        Knifes e;
        auto id = DataFile::intField(row, "knifeID", where, errors);
        auto sprite = DataFile::stringField(row, "SpriteName", where, errors);
        auto price = DataFile::intField(row, "knifePrice", where, errors);
        auto bought = DataFile::boolField(row, "bought", where, errors);
        auto statrack = DataFile::boolField(row, "statrack", where, errors);
        auto type = DataFile::stringField(row, "type", where, errors);
        auto weapName = DataFile::stringField(row, "weapName", where, errors);
        auto model = DataFile::stringField(row, "model", where, errors);
        if (price && *price < 0)
            errors.append(QString("%1: \"knifePrice\" must not be negative (%2)").arg(where).arg(*price));
        if (sprite && sprite->isEmpty())
            errors.append(where + ": \"SpriteName\" must not be empty");
        // Guards the dereferences below: they rely on a field reader adding a message whenever it
        // returns nothing. A price of 0 passes.
        if (errors.size() != before)
            continue;  // the entry is left out
        e.knifeID = *id;
        e.SpriteName = *sprite;
        e.knifePrice = *price;
        e.bought = *bought;
        e.statrack = *statrack;
        e.type = *type;
        e.weapName = *weapName;
        e.model = *model;
        knifelist.append(e);
    }
}

void ItemCatalogue::readLogos(const QByteArray& text, const QString& source) {
    auto json = DataFile::parse(text, source, errors);
    if (!json)
        return;
    if (!json->is_object() || !json->contains("collectlogo")) {
        errors.append(QString("%1: must be an object with the list \"collectlogo\"").arg(source));
        return;
    }
    auto names = DataFile::stringList((*json)["collectlogo"], source + ": collectlogo", errors);
    if (!names)
        return;
    collectlogo = *names;
    // Index 10 needs at least 11 names: a list of 10 ends at index 9 and is reported. The names
    // read so far are kept all the same.
    if (collectlogo.size() <= kDefaultLogo) {
        errors.append(QString("%1: collectlogo has %2 logos; the default logo at index %3 is missing")
                          .arg(source)
                          .arg(collectlogo.size())
                          .arg(kDefaultLogo));
    }
}

void ItemCatalogue::logErrors() const {
    for (const QString& e : errors)
        platform::Log::write("Catalogue: " + e);
}
