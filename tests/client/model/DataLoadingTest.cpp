/*
 * Feeds small JSON texts to the item and case catalogues and checks both what is loaded and what
 * is reported. Bad input does not throw: the loader returns a catalogue holding whatever could be
 * used, with messages in its errors list. Item tests pass rows plus a logo list; case tests build
 * a full case list in which only case 6 varies, so a result can be traced to that one case.
 * Messages are matched by a few words each, which leaves their exact wording free to change.
 */
#include "model/ItemCatalogue.h"
#include "model/CaseCatalogue.h"
#include "core/Log.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Order matters here: emblem stands at index 10, counted from 0, and is the entry expected under
// kDefaultLogo. Inserting a name before it breaks that check.
const QByteArray kLogos =
    R"({"collectlogo": ["alpha","dragon","dust","mega","night","zarvel","shadow","silver",
                                "kesmo","vector","emblem","gold"]})";

// True when one single message holds all the words; words spread over two messages do not count.
// That ties a field name to its entry, as in "entry 2" with "bought". Case matters, and an empty
// error list gives false.
bool mentions(const QStringList& errors, const QStringList& words) {
    for (const QString& e : errors) {
        if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return e.contains(w); }))
            return true;
    }
    return false;
}

// The log is shared by the whole process. Clearing it before each test lets a test compare the
// number of logged lines with its own errors, and echo is switched back on afterwards so that
// later tests outside this fixture are not muted.
class Quiet : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setEcho(false);
        platform::Log::clear();
    }
    void TearDown() override { platform::Log::setEcho(true); }
};
using CatalogueLoading = Quiet;
using CaseLoading = Quiet;
}  // namespace

TEST_F(CatalogueLoading, ReadsEntriesInFileOrder) {
    // The second row carries an unknown key, note, which must be passed over without an error. Its
    // values also stay as written: bayonet_8 remains blue and not bought, so the knife rules of
    // item::normalise are not applied while reading.
    const QByteArray rows = R"([
      {"knifeID": 3, "SpriteName": "alpha_3", "knifePrice": 40, "bought": false, "statrack": false,
       "type": "purple", "weapName": "Rank Ghost", "model": "vell"},
      {"knifeID": 150, "SpriteName": "bayonet_8", "knifePrice": 4000, "bought": false, "statrack": true,
       "type": "blue", "weapName": "Glacier Vein", "model": "bayonet", "note": "ignored"}
    ])";
    const ItemCatalogue c = ItemCatalogue::fromJson(rows, kLogos);
    EXPECT_TRUE(c.ok()) << c.errors.join("\n").toStdString();
    ASSERT_EQ(c.knifelist.size(), 2);
    EXPECT_EQ(c.knifelist[0], (Knifes{3, "alpha_3", 40, false, false, "purple", "Rank Ghost", "vell"}));
    EXPECT_EQ(c.knifelist[1],
              (Knifes{150, "bayonet_8", 4000, false, true, "blue", "Glacier Vein", "bayonet"}));
    EXPECT_EQ(c.collectlogo.value(ItemCatalogue::kDefaultLogo), "emblem");
}

