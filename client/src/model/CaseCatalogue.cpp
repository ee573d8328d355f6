/*
 * Builds the case list, the named picture sets and the knife tier pools from three JSON texts.
 * load() reads the files and hands the texts to fromJson(), which runs one reader per text and
 * then check(), whose knife test needs the tier pools already filled. The readers don't throw away
 * the whole load over one bad entry: they append a message to the shared errors list, drop that
 * entry and go on. problems() measures a loaded case against what its pattern draws, and resolve()
 * turns picture names into pictures.
 */
#include "CaseCatalogue.h"

#include "model/DataFile.h"
#include "model/ItemIdentity.h"
#include "core/Log.h"
#include "core/Resources.h"

#include <algorithm>

// Indexes 0 to 4 have their own branch and everything else, negative numbers included, lands on
// redW. A caller that may hold a pool below 0 has to filter it out first, as CaseOdds::compute
// does.
const QStringList& WScript::pool(int index) const {
    switch (index) {
        case 0:
            return simpleW;
        case 1:
            return aquaW;
        case 2:
            return blueW;
        case 3:
            return fioletW;
        case 4:
            return pinkW;
        default:
            return redW;
    }
}

// Reuses the const overload so that the index mapping exists once. Casting const away is valid
// here because this overload is only reachable through a non-const WScript.
QStringList& WScript::pool(int index) {
    return const_cast<QStringList&>(std::as_const(*this).pool(index));
}

// The position of a name is its index in knifeTiers, and the name is also the key looked up in
// knifecase.json, so reordering or renaming here changes both the loading and the messages of
// problems().
const QStringList& CaseCatalogue::knifeTierNames() {
    static const QStringList names = {"lowcost",     "lowmiddle",    "middle",
                                      "uppermiddle", "lowexpensive", "expensive"};
    return names;
}

// Acts as the list of accepted names in two places: keys of picturesets.json in readSets() and the
// "modelSet" of a case in readCase(). A new set has to be added here before either will take it.
const QStringList& CaseCatalogue::namedSetNames() {
    static const QStringList names = {"weapsfree1", "weapsfree2", "weaps16", "weaps17", "weaps18",
                                      "weaps19",    "weaps20",    "weaps23", "weaps24"};
    return names;
}

CaseCatalogue CaseCatalogue::load(const QString& dataDir) {
    QStringList readErrors;
    auto cases = DataFile::readText(dataDir + "/cases.json", readErrors);
    auto sets = DataFile::readText(dataDir + "/picturesets.json", readErrors);
    auto knives = DataFile::readText(dataDir + "/knifecase.json", readErrors);
    // A text that could not be read goes in as an empty array, which fromJson() skips, so such a
    // file isn't reported a second time as malformed JSON.
    CaseCatalogue c =
        fromJson(cases.value_or(QByteArray()), sets.value_or(QByteArray()), knives.value_or(QByteArray()));
    // Only the read errors are logged here, since fromJson() has already logged its own. The lists
    // are joined afterwards; logging the joined list would write those messages twice.
    for (const QString& e : readErrors)
        platform::Log::write("Cases: " + e);
    c.errors = readErrors + c.errors;
    return c;
}

CaseCatalogue CaseCatalogue::loadDefault() {
    return load(platform::Resources::dataDir());
}

CaseCatalogue CaseCatalogue::fromJson(const QByteArray& casesJson, const QByteArray& setsJson,
                                      const QByteArray& knifeJson) {
    CaseCatalogue c;
    if (!setsJson.isEmpty())
        c.readSets(setsJson);
    if (!knifeJson.isEmpty())
        c.readKnifeTiers(knifeJson);
    if (!casesJson.isEmpty())
        c.readCases(casesJson);
    c.check();
    for (const QString& e : c.errors)
        platform::Log::write("Cases: " + e);
    return c;
}

