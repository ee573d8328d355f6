/*
 * Answers questions about items through free functions whose only state is constant tables built
 * on first use. The list of quality types gives the tier, and the caption lookup builds on that
 * tier. One folder table serves the lookups by collection, by field and by id, and also yields the
 * list of knife families. Searches are linear, and a miss comes back as an empty value, a null
 * pointer or -1. Normalisation is the one operation that changes the data passed to it.
 */
#include "ItemIdentity.h"

#include "model/LanguageChoice.h"
#include "model/Texts.h"

#include <cmath>

namespace item {

const QStringList& qualityTypes() {
    static const QStringList types = {"simple", "aqua", "blue", "purple", "pink", "red"};
    return types;
}

int tierOf(const QString& type) {
    return static_cast<int>(qualityTypes().indexOf(type));
}

QString collectionOf(const QString& pictureName) {
    QString out;
    out.reserve(pictureName.size());
    for (QChar c : pictureName) {
        // Skips underscores and the digits 0 to 9 wherever they stand, not just at the end; other
        // characters keep their order and case.
        if (c == u'_' || (c >= u'0' && c <= u'9'))
            continue;
        out.append(c);
    }
    return out;
}

QString nameLine(const QString& model, const QString& weapName) {
    return model.toUpper() + " | " + weapName;
}

int reducedPrice(int price) {
    // Kept as separate single-precision steps: the result must match the game's float arithmetic exactly.
    const float x = static_cast<float>(price);
    // A float holds integers exactly up to 16777216; a larger price may already be rounded before
    // the cut is taken.
    const float cut = x * -0.3f;
    const float reduced = x + cut;
    // Under the default rounding mode halves go to the even neighbour: 5 becomes 3.5 and then 4,
    // while 15 becomes 10.5 and then 10. A plain cast would cut both down.
    return static_cast<int>(std::nearbyint(reduced));
}

// Doubling stays within a 32-bit int for catalogue prices up to 1073741823.
int ownedPrice(int catalogPrice, bool stattrack) {
    return stattrack ? 2 * catalogPrice : catalogPrice;
}
// A StatTrack item with catalogue price 100 pays 100 here. Kept instead, it is recorded at 200 by
// ownedPrice() and later sells for 140. Without StatTrack both ways pay 70.
int dropSalePrice(int catalogPrice, bool stattrack) {
    return stattrack ? catalogPrice : reducedPrice(catalogPrice);
}
int inventorySalePrice(int recordPrice) {
    return reducedPrice(recordPrice);
}

QList<qsizetype> matchingEntries(const QList<Knifes>& knifelist, const QString& pictureName) {
    QList<qsizetype> found;
    for (qsizetype i = 0; i < knifelist.size(); ++i) {
        if (knifelist[i].SpriteName == pictureName)
            found.append(i);
    }
    return found;
}

// The result points into the caller's list, so it must not be used after that list is changed or
// destroyed. The loop runs to the end because a later duplicate replaces an earlier one.
const Knifes* findEntry(const QList<Knifes>& knifelist, const QString& pictureName) {
    const Knifes* last = nullptr;
    for (const Knifes& e : knifelist) {
        if (e.SpriteName == pictureName)
            last = &e;
    }
    return last;
}

namespace {
const localisation::RuEnMessages* captionOf(const QString& type) {
    // Looked up once: the texts stay where they are for the whole run.
    static const localisation::RuEnMessages* const captions[] = {
        &localisation::russianOrEnglishText("quality.aqua"),
        &localisation::russianOrEnglishText("quality.blue"),
        &localisation::russianOrEnglishText("quality.purple"),
        &localisation::russianOrEnglishText("quality.pink"),
        &localisation::russianOrEnglishText("quality.red"),
    };
    // The captions start at tier 1 and must stay in the order of qualityTypes(): "blue" is tier 2
    // and reads captions[1]. The test below turns away tier 0 and the -1 of an unknown type, which
    // would otherwise index before the array.
    const int tier = tierOf(type);
    return tier >= 1 ? captions[tier - 1] : nullptr;
}
}  // namespace

std::optional<QString> qualityCaption(const QString& type, bool russian) {
    const localisation::RuEnMessages* c = captionOf(type);
    if (!c)
        return std::nullopt;
    return russian ? c->russian : c->english;
}

std::optional<QString> qualityCaption(const QString& type) {
    const localisation::RuEnMessages* c = captionOf(type);
    if (!c)
        return std::nullopt;
    // Uses the Russian-or-English rule, since these captions exist in two languages only. The
    // stored and device languages are read again on each call.
    return localisation::LanguageChoice::russianOrEnglishChoice(*c);
}

QString modelName(const QString& model) {
    return model + "-2";
}

platform::ModelList modelsFor(const platform::ModelList& models, const QString& model) {
    const QString wanted = modelName(model);
    platform::ModelList found;
    for (const platform::Model3D& m : models) {
        if (m.name == wanted)
            found.append(m);
    }
    return found;
}

// Returns its own Picture object, not a pointer into the list, so the result can outlive the list.
// Later matches overwrite earlier ones.
std::optional<platform::Picture> pictureNamed(const platform::PictureList& pictures, const QString& name) {
    std::optional<platform::Picture> found;
    for (const platform::Picture& p : pictures) {
        if (p.name == name)
            found = p;
    }
    return found;
}

std::optional<platform::Picture> logoFor(const platform::PictureList& logos, const QString& collection) {
    return pictureNamed(logos, collection);
}

const QList<CollectionFolder>& collectionFolders() {
    static const QList<CollectionFolder> folders = [] {
        struct Row {
            const char* collection;
            const char* field;
            int first, last, family;
        };
        // The row order is the order of the returned list. The id ranges do not overlap, so a
        // search by id can stop at its first hit; 140, 141 and 258 to 260 lie in no range. Knife
        // rows use the collection name as the field name, weapon rows do not.
        const Row rows[] = {
            {"bayonet", "bayonet", 142, 155, 0},   {"bowie", "bowie", 156, 168, 1},
            {"combat", "combat", 169, 182, 2},     {"daggers", "daggers", 183, 200, 3},
            {"falcion", "falcion", 201, 209, 4},   {"flip", "flip", 210, 218, 5},
            {"gut", "gut", 219, 226, 6},           {"hunting", "hunting", 227, 236, 7},
            {"karambit", "karambit", 237, 251, 8}, {"prodigy", "prodigy", 252, 257, 9},
            {"steeper", "weaps23", 276, 284, -1},  {"tonix", "weaps24", 285, 293, -1},
            {"gold", "weaps10", 261, 275, -1},     {"vector", "weaps9", 126, 139, -1},
            {"kesmo", "weaps8", 110, 125, -1},     {"silver", "weaps7", 94, 109, -1},
            {"shadow", "weaps6", 80, 93, -1},      {"zarvel", "weaps5", 66, 79, -1},
            {"night", "weaps4", 54, 65, -1},       {"mega", "weaps3", 40, 53, -1},
            {"dust", "weaps2", 27, 39, -1},        {"dragon", "weaps1", 12, 26, -1},
            {"alpha", "weaps0", 0, 11, -1},
        };
        QList<CollectionFolder> list;
        for (const Row& r : rows) {
            const QString c = QString::fromLatin1(r.collection);
            list.append({c, c + "/", QString::fromLatin1(r.field), r.first, r.last, r.family});
        }
        return list;
    }();
    return folders;
}

// The pointer leads into the constant static list, so it stays valid after the call. The caller
// must test for nullptr.
const CollectionFolder* folderOfCollection(const QString& collection) {
    for (const CollectionFolder& f : collectionFolders()) {
        if (f.collection == collection)
            return &f;
    }
    return nullptr;
}

const CollectionFolder* folderOfField(const QString& field) {
    for (const CollectionFolder& f : collectionFolders()) {
        if (f.field == field)
            return &f;
    }
    return nullptr;
}

const QStringList& knifeFamilies() {
    static const QStringList families = [] {
        // Creates ten empty slots that are filled by family index, so the result does not depend
        // on the row order. A family number above 9 would need a longer list.
        QStringList list(10);
        for (const CollectionFolder& f : collectionFolders()) {
            if (f.knifeFamily >= 0)
                list[f.knifeFamily] = f.collection;
        }
        return list;
    }();
    return families;
}

QString collectionOfId(int id) {
    // StatTrack ids are the plain ids plus 1000: 1142 becomes 142 and gives "bayonet", 1000
    // becomes 0 and gives "alpha". An id such as 1294 becomes 294 and matches nothing.
    const int base = id >= 1000 ? id - 1000 : id;
    for (const CollectionFolder& f : collectionFolders()) {
        if (base >= f.firstId && base <= f.lastId)
            return f.collection;
    }
    return QString();
}

void normalise(Knifes& entry) {
    // Has to come before the test of the bought flag, so that a knife recognised by its id also
    // gets its type set. Id 150 with type "blue" ends up bought and "red", its StatTrack flag
    // untouched.
    if (entry.knifeID >= 142 && entry.knifeID <= 257)
        entry.bought = true;
    // Also applies to an entry outside the knife range whose data already says bought. The flags
    // are only ever set here, not cleared, which is why a second pass has no effect.
    if (entry.bought) {
        entry.type = "red";
    } else if (entry.type != "simple" && entry.type != "aqua") {
        entry.statrack = true;
    }
}

void normalise(QList<Knifes>& knifelist) {
    for (Knifes& e : knifelist)
        normalise(e);
}

}  // namespace item
