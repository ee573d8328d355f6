// The command-line views, run on the game's own data and generated resources.
#include "model/CatalogueViews.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// What a view left behind: its return status and the text it wrote to each of its two streams.
struct Printed {
    int status;
    QString out, err;
};
// Runs a view in-process with both streams writing into strings, so a test can check output and
// errors separately. The view is any callable that takes the two streams and returns a status.
template <typename View>
Printed run(View view) {
    Printed p;
    QTextStream out(&p.out), err(&p.err);
    p.status = view(out, err);
    return p;
}
}  // namespace

// The third line counts the rolls of each band, with the StatTrack ones in brackets. It agrees
// with the edges of the standard pattern: rolls 0-100 make 101, of which 1-40 are StatTrack, hence
// "101 (40)".
TEST(Views, OddsOfCaseSixReproduceTheStandardSharesRow) {
    const Printed p = run([](QTextStream& o, QTextStream& e) { return CatalogueViews::printOdds(6, o, e); });
    ASSERT_EQ(p.status, 0) << p.err.toStdString();
    const QStringList lines = p.out.split('\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith("Case 6 ")) << lines[0].toStdString();
    EXPECT_EQ(
        lines[1].trimmed(),
        R"(slot tags per 1000 rolls (StatTrack): "simple" | "aqua" | "blue" | "purple" | "pink" | "red")");
    EXPECT_EQ(lines[2].trimmed(), "0 | 0 | 101 (40) | 500 (100) | 395 (30) | 4");
    EXPECT_TRUE(p.out.contains("expected sale value of a drop: ")) << p.out.toStdString();
    EXPECT_TRUE(p.out.contains("knife: BAYONET | ")) << "a red slot lists the hidden knives";
    EXPECT_FALSE(p.out.contains("not in the catalogue"));
}

TEST(Views, OddsOfAllCasesAndOfAnUnknownCase) {
    const Printed all =
        run([](QTextStream& o, QTextStream& e) { return CatalogueViews::printOdds(std::nullopt, o, e); });
    ASSERT_EQ(all.status, 0) << all.err.toStdString();
    // The multiline option lets ^ match at the start of every line, so this counts case headings
    // and not only one at the start of the output.
    EXPECT_EQ(all.out.count(QRegularExpression("^Case \\d+ ", QRegularExpression::MultilineOption)), 25);
    EXPECT_TRUE(all.out.contains("1000 (300) | 0 | 0 | 0 | 0")) << "case 16";
    // These are the sizes of the knife pattern's six bands, which add up to 1000.
    EXPECT_TRUE(all.out.contains("51 | 450 | 350 | 135 | 10 | 4")) << "the knife case";

    // An unknown case must write only to the error stream and return 2, so that nothing wrong ends
    // up in redirected output.
    const Printed none =
        run([](QTextStream& o, QTextStream& e) { return CatalogueViews::printOdds(25, o, e); });
    EXPECT_EQ(none.status, 2);
    EXPECT_TRUE(none.out.isEmpty());
    EXPECT_TRUE(none.err.contains("no case 25")) << none.err.toStdString();
}

TEST(Views, CatalogueIsOneNormalisedJsonObjectPerLine) {
    const Printed p =
        run([](QTextStream& o, QTextStream& e) { return CatalogueViews::printCatalogue(o, e); });
    ASSERT_EQ(p.status, 0) << p.err.toStdString();
    QStringList lines = p.out.split('\n');
    // Takes off the piece after the last newline, so that the count below covers catalogue lines
    // only.
    ASSERT_EQ(lines.takeLast(), "");
    ASSERT_EQ(lines.size(), 289);
    const QStringList keys = {"knifeID",  "SpriteName", "knifePrice", "bought",
                              "statrack", "type",       "weapName",   "model"};
    for (const QString& line : lines) {
        // Fields in the order of a catalogue entry.
        qsizetype at = 0;
        for (const QString& k : keys) {
            // The search starts at the previous key's position. A key that is absent or stands
            // earlier gives -1, which is below at and fails the check.
            const qsizetype next = line.indexOf("\"" + k + "\":", at);
            ASSERT_GE(next, at) << k.toStdString() << " in " << line.toStdString();
            at = next;
        }
        const QJsonObject o = QJsonDocument::fromJson(line.toUtf8()).object();
        // All eight keys were found above, so a size of 8 also rules out extra fields.
        ASSERT_EQ(o.size(), 8) << line.toStdString();
        const int id = o["knifeID"].toInt();
        // The 116 ids from 142 to 257 are the knives. They must be exactly the entries marked as
        // bought, and all of type red.
        const bool knife = id >= 142 && id <= 257;
        EXPECT_EQ(o["bought"].toBool(), knife) << line.toStdString();
        if (knife) {
            EXPECT_EQ(o["type"].toString(), "red");
        } else if (o["type"].toString() != "aqua" && o["type"].toString() != "simple") {
            EXPECT_TRUE(o["statrack"].toBool());
        }
    }
}
