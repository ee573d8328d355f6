/*
 * Turns the loaded asset data into the pictures, meshes and sounds of an output folder, building
 * each file in memory and writing it through one helper. The constructor resolves a shape for each
 * model in the catalogue, and the item painter and mesh builder later get their shapes from that
 * map by model name. An item picture goes from the catalogue list through a skin and a tier to the
 * item painter on several threads, then through a second parallel step to PNG bytes. Two colour
 * tables decide the look of logos and crates, with fallbacks for names they don't list. writeAll
 * runs the steps in a row and stops at the first failure, while the model sheet and the warnings
 * read the same data and write nothing.
 */
#include "ResourceWriter.h"

#include "CaseArtPainter.h"
#include "EmblemPainter.h"
#include "MeshBuilder.h"
#include "ModelPreview.h"
#include "PatternPainter.h"
#include "Quality.h"
#include "Rng.h"
#include "ShapeLibrary.h"
#include "SoundSynth.h"
#include "StripArtPainter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QtConcurrent>

namespace {

// One row per collection name; the three colours are kept as text and become QColor only on
// lookup.
struct Theme {
    const char* name;
    const char* body;
    const char* glyph;
    const char* rim;
};
// Colours of the collection logos and of the crates that carry them.
const Theme kThemes[] = {
    {"alpha", "#3b4a22", "#efe2a8", "#c98030"},   {"dragon", "#5a0a12", "#ffcf4a", "#d4a020"},
    {"dust", "#8a5a30", "#fff0c8", "#e0b070"},    {"mega", "#2a0a40", "#ffe020", "#20c0e0"},
    {"night", "#0c1430", "#c0d8ff", "#5080e0"},   {"zarvel", "#0a3a36", "#a0ffd8", "#8a40d0"},
    {"shadow", "#141418", "#c8b0e8", "#7a4a9a"},  {"silver", "#3a4048", "#f0f6ff", "#b8c0c8"},
    {"kesmo", "#1a0a40", "#f0c0ff", "#7030b0"},   {"vector", "#0a0a18", "#00f0ff", "#ff20a0"},
    {"gold", "#3a2a08", "#fff0a0", "#d4a020"},    {"steeper", "#3a2010", "#f0c080", "#3a8a80"},
    {"tonix", "#102008", "#b0ff40", "#f0e010"},   {"bayonet", "#1e2a3a", "#e0f0ff", "#20d0a0"},
    {"bowie", "#3a1a08", "#ffe0b0", "#d09050"},   {"combat", "#1a221a", "#e0e8c0", "#d0a040"},
    {"daggers", "#300818", "#ffc0d8", "#e02060"}, {"falcion", "#0a1440", "#c0e0ff", "#80c0ff"},
    {"flip", "#3a1404", "#ffe080", "#f0c020"},    {"gut", "#0a2a0e", "#e0ff90", "#30a040"},
    {"hunting", "#2a1e10", "#f0e0b0", "#a06040"}, {"karambit", "#200830", "#ffb0f0", "#ff60e0"},
    {"prodigy", "#2a2004", "#fff6c0", "#ff4040"},
};

// The result is always body, glyph, rim in that order, and caseArt relies on it when it indexes
// entries 0 and 2. The name must match a row exactly, including case.
QList<QColor> themeColours(const QString& name) {
    for (const Theme& t : kThemes) {
        if (name == t.name)
            return {QColor(t.body), QColor(t.glyph), QColor(t.rim)};
    }
    // Neutral greys for a name without a row, so callers always get three colours and need no
    // check of their own.
    return {QColor("#20222a"), QColor("#e8ecf4"), QColor("#a0a6b4")};
}

// The crates of the cases that belong to no collection: colours, emblem glyph and the glow of the lid.
struct CaseLook {
    // Matched against the number of a case in the data; a number without a row here makes caseArt
    // treat the case as a collection's.
    int number;
    const char* body;
    const char* glyph;
    const char* rim;
    const char* emblem;
    const char* glow;
};
// The numbers are keys, not positions, so rows may be moved. The row of the knife case has to
// stay, because writeAll dereferences its lookup without a null check.
const CaseLook kCaseLooks[] = {
    {0, "#0f5a5a", "#ffffff", "#ff5a8a", "gift", "#6ad4ff"},
    {1, "#1a5a20", "#fff3b0", "#ffd24a", "clover", "#a0ff60"},
    {2, "#5a3a08", "#fff0a0", "#f5c030", "coin", "#ffd24a"},
    {3, "#4a4e58", "#c8ccd4", "#80868f", "question", ""},
    {4, "#4a4e58", "#c8ccd4", "#80868f", "question", ""},
    {5, "#4a4e58", "#c8ccd4", "#80868f", "question", ""},
    {16, "#0c3a52", "#bff0ff", "#5fd3ff", "chevron", "#5fd3ff"},
    {17, "#2a0c52", "#e0c8ff", "#9b4dff", "chevron2", "#9b4dff"},
    {18, "#520c40", "#ffd0f0", "#ff48cf", "star", "#ff48cf"},
    {19, "#3a0a08", "#ffd24a", "#ff3b30", "knife", "#ffb020"},
    {20, "#2a0a0a", "#ff6060", "#a0a0a8", "eye", "#ff3b30"},
    {21, "#0c1a3a", "#ffe040", "#60a0ff", "bolt", "#a0c8ff"},
};
// The knife case: its emblem is a hexagon, and the interface shows the same emblem as the secret-knife logo.
constexpr int kKnifeCase = 19;

// Returns a pointer into the static table, which callers must not free, or null for a number that
// is not listed. Null is an ordinary answer that caseArt uses to pick its other path.
const CaseLook* caseLookOf(int number) {
    for (const CaseLook& l : kCaseLooks) {
        if (l.number == number)
            return &l;
    }
    return nullptr;
}

// Shared by the crate art and the "secret" interface picture, which keeps the two emblems
// identical.
QImage caseEmblem(const CaseLook& l) {
    return EmblemPainter::badge(l.emblem, {QColor(l.body), QColor(l.glyph), QColor(l.rim)}, QString(), 256,
                                l.number == kKnifeCase);
}

// Replaces the whole file. A short write counts as a failure just like a file that cannot be
// opened, and error must point to a string because it is assigned without a check.
bool writeFile(const QString& path, const QByteArray& bytes, QString* error) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        *error = path + ": cannot be written (" + f.errorString() + ")";
        return false;
    }
    return true;
}

}  // namespace