// An unknown name or a malformed list costs only that one set. A set that was dropped or never
// listed has no entry in pictureSets, so lookups must allow for its absence.
void CaseCatalogue::readSets(const QByteArray& text) {
    auto json = DataFile::parseObject(text, "picturesets.json", "an object of named picture lists", errors);
    if (!json)
        return;
    for (auto it = json->begin(); it != json->end(); ++it) {
        const QString name = QString::fromStdString(it.key());
        if (!namedSetNames().contains(name)) {
            errors.append(QString("picturesets.json: \"%1\" is not a picture set of the cases (%2)")
                              .arg(name, namedSetNames().join(", ")));
            continue;
        }
        if (auto list = DataFile::stringList(it.value(), "picturesets.json: " + name, errors)) {
            pictureSets.insert(name, *list);
        }
    }
}

// Walks the expected names rather than the keys of the file, so a missing pool is noticed and the
// slot i always matches knifeTierNames()[i]. A pool that fails stays empty, which problems() later
// reports for a knife case.
void CaseCatalogue::readKnifeTiers(const QByteArray& text) {
    auto json =
        DataFile::parseObject(text, "knifecase.json", "an object with the six knife tier pools", errors);
    if (!json)
        return;
    for (int i = 0; i < 6; ++i) {
        const std::string key = knifeTierNames()[i].toStdString();
        if (!json->contains(key)) {
            errors.append(QString("knifecase.json: the pool \"%1\" is missing").arg(knifeTierNames()[i]));
            continue;
        }
        if (auto list =
                DataFile::stringList((*json)[key], "knifecase.json: " + knifeTierNames()[i], errors)) {
            knifeTiers[i] = *list;
        }
    }
}

// Rows may come in any order: each is put in the place of its number first, and the places are
// then copied out from 0 up, which leaves cases sorted. A rejected row therefore gives its own
// message and usually a second one that its number is missing.
void CaseCatalogue::readCases(const QByteArray& text) {
    auto json = DataFile::parse(text, "cases.json", errors);
    if (!json)
        return;
    if (!json->is_object() || !json->contains("cases") || !(*json)["cases"].is_array()) {
        errors.append("cases.json: must be an object with the list \"cases\"");
        return;
    }
    const nlohmann::json& rows = (*json)["cases"];
    QList<std::optional<CaseInfo>> byNumber(kCases);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString where = QString("cases.json: case entry %1").arg(i);
        if (!rows[i].is_object()) {
            errors.append(where + ": must be an object");
            continue;
        }
        auto info = readCase(rows[i], where);
        if (!info)
            continue;
        // Indexing with the number is within bounds because readCase() returns no case outside 0
        // to kCases - 1. Of two valid rows with the same number the first is kept.
        if (byNumber[info->number]) {
            errors.append(QString("%1: case %2 is listed twice").arg(where).arg(info->number));
            continue;
        }
        byNumber[info->number] = *info;
    }
    for (int n = 0; n < kCases; ++n) {
        if (byNumber[n]) {
            cases.append(*byNumber[n]);
        } else {
            errors.append(QString("cases.json: case %1 is missing").arg(n));
        }
    }
}

