#pragma once

#include "Knifes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The item catalogue as the game ships it: data/catalogue.json (the entries, in catalogue order) and
// data/logos.json (the names of the collection logos, in the order of the logo list; index 10 is the
// default logo).
//
// A file that cannot be read or is not JSON of the right shape gives no entries (or no logos) and a
// message; an entry with a missing or mistyped field is left out with a message naming it, so one typo
// costs one item, not the whole shop. Every message is also written to the diagnostic log.
class ItemCatalogue {
public:
    static constexpr int kDefaultLogo = 10;

    QList<Knifes> knifelist;
    QStringList collectlogo;
    QStringList errors;

    bool ok() const { return errors.isEmpty(); }

    static ItemCatalogue load(const QString& catalogueFile, const QString& logosFile);
    // data/catalogue.json and data/logos.json of the game's data folder.
    static ItemCatalogue loadDefault();
    // From the files' texts; the names are used in messages.
    static ItemCatalogue fromJson(const QByteArray& catalogue, const QByteArray& logos,
                                  const QString& catalogueName = "catalogue.json",
                                  const QString& logosName = "logos.json");

private:
    void readEntries(const QByteArray& text, const QString& source);
    void readLogos(const QByteArray& text, const QString& source);
    void logErrors() const;
};