// Entries count from 0 as in the message texts. Each bad one fails in its own way: a price in
// words, no model, a negative price together with a 0 for a boolean, a fractional id, and a plain
// string in place of an object. The good entry comes last, so reading has to go on after all of
// them.
TEST_F(CatalogueLoading, ABrokenEntryIsLeftOutWithAMessageNamingIt) {
    const QByteArray rows = R"([
      {"knifeID": 0, "SpriteName": "alpha_0", "knifePrice": "cheap", "bought": false, "statrack": false,
       "type": "blue", "weapName": "A", "model": "vark"},
      {"knifeID": 1, "SpriteName": "alpha_1", "knifePrice": 12, "bought": false, "statrack": false,
       "type": "blue", "weapName": "B"},
      {"knifeID": 2, "SpriteName": "alpha_2", "knifePrice": -5, "bought": 0, "statrack": false,
       "type": "blue", "weapName": "C", "model": "vark"},
      {"knifeID": 3.5, "SpriteName": "alpha_3", "knifePrice": 12, "bought": false, "statrack": false,
       "type": "blue", "weapName": "D", "model": "vark"},
      "alpha_4",
      {"knifeID": 5, "SpriteName": "alpha_5", "knifePrice": 12, "bought": false, "statrack": false,
       "type": "blue", "weapName": "E", "model": "vark"}
    ])";
    const ItemCatalogue c = ItemCatalogue::fromJson(rows, kLogos);
    ASSERT_EQ(c.knifelist.size(), 1);
    EXPECT_EQ(c.knifelist[0].SpriteName, "alpha_5");
    EXPECT_TRUE(mentions(c.errors, {"entry 0", "knifePrice", "whole number"}));
    EXPECT_TRUE(mentions(c.errors, {"entry 1", "\"model\" is missing"}));
    EXPECT_TRUE(mentions(c.errors, {"entry 2", "negative"}));
    // Entry 2 has two faults and both are reported, so checking an entry does not stop at the
    // first bad field.
    EXPECT_TRUE(mentions(c.errors, {"entry 2", "bought", "true or false"}));
    EXPECT_TRUE(mentions(c.errors, {"entry 3", "knifeID"}));
    EXPECT_TRUE(mentions(c.errors, {"entry 4", "object"}));
    // The counts match only because SetUp cleared the log and this test loads one catalogue; a
    // second load here would add its own lines.
    EXPECT_EQ(platform::Log::lines().size(), c.errors.size()) << "every message reaches the diagnostic log";
}

TEST_F(CatalogueLoading, ABrokenFileGivesNoEntriesAndSaysWhere) {
    const ItemCatalogue notJson = ItemCatalogue::fromJson("[\n{\"knifeID\": 0,\n oops}]", kLogos);
    EXPECT_TRUE(notJson.knifelist.isEmpty());
    EXPECT_TRUE(mentions(notJson.errors, {"catalogue.json", "not valid JSON", "line 3"}));

    // Found by fuzzing: a number past a double's range once ended the game.
    const ItemCatalogue tooLarge = ItemCatalogue::fromJson("[]", R"({"collectlogo": [1e400]})");
    EXPECT_TRUE(mentions(tooLarge.errors, {"logos.json", "not valid JSON", "number overflow"}));

    const ItemCatalogue notAList = ItemCatalogue::fromJson(R"({"knifeID": 0})", kLogos);
    EXPECT_TRUE(mentions(notAList.errors, {"catalogue.json", "list of catalogue entries"}));

    // Two logos fill indexes 0 and 1, so the default logo at index 10 has nothing to point to. The
    // list itself is well formed; its length is what gets reported.
    const ItemCatalogue fewLogos = ItemCatalogue::fromJson("[]", R"({"collectlogo": ["alpha", "dragon"]})");
    EXPECT_TRUE(mentions(fewLogos.errors, {"logos.json", "index 10"}));

    const ItemCatalogue badLogos = ItemCatalogue::fromJson("[]", R"(["alpha"])");
    EXPECT_TRUE(mentions(badLogos.errors, {"logos.json", "collectlogo"}));
}

// The temporary directory is empty, so both paths are missing. Both must be named: failing on the
// first file may not hide the second.
TEST_F(CatalogueLoading, AMissingFileIsNamed) {
    QTemporaryDir dir;
    const ItemCatalogue c = ItemCatalogue::load(dir.filePath("catalogue.json"), dir.filePath("logos.json"));
    EXPECT_TRUE(c.knifelist.isEmpty());
    EXPECT_TRUE(mentions(c.errors, {"catalogue.json", "cannot be read"}));
    EXPECT_TRUE(mentions(c.errors, {"logos.json", "cannot be read"}));
}