// Keeps a reference to the data, not a copy, so the AssetData must outlive this object. The shapes
// are resolved only here: an item with a new model added to the data later would have no entry in
// the map.
ResourceWriter::ResourceWriter(const AssetData& data) : data_(data) {
    for (const AssetData::Item& i : data_.items) {
        if (!shapes_.contains(i.model))
            shapes_.insert(i.model, ShapeLibrary::forModel(i.model));
    }
}

QByteArray ResourceWriter::png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The painters may work in other pixel formats; converting first gives each PNG the same
    // 32-bit layout with alpha that is not premultiplied.
    image.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return bytes;
}

QStringList ResourceWriter::warnings() const {
    QStringList out;
    for (auto it = shapes_.cbegin(); it != shapes_.cend(); ++it) {
        if (!ShapeLibrary::known(it.key()))
            out.append("model \"" + it.key() + "\" has no drawn shape: it gets a generic rifle");
    }
    // An item gives at most one line here, since a pattern can only be checked once a skin exists.
    for (const AssetData::Item& i : data_.items) {
        if (!data_.skins.contains(i.picture))
            out.append("picture \"" + i.picture +
                       "\" has no skin in skins.json: one is made up from its name");
        else if (!PatternPainter::patterns().contains(data_.skins.value(i.picture).pattern))
            out.append("picture \"" + i.picture + "\" names an unknown pattern: it gets a gradient");
    }
    return out;
}

