/*
 * Pins down the rules that turn catalogue entries and picture names into prices, collections,
 * captions and models. Most tests are tables of inputs with expected results, run through free
 * functions that need no setup; the caption test alone installs preferences and a device for the
 * lookup to consult. Several lookups share one rule: names match exactly and the last match wins.
 * The numbers in the id and price tables sit on the edges of ranges, so they show where each rule
 * begins and ends.
 */
#include "model/ItemIdentity.h"
#include "model/LanguageChoice.h"
#include "core/Device.h"
#include "core/PlayerPrefs.h"

#include <gtest/gtest.h>

using item::CollectionFolder;

// Small prices show the rounding best: 1 gives 0.7 and becomes 1, 2 gives 1.4 and becomes 1 too,
// 1234 gives 863.8 and becomes 864. Only exact halves go to the even neighbour.
TEST(ItemIdentity, ReducedPriceIsSeventyPercentRoundedHalfToEven) {
    struct Row {
        int price, reduced;
    };
    // 15 -> 10.5 -> 10, 25 -> 17.5 -> 18, 5 -> 3.5 -> 4, 35 -> 24.5 -> 24 (single precision keeps the halves)
    const Row rows[] = {{100, 70}, {15, 10}, {25, 18}, {5, 4}, {1, 1}, {0, 0}, {1234, 864}, {35, 24}, {2, 1}};
    for (const Row& r : rows)
        EXPECT_EQ(item::reducedPrice(r.price), r.reduced) << "price " << r.price;
}

TEST(ItemIdentity, StatTrackPricesByWhereTheItemIsTraded) {
    struct Row {
        bool stattrack;
        int shop, kept, soldFromInventory, soldAtOnce;
    };
    // A "purple" item of catalogue price 300, as its StatTrack and its ordinary variant.
    const Row rows[] = {{true, 600, 600, 420, 300}, {false, 300, 300, 210, 210}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stattrack ? "StatTrack" : "ordinary");
        EXPECT_EQ(item::ownedPrice(300, r.stattrack), r.shop);
        const int record = item::ownedPrice(300, r.stattrack);
        EXPECT_EQ(record, r.kept);
        // inventorySalePrice takes the recorded price, already doubled for StatTrack. Given the
        // catalogue price of 300 it would pay 210 for an item worth 420.
        EXPECT_EQ(item::inventorySalePrice(record), r.soldFromInventory);
        EXPECT_EQ(item::dropSalePrice(300, r.stattrack), r.soldAtOnce);
    }
}

// Digits and underscores go wherever they stand, not just at the end: a_1b_2 becomes ab, and a
// name made of nothing else becomes empty. Letter case is kept.
TEST(ItemIdentity, CollectionDropsEveryUnderscoreAndDigit) {
    const std::pair<QString, QString> rows[] = {
        {"dragon_14", "dragon"}, {"bayonet_0", "bayonet"},
        {"a_1b_2", "ab"},        {"karambit_10", "karambit"},
        {"Alpha_3", "Alpha"},    {"_9_", ""},
        {"gold", "gold"},
    };
    for (const auto& [name, collection] : rows)
        EXPECT_EQ(item::collectionOf(name), collection) << name.toStdString();
}

TEST(ItemIdentity, NameLineIsUpperCaseModelBarWeapon) {
    EXPECT_EQ(item::nameLine("ak", "Fire"), "AK | Fire");
    EXPECT_EQ(item::nameLine("karambit", "Glacier Vein"), "KARAMBIT | Glacier Vein");
}

TEST(ItemIdentity, LookupWalksInOrderAndTheLastMatchShows) {
    const QList<Knifes> list = {
        {1, "alpha_1", 10, false, false, "blue", "First", "vark"},
        {2, "alpha_2", 20, false, false, "blue", "Other", "vark"},
        {3, "alpha_1", 30, false, false, "pink", "Second", "brann"},
    };
    // Entries 0 and 2 share a picture name. matchingEntries returns both in list order, and
    // findEntry gives the later one, so a repeated name hides the earlier entry.
    EXPECT_EQ(item::matchingEntries(list, "alpha_1"), (QList<qsizetype>{0, 2}));
    ASSERT_NE(item::findEntry(list, "alpha_1"), nullptr);
    EXPECT_EQ(item::findEntry(list, "alpha_1")->weapName, "Second");
    EXPECT_EQ(item::findEntry(list, "Alpha_1"), nullptr) << "names compare with letter case";
    EXPECT_EQ(item::findEntry(list, "alpha_3"), nullptr);
}