std::optional<CaseInfo> CaseCatalogue::readCase(const nlohmann::json& row, const QString& where) {
    // The length of errors at the start serves as a marker: any message added while this row is
    // read, here or in a helper, makes the row fail at the end. That way all fields are checked in
    // one pass instead of stopping at the first fault.
    const qsizetype before = errors.size();
    CaseInfo c;
    auto number = DataFile::intField(row, "number", where, errors);
    if (number && (*number < 0 || *number >= kCases)) {
        errors.append(
            QString("%1: case number %2 is outside 0 to %3").arg(where).arg(*number).arg(kCases - 1));
        return std::nullopt;
    }
    // Once the number is known to be good, messages name the case by it; until then they can only
    // give the row's position in the list.
    const QString here = number ? QString("cases.json: case %1").arg(*number) : where;
    auto name = DataFile::stringField(row, "name", here, errors);
    auto modelSet = DataFile::stringField(row, "modelSet", here, errors);
    auto art = DataFile::stringField(row, "art", here, errors);
    // An absent or null price is allowed and leaves the case without one. The contains() test must
    // come first, because operator[] on a const JSON object requires the key to exist.
    if (row.contains("price") && !row["price"].is_null()) {
        auto price = DataFile::intField(row, "price", here, errors);
        if (price && *price <= 0)
            errors.append(QString("%1: a price must be above 0, not %2").arg(here).arg(*price));
        c.price = price;
    }
    auto pattern = readPattern(row, here);
    // Accepts an empty string for no model set, one of the named sets, or a collection field that
    // item::folderOfField() knows.
    if (modelSet && !modelSet->isEmpty() && !namedSetNames().contains(*modelSet) &&
        !item::folderOfField(*modelSet)) {
        errors.append(QString("%1: \"modelSet\" names no picture set: \"%2\"").arg(here, *modelSet));
    }
    if (!row.contains("ws") || !row["ws"].is_object()) {
        errors.append(here + ": \"ws\" with the six picture lists is missing");
    } else {
        for (int p = 0; p < StripPattern::kPools; ++p) {
            const std::string key = StripPattern::poolNames()[p].toStdString();
            const nlohmann::json& ws = row["ws"];
            if (!ws.contains(key))
                continue;  // an absent list is an empty one
            if (auto list =
                    DataFile::stringList(ws[key], here + ": ws." + StripPattern::poolNames()[p], errors)) {
                c.ws.pool(p) = *list;
            }
        }
    }
    // With no new message the optional strings are taken to be filled, so the dereferences below
    // depend on stringField() adding a message whenever it returns nothing.
    if (errors.size() != before || !number || !pattern)
        return std::nullopt;
    c.number = *number;
    c.name = *name;
    c.modelSet = *modelSet;
    c.art = *art;
    c.pattern = *pattern;
    return c;
}

// Returns nothing only after a problem with the row's pattern, and the kind decides which further
// keys are read. Keys that a kind doesn't use are ignored.
std::optional<StripPattern> CaseCatalogue::readPattern(const nlohmann::json& row, const QString& where) {
    if (!row.contains("pattern") || !row["pattern"].is_object()) {
        errors.append(where + ": \"pattern\" is missing");
        return std::nullopt;
    }
    const nlohmann::json& p = row["pattern"];
    const QString here = where + ": pattern";
    auto kindName = DataFile::stringField(p, "kind", here, errors);
    if (!kindName)
        return std::nullopt;
    auto kind = StripPattern::kindFromName(*kindName);
    if (!kind) {
        errors.append(QString("%1: unknown kind \"%2\"").arg(here, *kindName));
        return std::nullopt;
    }
    auto positive = [&](int v, const char* what) {
        if (v >= 1)
            return true;
        errors.append(QString("%1: %2 must be at least 1, not %3").arg(here, what).arg(v));
        return false;
    };
    using K = StripPattern::Kind;
    switch (*kind) {
        case K::Coins:
            return StripPattern::coins();
        case K::Blank:
            return StripPattern::blank();
        case K::Knife:
            return StripPattern::knife();
        case K::Single: {
            auto tierName = DataFile::stringField(p, "tier", here, errors);
            auto poolName = DataFile::stringField(p, "pool", here, errors);
            auto bound = DataFile::intField(p, "bound", here, errors);
            if (!tierName || !poolName || !bound)
                return std::nullopt;
            const int tier = item::tierOf(*tierName);
            const int pool = static_cast<int>(StripPattern::poolNames().indexOf(*poolName));
            // Both names are checked before giving up, so two wrong names give two messages. The
            // bound is tested only when both are known, as the condition further down stops at the
            // first failure.
            if (tier < 0)
                errors.append(QString("%1: unknown tier \"%2\"").arg(here, *tierName));
            if (pool < 0)
                errors.append(QString("%1: unknown pool \"%2\"").arg(here, *poolName));
            // Without "stattrack" the range runs from 0 to -1, so its last roll lies before its
            // first and it covers none.
            int from = 0, to = -1;
            if (p.contains("stattrack")) {
                const nlohmann::json& st = p["stattrack"];
                if (st.is_array() && st.size() == 2 && st[0].is_number_integer() &&
                    st[1].is_number_integer()) {
                    from = st[0].get<int>();
                    to = st[1].get<int>();
                } else {
                    errors.append(here +
                                  ": \"stattrack\" must be the first and last StatTrack roll, like [1, 300]");
                    return std::nullopt;
                }
            }
            if (tier < 0 || pool < 0 || !positive(*bound, "the bound"))
                return std::nullopt;
            return StripPattern::single(tier, pool, *bound, from, to);
        }
        case K::Free:
        case K::Standard:
        case K::Shifted:
        case K::LatePurple: {
            // The default turns a missing key into a null value, which fails the array test and
            // gets the same message as a wrong shape.
            const auto bounds = p.value("bounds", nlohmann::json());
            if (!bounds.is_array() || bounds.size() != 3 ||
                !std::all_of(bounds.begin(), bounds.end(),
                             [](const auto& v) { return v.is_number_integer(); })) {
                errors.append(here + ": \"bounds\" must be the three draw bounds B, F, P, like [3, 5, 4]");
                return std::nullopt;
            }
            const int b = bounds[0].get<int>(), f = bounds[1].get<int>(), pk = bounds[2].get<int>();
            if (!positive(b, "B") || !positive(f, "F") || !positive(pk, "P"))
                return std::nullopt;
            if (*kind == K::Free)
                return StripPattern::free(b, f, pk);
            if (*kind == K::Standard)
                return StripPattern::standard(b, f, pk);
            if (*kind == K::Shifted)
                return StripPattern::shifted(b, f, pk);
            return StripPattern::latePurple(b, f, pk);
        }
    }
    return std::nullopt;
}

