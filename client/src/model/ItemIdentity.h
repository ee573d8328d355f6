#pragma once

#include "Knifes.h"
#include "core/Assets.h"
#include "model/LanguageChoice.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Everything the game derives from an item's picture name: its collection, its catalogue entry, its name
// line and caption, its prices, its 3D model and its picture set.
namespace item {

// The six quality types, lowest to highest; the index is the strip tier of the slot template.
const QStringList& qualityTypes();
// 0 "simple" ... 5 "red"; -1 for any other text.
int tierOf(const QString& type);

// The picture name without any "_" and decimal digit: karambit_3 -> karambit, a_1b_2 -> ab.
QString collectionOf(const QString& pictureName);

// MODEL | weapon name, the item's name on the drop display, the cards and the contract result.
QString nameLine(const QString& model, const QString& weapName);

// 70 % of a price: x + x * (-0.3) in single precision, rounded to the nearest integer, halves to even.
int reducedPrice(int price);
// Price of a shop card, of the inventory record of a kept drop or of a bought item.
int ownedPrice(int catalogPrice, bool stattrack);
// What selling a drop at once from the drop display pays.
int dropSalePrice(int catalogPrice, bool stattrack);
// What selling an inventory item pays (its record already carries the StatTrack price).
int inventorySalePrice(int recordPrice);

// Positions of every entry named pictureName, walking the catalogue in order.
QList<qsizetype> matchingEntries(const QList<Knifes>& knifelist, const QString& pictureName);
// The entry whose texts a display ends up showing: the last match, or nullptr for none.
const Knifes* findEntry(const QList<Knifes>& knifelist, const QString& pictureName);

// The caption of a quality type in a language; nothing for "simple" and for unknown types, so a
// display keeps the caption it had.
std::optional<QString> qualityCaption(const QString& type, localisation::Language language);
// The same in the language the full choice gives (the stored language, else the device's).
std::optional<QString> qualityCaption(const QString& type);

// The model file name of a model: karambit -> karambit-2.
QString modelName(const QString& model);
// Every model named model + "-2", in list order.
platform::ModelList modelsFor(const platform::ModelList& models, const QString& model);

// The picture of a list with that name (the last one, as the displays take it).
std::optional<platform::Picture> pictureNamed(const platform::PictureList& pictures, const QString& name);
// The collection logo of a collection; nothing when no logo is named like it (the display keeps its default).
std::optional<platform::Picture> logoFor(const platform::PictureList& logos, const QString& collection);

// One of the 23 collection picture folders.
struct CollectionFolder {
    QString collection;  // "alpha"
    QString folder;      // "alpha/"
    QString field;       // the main menu field it feeds: "weaps0", "bayonet", ...
    int firstId;         // catalogue id range
    int lastId;
    int knifeFamily;  // 0-9 for the ten knife families, -1 for weapon collections
};
// The 23 folders in the order the main menu loads them: the ten knife families bayonet ... prodigy, then
// steeper, tonix, gold, vector, kesmo, silver, shadow, zarvel, night, mega, dust, dragon, alpha.
const QList<CollectionFolder>& collectionFolders();
const CollectionFolder* folderOfCollection(const QString& collection);
const CollectionFolder* folderOfField(const QString& field);
// The ten knife families in family index order.
const QStringList& knifeFamilies();
// The collection of a shop id: 0-293 and the StatTrack ids 1000-1293; "" for ids of no collection.
QString collectionOfId(int id);

// The catalogue normalisation the shop applies while it builds its cards:
// ids 142-257 are knives (bought), knives are "red", and every other entry above "aqua" gets a StatTrack
// variant. Applying it again changes nothing.
void normalise(Knifes& entry);
void normalise(QList<Knifes>& knifelist);

}  // namespace item