TEST(ItemIdentity, QualityCaptionsInRussianAndEnglish) {
    struct Row {
        const char* type;
        const char* english;
        const char* russian;
    };
    const Row rows[] = {
        {"aqua", "Usual quality", "Обычное качество"},
        {"blue", "Basic quality", "Базовое качество"},
        {"purple", "Professional quality", "Профессиональное качество"},
        {"pink", "Legendary quality", "Легендарное качество"},
        {"red", "Secret quality", "Секретное качество"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(item::qualityCaption(r.type, localisation::Language::English), QString(r.english));
        EXPECT_EQ(item::qualityCaption(r.type, localisation::Language::Russian),
                  QString::fromUtf8(r.russian));
    }
    // No value means no caption, which callers must tell apart from an empty text. Types match
    // with letter case, so Red finds nothing, and fiolet names a pool of a case but not a type.
    for (const char* none : {"simple", "fiolet", "Red", ""}) {
        EXPECT_EQ(item::qualityCaption(none, localisation::Language::English), std::nullopt) << none;
        EXPECT_EQ(item::qualityCaption(none, localisation::Language::Russian), std::nullopt) << none;
    }
}

// Three sources are asked in turn: the stored language, the device's, then English. Deleting the
// preferences lets the device language through, and a device language without texts falls back to
// English. A type without a caption stays without one whatever the language.
TEST(ItemIdentity, CaptionFollowsTheStoredLanguageAndTheDevice) {
    platform::PlayerPrefs prefs;
    platform::Device device;
    platform::PlayerPrefs::install(&prefs);
    platform::Device::install(&device);
    device.setLanguage("Russian");
    prefs.setString("Language", "German");
    EXPECT_EQ(item::qualityCaption("pink"), QString::fromUtf8("Legendäre Qualität"))
        << "the stored language first";
    prefs.setString("Language", "English");
    EXPECT_EQ(item::qualityCaption("pink"), QString("Legendary quality"));
    prefs.deleteAll();
    EXPECT_EQ(item::qualityCaption("pink"), QString::fromUtf8("Легендарное качество")) << "then the device's";
    device.setLanguage("Portuguese");
    EXPECT_EQ(item::qualityCaption("pink"), QString::fromUtf8("Qualidade lendária"));
    device.setLanguage("Klingon");
    EXPECT_EQ(item::qualityCaption("pink"), QString("Legendary quality")) << "then English";
    EXPECT_EQ(item::qualityCaption("simple"), std::nullopt);
    // Both objects are locals of this test while the installed pointers are global, so they have
    // to be taken out before the function returns. The checks above are EXPECT and not ASSERT, so
    // a failed one does not skip this.
    platform::PlayerPrefs::install(nullptr);
    platform::Device::install(nullptr);
}

// The family name must be followed by exactly -2: the bare karambit is passed over, and
// karambit-20 shows that a match on the beginning alone would be too wide.
TEST(ItemIdentity, ModelLookupTakesOnlyTheSuffixedModel) {
    const platform::ModelList models = {{"karambit", QUrl("file:///m/karambit.mesh")},
                                        {"karambit-2", QUrl("file:///m/karambit-2.mesh")},
                                        {"karambit-20", QUrl("file:///m/karambit-20.mesh")},
                                        {"vark-2", QUrl("file:///m/vark-2.mesh")}};
    const platform::ModelList found = item::modelsFor(models, "karambit");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].name, "karambit-2");
    EXPECT_TRUE(item::modelsFor(models, "brann").isEmpty());
}

TEST(ItemIdentity, LogoAndPictureByNameTakeTheLastMatch) {
    const platform::PictureList logos = {{"alpha", QUrl("file:///a.png")},
                                         {"emblem", QUrl("file:///e.png")},
                                         {"alpha", QUrl("file:///a2.png")}};
    ASSERT_TRUE(item::logoFor(logos, "alpha"));
    EXPECT_EQ(item::logoFor(logos, "alpha")->url, QUrl("file:///a2.png"));
    EXPECT_FALSE(item::logoFor(logos, "bayonet")) << "no logo: the display keeps its default";
}

TEST(ItemIdentity, CollectionOfAnIdAndOfItsStatTrackId) {
    // Ids are grouped in ranges, alpha up to 11 and dragon from 12, with gaps such as 140, 141 and
    // 258 that belong to no collection. A StatTrack id is the ordinary one plus 1000, so 1150 is
    // looked up as 150 and 1140 falls into the same gap as 140. Negative ids and 2000 give an
    // empty name.
    const std::pair<int, QString> rows[] = {
        {0, "alpha"},    {11, "alpha"},     {12, "dragon"},   {139, "vector"}, {140, ""},
        {141, ""},       {142, "bayonet"},  {257, "prodigy"}, {258, ""},       {260, ""},
        {261, "gold"},   {276, "steeper"},  {293, "tonix"},   {294, ""},       {999, ""},
        {1000, "alpha"}, {1150, "bayonet"}, {1293, "tonix"},  {1294, ""},      {1140, ""},
        {-1, ""},        {2000, ""},
    };
    for (const auto& [id, collection] : rows)
        EXPECT_EQ(item::collectionOfId(id), collection) << id;
}