// Searches by number because rejected cases leave gaps: without case 3, case 4 sits at index 3.
// The pointer refers into cases and must not be kept across a change to that list.
const CaseInfo* CaseCatalogue::find(int number) const {
    for (const CaseInfo& c : cases) {
        if (c.number == number)
            return &c;
    }
    return nullptr;
}

QStringList CaseCatalogue::problems(int number) const {
    QStringList out;
    const CaseInfo* c = find(number);
    if (!c)
        return {QString("case %1 is not in the case list").arg(number)};
    // Longer lists than needed are fine. If the pattern needs 5 pictures from a pool that holds 3,
    // one message results; an absent list counts as 0.
    for (int p = 0; p < StripPattern::kPools; ++p) {
        const int need = c->pattern.requiredPoolSize(p);
        const qsizetype has = c->ws.pool(p).size();
        if (has < need) {
            out.append(QString("case %1: %2 holds %3 pictures, the strip draws from %4")
                           .arg(number)
                           .arg(StripPattern::poolNames()[p])
                           .arg(has)
                           .arg(need));
        }
    }
    // The tier pools are shared by the catalogue, so they matter only to a case with the knife
    // pattern.
    if (c->pattern.kind() == StripPattern::Kind::Knife) {
        for (int t = 0; t < 6; ++t) {
            if (knifeTiers[t].isEmpty())
                out.append(
                    QString("case %1: the knife pool %2 is empty").arg(number).arg(knifeTierNames()[t]));
        }
    }
    return out;
}

// Visits only the cases that were kept, since readCases() has already reported the missing ones. A
// case with problems stays in the list.
void CaseCatalogue::check() {
    for (const CaseInfo& c : cases)
        errors.append(problems(c.number));
}

// Tier 3 pays 50, for example; a tier outside 0 to 5 pays 0 instead of reading past the table.
int CaseCatalogue::coinPayout(int tier) {
    static const int coins[] = {10, 20, 30, 50, 100, 200};
    return tier >= 0 && tier < 6 ? coins[tier] : 0;
}

// The order decides when both folders have the name: the picture from "Sprites/" wins.
platform::Picture CaseCatalogue::resolve(const QString& name) {
    if (auto p = item::pictureNamed(platform::Resources::pictures("Sprites/"), name))
        return *p;
    if (auto p = item::pictureNamed(platform::Resources::pictures("strip/"), name))
        return *p;
    return platform::Picture{};
}

// Names that resolve to nothing still add a null picture, so index i of the result belongs to
// names[i].
platform::PictureList CaseCatalogue::resolve(const QStringList& names) {
    platform::PictureList out;
    for (const QString& n : names)
        out.append(resolve(n));
    return out;
}