ItemPainter::Skin ResourceWriter::skinOf(const AssetData::Item& item) const {
    // knives show their pattern on a broad blade; the parts of a gun are slim and want a finer one
    const double scale = ShapeLibrary::isKnife(item.model) ? 1.0 : 0.62;
    // The data's skin wins only if it has colours; an entry with an empty colour list is treated
    // like a missing one and gets a made-up skin.
    auto it = data_.skins.constFind(item.picture);
    if (it != data_.skins.cend() && !it->colors.isEmpty())
        return {it->pattern, it->colors, scale};
    // Seeding with the picture name ties the made-up skin to that name, not to the item's place in
    // the catalogue. The three colours are drawn before the pattern, so an extra draw in between
    // would change the look of these items.
    Rng rng(item.picture);
    const QStringList& patterns = PatternPainter::patterns();
    QList<QColor> colours;
    for (int k = 0; k < 3; ++k)
        colours.append(QColor::fromHsv(rng.below(360), 120 + rng.below(120), 90 + rng.below(150)));
    return {patterns[rng.below(static_cast<int>(patterns.size()))], colours, scale};
}

// The pointers refer to entries of the data's own item list, so they hold only while that list is
// unchanged. An empty prefix matches each item.
QList<const AssetData::Item*> ResourceWriter::items(const QString& prefix) const {
    QList<const AssetData::Item*> out;
    for (const AssetData::Item& i : data_.items) {
        if (i.picture.startsWith(prefix))
            out.append(&i);
    }
    return out;
}

int ResourceWriter::tierOf(const AssetData::Item& item) {
    // The id range decides before the type does: id 142 typed "blue" gets tier 5, while id 141
    // with the same type gets tier 2. A type that is not in the list gives -1, which Quality
    // paints in its tier 0 colours.
    const bool knife = item.id >= 142 && item.id <= 257;
    return knife ? 5 : Quality::tier(item.type);
}

// The painting function runs on several threads at once and only reads the shapes and the data;
// code added to it must not change shared state without locking. Result k belongs to entry k of
// items() for the same prefix.
QList<QImage> ResourceWriter::itemPictures(const QString& prefix) const {
    const QList<const AssetData::Item*> list = items(prefix);
    std::function<QImage(const AssetData::Item*)> paint = [this](const AssetData::Item* i) {
        return ItemPainter::paint(shapes_.value(i->model), skinOf(*i), tierOf(*i), i->picture);
    };
    return QtConcurrent::blockingMapped<QList<QImage>>(list, paint);
}

QImage ResourceWriter::collectionLogo(const QString& name) const {
    // A collection named after a model with a drawn shape gets the knife form of the badge, the
    // same flag caseEmblem sets for the knife case.
    const bool knife = ShapeLibrary::known(name);
    return EmblemPainter::badge(name, themeColours(name), name, 256, knife);
}

QImage ResourceWriter::caseArt(const AssetData::Case& c) const {
    CaseArtPainter::Look look;
    if (const CaseLook* l = caseLookOf(c.number)) {
        look.colors = {QColor(l->body), QColor(l->glyph), QColor(l->rim)};
        // An empty glow marks a plain crate; the grey set on the next line keeps the glow a valid
        // colour even then.
        look.plain = QString(l->glow).isEmpty();
        look.glow = look.plain ? QColor("#808080") : QColor(l->glow);
        look.emblem = caseEmblem(*l);
        return CaseArtPainter::paint(look);
    }
    // a collection's case: the collection most of its pictures come from
    QHash<QString, int> counts;
    for (const QString& p : c.pictures)
        counts[data_.collectionOf(p)] += 1;
    QString best;
    // The first name is taken as it comes and later replaced only by a strictly larger count: with
    // 2 pictures from "alpha" and 5 from "dust", "dust" wins in either order. A case without
    // pictures leaves the name empty and gets the neutral colours.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (best.isEmpty() || it.value() > counts.value(best))
            best = it.key();
    }
    look.colors = themeColours(best);
    // The crate is lighter than the logo it carries, so the logo stands out. For "dust" the body's
    // strongest channel goes from 138 to 207, which is 138 times 1.5.
    look.colors[0] = look.colors[0].lighter(150);
    look.glow = themeColours(best)[2].lighter(130);
    look.emblem = collectionLogo(best);
    return CaseArtPainter::paint(look);
}