// The order is fixed: the ten knife families come first, and a family's number is its place among
// them, so karambit is 8. Moving a folder would renumber the families. The weaps fields do not
// follow this order; alpha is loaded last and is weaps0.
TEST(ItemIdentity, CollectionFoldersInTheMainMenusLoadOrder) {
    const QList<CollectionFolder>& folders = item::collectionFolders();
    QStringList order;
    for (const CollectionFolder& f : folders)
        order.append(f.folder);
    EXPECT_EQ(order, (QStringList{"bayonet/", "bowie/",   "combat/",   "daggers/", "falcion/", "flip/",
                                  "gut/",     "hunting/", "karambit/", "prodigy/", "steeper/", "tonix/",
                                  "gold/",    "vector/",  "kesmo/",    "silver/",  "shadow/",  "zarvel/",
                                  "night/",   "mega/",    "dust/",     "dragon/",  "alpha/"}));
    EXPECT_EQ(item::folderOfCollection("alpha")->field, "weaps0");
    EXPECT_EQ(item::folderOfCollection("gold")->field, "weaps10");
    EXPECT_EQ(item::folderOfCollection("steeper")->field, "weaps23");
    EXPECT_EQ(item::folderOfCollection("karambit")->knifeFamily, 8);
    // emblem is only a logo name without a folder, so the lookup gives null and callers must check
    // before reading a field.
    EXPECT_EQ(item::folderOfCollection("emblem"), nullptr);
    EXPECT_EQ(item::knifeFamilies(), (QStringList{"bayonet", "bowie", "combat", "daggers", "falcion", "flip",
                                                  "gut", "hunting", "karambit", "prodigy"}));
}

TEST(Normalisation, KnivesBecomeRedAndWeaponsAboveAquaGetStatTrack) {
    struct Row {
        Knifes in;
        bool bought, statrack;
        const char* type;
    };
    // The knife range runs from id 142 to 257, and 141 and 258 just outside it stay weapons.
    // Knives become bought and red, and keep their StatTrack flag as it was. Other items gain
    // StatTrack unless they are aqua or simple, and a flag already set is never cleared. An item
    // bought in the data is treated like a knife: it turns red and gains no StatTrack.
    const Row rows[] = {
        {{150, "bayonet_8", 900, false, false, "blue", "W", "bayonet"}, true, false, "red"},
        {{150, "bayonet_8", 900, false, true, "blue", "W", "bayonet"}, true, true, "red"},  // set in the data
        {{142, "bayonet_0", 900, false, false, "pink", "W", "bayonet"}, true, false, "red"},
        {{257, "prodigy_5", 900, false, false, "aqua", "W", "prodigy"}, true, false, "red"},
        {{20, "dragon_8", 300, false, false, "purple", "W", "vark"}, false, true, "purple"},
        {{20, "dragon_8", 300, false, false, "aqua", "W", "vark"}, false, false, "aqua"},
        {{20, "dragon_8", 300, false, false, "simple", "W", "vark"}, false, false, "simple"},
        {{20, "dragon_8", 300, false, true, "aqua", "W", "vark"}, false, true, "aqua"},
        {{141, "x_1", 300, false, false, "pink", "W", "vark"}, false, true, "pink"},
        {{258, "x_1", 300, false, false, "blue", "W", "vark"}, false, true, "blue"},
        {{30, "dust_3", 300, true, false, "blue", "W", "vark"}, true, false, "red"},  // bought in the data
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(QString("id %1 %2").arg(r.in.knifeID).arg(r.in.type).toStdString());
        Knifes e = r.in;
        item::normalise(e);
        EXPECT_EQ(e.bought, r.bought);
        EXPECT_EQ(e.statrack, r.statrack);
        EXPECT_EQ(e.type, r.type);
        EXPECT_EQ(e.knifePrice, r.in.knifePrice);
        // Running the rules again must be harmless, since an entry may pass through them more than
        // once. It holds because the knife branch goes by id or the bought flag and not by the
        // type, which it has itself changed to red.
        Knifes again = e;
        item::normalise(again);
        EXPECT_EQ(again, e) << "a second normalisation changes nothing";
    }
}