namespace {
// Builds a list of kCases cases numbered from 0, all with a blank pattern and no price, and puts
// the given text in the place of case 6. The text is inserted unchecked, so it may carry another
// number or be malformed. Only the last row goes without a comma, since JSON allows no trailing
// one.
QByteArray casesJson(const QByteArray& case6) {
    QByteArray rows;
    for (int n = 0; n < CaseCatalogue::kCases; ++n) {
        if (n == 6) {
            rows += case6;
        } else {
            rows += QString(R"({"number": %1, "name": "Crate %1", "price": null, "pattern": {"kind": "blank"},
                               "modelSet": "", "art": "case_%1", "ws": {}})")
                        .arg(n)
                        .toUtf8();
        }
        rows += n + 1 < CaseCatalogue::kCases ? ",\n" : "\n";
    }
    return "{\"cases\": [" + rows + "]}";
}
// One picture per tier, numbered in tier order, so knifeTiers[5] must come out as gut_5 from
// expensive.
const QByteArray kKnives = R"({"lowcost": ["gut_0"], "lowmiddle": ["gut_1"], "middle": ["gut_2"],
    "uppermiddle": ["gut_3"], "lowexpensive": ["gut_4"], "expensive": ["gut_5"]})";
const QByteArray kSets = R"({"weaps16": ["vector_0"]})";
}  // namespace

// The bounds 3, 2, 1 equal the sizes of blueW, fioletW and pinkW, and redW has one name, so each
// pool just reaches what is drawn from it and the case is fillable. A null price, as in the
// generated case 5, is read as no price and is no error.
TEST_F(CaseLoading, ReadsACaseWithItsPatternAndPools) {
    const QByteArray alpha = R"({"number": 6, "name": "Alpha Case", "price": 70,
        "pattern": {"kind": "standard", "bounds": [3, 2, 1]}, "modelSet": "weaps0", "art": "case_6",
        "ws": {"blueW": ["alpha_0", "alpha_1", "alpha_2"], "fioletW": ["alpha_3", "alpha_4"],
               "pinkW": ["alpha_5"], "redW": ["mystery"]}})";
    const CaseCatalogue c = CaseCatalogue::fromJson(casesJson(alpha), kSets, kKnives);
    EXPECT_TRUE(c.ok()) << c.errors.join("\n").toStdString();
    ASSERT_EQ(c.cases.size(), CaseCatalogue::kCases);
    const CaseInfo* a = c.find(6);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Alpha Case");
    EXPECT_EQ(a->price, 70);
    EXPECT_EQ(c.find(5)->price, std::nullopt);
    EXPECT_EQ(a->pattern.kind(), StripPattern::Kind::Standard);
    EXPECT_EQ(a->pattern.describe(), "standard (3 / 2 / 1)");
    EXPECT_EQ(a->ws.fioletW, (QStringList{"alpha_3", "alpha_4"}));
    EXPECT_EQ(a->ws.pool(StripPattern::redW), QStringList{"mystery"});
    EXPECT_EQ(a->modelSet, "weaps0");
    EXPECT_TRUE(c.fillable(6));
    EXPECT_EQ(c.pictureSets.value("weaps16"), QStringList{"vector_0"});
    EXPECT_EQ(c.knifeTiers[5], QStringList{"gut_5"});
}

// The second bound asks for 5 pictures while fioletW holds 1, and redW is absent, which counts as
// a pool of 0. The case stays findable, so callers have to ask fillable before drawing from it.
// Case 5 has no pools either, but its blank pattern needs none.
TEST_F(CaseLoading, APoolShorterThanItsBoundMakesTheCaseUnfillable) {
    const QByteArray shortPool = R"({"number": 6, "name": "Alpha Case", "price": 70,
        "pattern": {"kind": "standard", "bounds": [3, 5, 1]}, "modelSet": "weaps0", "art": "case_6",
        "ws": {"blueW": ["alpha_0", "alpha_1", "alpha_2"], "fioletW": ["alpha_3"], "pinkW": ["alpha_5"]}})";
    const CaseCatalogue c = CaseCatalogue::fromJson(casesJson(shortPool), kSets, kKnives);
    ASSERT_NE(c.find(6), nullptr) << "the case is kept";
    EXPECT_FALSE(c.fillable(6));
    EXPECT_TRUE(mentions(c.problems(6), {"fioletW", "holds 1", "draws from 5"}));
    EXPECT_TRUE(mentions(c.problems(6), {"redW", "holds 0"}));
    EXPECT_TRUE(mentions(c.errors, {"case 6", "fioletW"}));
    EXPECT_TRUE(c.fillable(5));
}