// The steps are not undone on failure: the old folders are already emptied by then, and the files
// written before the error stay.
bool ResourceWriter::writeAll(const QString& outDir, QString* error) {
    QDir root(outDir);
    const QStringList collections = data_.collections();
    QStringList folders = {"Sprites", "models", "logos", "cases", "strip", "ui", "sounds"};
    folders += collections;
    for (const QString& f : folders) {
        // Each folder in the list loses all its contents here, so only folders that are fully
        // generated may be added to it. Other things in the output folder are left alone.
        QDir(root.filePath(f)).removeRecursively();
        if (!root.mkpath(f)) {
            *error = root.filePath(f) + ": cannot be created";
            return false;
        }
    }
    // item pictures: one file in Sprites/ and the identical one in the collection's folder
    const QList<QImage> pictures = itemPictures();
    // Must use the same prefix as the itemPictures call above, because the loop below pairs names
    // and encoded pictures by index alone.
    const QList<const AssetData::Item*> list = items();
    const std::function<QByteArray(const QImage&)> encode = [](const QImage& img) { return png(img); };
    const QList<QByteArray> encoded = QtConcurrent::blockingMapped<QList<QByteArray>>(pictures, encode);
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QString file = list[i]->picture + ".png";
        // Both copies come from the same bytes, so they cannot differ; the second is tried only
        // after the first is written.
        if (!writeFile(root.filePath("Sprites/" + file), encoded[i], error) ||
            !writeFile(root.filePath(data_.collectionOf(list[i]->picture) + "/" + file), encoded[i], error)) {
            return false;
        }
    }
    // one model per model name
    for (auto it = shapes_.cbegin(); it != shapes_.cend(); ++it) {
        // The mesh depends on the shape alone, so items that share a model share one file and
        // differ only by their picture.
        const QByteArray mesh = MeshBuilder::encode(MeshBuilder::build(it.value()));
        if (!writeFile(root.filePath("models/" + it.key() + "-2.mesh"), mesh, error))
            return false;
    }
    // logos, in the order of the logo list; the default logo is a plain star emblem
    for (const QString& name : data_.logos) {
        const bool collection = collections.contains(name);
        const QImage logo =
            collection ? collectionLogo(name) : EmblemPainter::badge("star", themeColours(name), QString());
        if (!writeFile(root.filePath("logos/" + name + ".png"), png(logo), error))
            return false;
    }
    // interface pictures
    const QList<std::pair<QString, QImage>> ui = {
        {"secret", caseEmblem(*caseLookOf(kKnifeCase))},
        {"stattrack", EmblemPainter::statTrackOverlay()},
        {"Active", EmblemPainter::tabMarker(true)},
        {"Noactive", EmblemPainter::tabMarker(false)},
        {"coin", EmblemPainter::coin()},
        {"app", EmblemPainter::appIcon()},
    };
    for (const auto& [name, img] : ui) {
        if (!writeFile(root.filePath("ui/" + name + ".png"), png(img), error))
            return false;
    }
    const QList<std::pair<QString, QString>> tabs = {{"profile", "profile"},
                                                     {"cases", "case"},
                                                     {"inventory", "inventory"},
                                                     {"settings", "gear"},
                                                     {"chat", "chat"}};
    for (const auto& [tab, glyph] : tabs) {
        // Each tab gives two files: "settings" with the glyph "gear" becomes ui/tab_settings.png
        // and ui/tab_settings_pressed.png.
        for (const bool pressed : {false, true}) {
            const QString file = "ui/tab_" + tab + (pressed ? "_pressed" : "") + ".png";
            if (!writeFile(root.filePath(file), png(EmblemPainter::tabIcon(glyph, pressed)), error))
                return false;
        }
    }
    // case cover art
    for (const AssetData::Case& c : data_.cases) {
        if (!writeFile(root.filePath("cases/" + c.art + ".png"), png(caseArt(c)), error))
            return false;
    }
    // the strip's own pictures
    for (const QString& name : data_.stripPictures) {
        const QImage img = StripArtPainter::forName(name);
        // A null picture is how the painter reports a name it doesn't know; it has to be caught
        // before encoding so that the message can name the entry.
        if (img.isNull()) {
            *error = "cases.json names the picture \"" + name +
                     "\", which is neither in the catalogue nor a strip picture";
            return false;
        }
        if (!writeFile(root.filePath("strip/" + name + ".png"), png(img), error))
            return false;
    }
    // The blank picture is written even if no case names it. When the data does list it, the loop
    // above has already written it.
    if (!data_.stripPictures.contains("blank") &&
        !writeFile(root.filePath("strip/blank.png"), png(StripArtPainter::blank()), error))
        return false;
    for (const QString& s : SoundSynth::names()) {
        if (!writeFile(root.filePath("sounds/" + s + ".wav"), SoundSynth::wav(s), error))
            return false;
    }
    return true;
}

