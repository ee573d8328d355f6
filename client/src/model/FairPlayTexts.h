#pragma once

#include "model/LanguageChoice.h"

#include <QList>
#include <QString>
#include <utility>

// The texts of the odds panel, the skip and open-again controls, the opening history, the statistics
// and the daily reward (data/texts.json, keys odds.*, spin.*, history.*, stats.*, daily.*), each under
// the name the layout reads it by ("odds", "historyTitle", ...). "%1" and "%2" are filled in by the
// caller.
class FairPlayTexts {
public:
    using Entry = std::pair<QString, localisation::Messages>;
    static const QList<Entry>& all();
    // The text of that name; an empty table for an unknown name.
    static const localisation::Messages& table(const QString& name);
    // The name of a quality tier (0 "simple" ... 5 "red") as the odds panel shows it.
    static const localisation::Messages& tierName(int tier);
};