TEST_F(CaseLoading, MalformedCasesAreReported) {
    struct Row {
        const char* case6;
        QStringList words;
    };
    // Each row has one fault in otherwise valid JSON, with the words its message must hold. The
    // last two rows change the number: 60 is outside the list, and 7 collides with the generated
    // case 7. Both also leave case 6 absent, and since mentions looks for one matching message,
    // further errors do no harm.
    const Row rows[] = {
        {R"({"number": 6, "name": "A", "price": 70, "pattern": {"kind": "sideways"}, "modelSet": "", "art": "a", "ws": {}})",
         {"case 6", "unknown kind \"sideways\""}},
        {R"({"number": 6, "name": "A", "price": 70, "pattern": {"kind": "standard", "bounds": [3, 0, 4]},
             "modelSet": "", "art": "a", "ws": {}})",
         {"case 6", "F must be at least 1"}},
        {R"({"number": 6, "name": "A", "price": 70, "pattern": {"kind": "standard"}, "modelSet": "", "art": "a", "ws": {}})",
         {"case 6", "bounds"}},
        {R"({"number": 6, "name": "A", "price": "70", "pattern": {"kind": "blank"}, "modelSet": "", "art": "a", "ws": {}})",
         {"case 6", "price", "whole number"}},
        {R"({"number": 6, "name": "A", "price": 70, "pattern": {"kind": "blank"}, "modelSet": "weaps99", "art": "a", "ws": {}})",
         {"case 6", "weaps99"}},
        {R"({"number": 6, "name": "A", "price": 70, "pattern": {"kind": "blank"}, "modelSet": "", "art": "a",
             "ws": {"blueW": "alpha_0"}})",
         {"case 6", "ws.blueW", "list of picture names"}},
        {R"({"number": 6, "name": "A", "price": 70, "pattern": {"kind": "single", "tier": "gold", "pool": "blueW",
             "bound": 3}, "modelSet": "", "art": "a", "ws": {}})",
         {"case 6", "unknown tier \"gold\""}},
        {R"({"number": 60, "name": "A", "price": 70, "pattern": {"kind": "blank"}, "modelSet": "", "art": "a", "ws": {}})",
         {"case number 60"}},
        {R"({"number": 7, "name": "A", "price": 70, "pattern": {"kind": "blank"}, "modelSet": "", "art": "a", "ws": {}})",
         {"case 7 is listed twice"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.case6);
        const CaseCatalogue c = CaseCatalogue::fromJson(casesJson(r.case6), kSets, kKnives);
        EXPECT_TRUE(mentions(c.errors, r.words)) << c.errors.join("\n").toStdString();
    }
    // With the text cut off there are no cases at all, and find and fillable must still answer for
    // a number that is not there.
    const CaseCatalogue broken = CaseCatalogue::fromJson("{\"cases\": [", kSets, kKnives);
    EXPECT_TRUE(mentions(broken.errors, {"cases.json", "not valid JSON"}));
    EXPECT_TRUE(broken.cases.isEmpty());
    EXPECT_EQ(broken.find(6), nullptr);
    EXPECT_FALSE(broken.fillable(6));
}

// The case's own six pools each hold a picture, so what makes it unfillable is the knife file,
// which here has only lowcost. The lack shows twice: as a missing key in the file's errors and as
// an empty tier among the problems of the case.
TEST_F(CaseLoading, KnifeCaseNeedsEveryTierPool) {
    const QByteArray knife = R"({"number": 6, "name": "K", "price": 6500, "pattern": {"kind": "knife"},
        "modelSet": "", "art": "a", "ws": {"simpleW": ["t0"], "aquaW": ["t1"], "blueW": ["t2"], "fioletW": ["t3"],
        "pinkW": ["t4"], "redW": ["t5"]}})";
    const CaseCatalogue c = CaseCatalogue::fromJson(casesJson(knife), kSets, R"({"lowcost": ["gut_0"]})");
    EXPECT_FALSE(c.fillable(6));
    EXPECT_TRUE(mentions(c.problems(6), {"expensive", "empty"}));
    EXPECT_TRUE(mentions(c.errors, {"knifecase.json", "\"middle\" is missing"}));
}
