#pragma once

#include "StripPattern.h"
#include "core/Assets.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>

// The six picture lists of one case. A list's name is its pool, not necessarily the tier of the slot it
// is shown on (the shifted cases show blueW on "aqua" slots). redW[0] is what a "red" slot shows before
// the hidden knife is revealed.
struct WScript {
    QStringList simpleW, aquaW, blueW, fioletW, pinkW, redW;

    const QStringList& pool(int index) const;
    QStringList& pool(int index);
};

struct CaseInfo {
    int number = -1;
    QString name;              // display name
    std::optional<int> price;  // coins; none for the free and blank cases 0-5
    StripPattern pattern;
    WScript ws;
    QString modelSet;  // picture set searched for the drop's 3D model: "weaps0", "weaps16", "weapsfree1",
                       // ...; "" for none
    QString art;       // cover art: Resources/cases/<art>.png
};

// The 25 cases (data/cases.json), the named picture sets (data/picturesets.json) and the six knife-case
// tier pools (data/knifecase.json).
//
// Files that cannot be read or parsed, and cases that are malformed, give messages in errors (also
// written to the diagnostic log). A case whose pools are shorter than its pattern draws cannot fill a
// strip: it is kept, but fillable() says no and problems() says why, so the game can refuse to open it
// instead of reading past a list.
class CaseCatalogue {
public:
    static constexpr int kCases = 25;
    static const QStringList& knifeTierNames();  // "lowcost" ... "expensive"
    // The collection fields ("weaps0" ...) and named sets a case may search for its drop's model.
    static const QStringList& namedSetNames();

    QList<CaseInfo> cases;  // by case number
    QHash<QString, QStringList> pictureSets;
    std::array<QStringList, 6> knifeTiers;
    QStringList errors;

    bool ok() const { return errors.isEmpty(); }

    static CaseCatalogue load(const QString& dataDir);
    static CaseCatalogue loadDefault();
    static CaseCatalogue fromJson(const QByteArray& casesJson, const QByteArray& setsJson,
                                  const QByteArray& knifeJson);

    const CaseInfo* find(int number) const;
    bool fillable(int number) const { return find(number) && problems(number).isEmpty(); }
    // Why a case cannot fill its strip: pools shorter than the pattern's bounds, an empty knife tier pool.
    QStringList problems(int number) const;

    // What the coin case pays for a slot of a tier (0 "simple" ... 5 "red").
    static int coinPayout(int tier);

    // A picture name as a picture: a catalogue picture of "Sprites/" or, failing that, one of the strip's
    // own pictures in "strip/"; a null picture when neither exists.
    static platform::Picture resolve(const QString& name);
    static platform::PictureList resolve(const QStringList& names);

private:
    void readCases(const QByteArray& text);
    void readSets(const QByteArray& text);
    void readKnifeTiers(const QByteArray& text);
    std::optional<CaseInfo> readCase(const nlohmann::json& row, const QString& where);
    std::optional<StripPattern> readPattern(const nlohmann::json& row, const QString& where);
    void check();
};