// A contact sheet for checking shapes by eye; it is returned to the caller and not saved here.
QImage ResourceWriter::modelSheet(const QString& prefix) const {
    // one row per model, worn by its first item: four turns of the orbit camera
    QStringList models;
    QHash<QString, const AssetData::Item*> firstItem;
    // The list keeps the order in which models first appear in the catalogue, which the hash alone
    // would not, and so fixes the order of the rows.
    for (const AssetData::Item* i : items(prefix)) {
        if (!firstItem.contains(i->model)) {
            models.append(i->model);
            firstItem.insert(i->model, i);
        }
    }
    const QSize tile(320, 180);
    // One pair of angles per column, handed to the renderer as they are. The sheet width and the
    // loop below both count on four pairs.
    const double views[][2] = {{0, 0}, {35, 18}, {150, -12}, {80, 30}};
    // At least one row, so a prefix that matches nothing gives a black sheet of 1280 by 180
    // instead of a null image that cannot be painted on. Three models give 1280 by 540.
    QImage sheet(tile.width() * 4, tile.height() * static_cast<int>(std::max<qsizetype>(1, models.size())),
                 QImage::Format_ARGB32);
    sheet.fill(Qt::black);
    QPainter p(&sheet);
    p.setFont(EmblemPainter::font(13, false));
    for (int r = 0; r < models.size(); ++r) {
        const AssetData::Item* it = firstItem.value(models[r]);
        const QImage texture =
            ItemPainter::paint(shapes_.value(it->model), skinOf(*it), Quality::tier(it->type), it->picture);
        // Texture and mesh are made once per row and reused for its four views, since only the
        // angles change.
        const MeshBuilder::Mesh mesh = MeshBuilder::build(shapes_.value(it->model));
        for (int v = 0; v < 4; ++v) {
            p.drawImage(v * tile.width(), r * tile.height(),
                        ModelPreview::render(mesh, texture, tile, views[v][0], views[v][1]));
        }
        p.setPen(Qt::white);
        // Drawn after the views so that they don't cover the label; the y value is the text's
        // baseline, 16 pixels below the top of the row.
        p.drawText(6, r * tile.height() + 16, models[r] + "-2");
    }
    return sheet;
}
