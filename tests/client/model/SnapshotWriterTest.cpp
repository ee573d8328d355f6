// The snapshot text: written by the writer that keeps each item's text from one snapshot to the next,
// it is byte for byte the JSON of the whole snapshot (keys in declaration order, no indentation), after
// every change of a sequence; it reads back as the same snapshot, and only the text written last is
// taken as whole without reading it.
#include "../QStringPrinter.h"
#include "model/SaveData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>

namespace {

using ordered = nlohmann::ordered_json;

// The snapshot as one JSON object, dumped at once: the text the game has always written.
QString wholeDump(const SaveData& d) {
    ordered items = ordered::array();
    for (const InvWeapon& w : d.shopList) {
        items.push_back({{"knifeID", w.knifeID},
                         {"SpriteName", w.SpriteName.toStdString()},
                         {"knifePrice", w.knifePrice},
                         {"bought", w.bought},
                         {"stattrack", w.stattrack},
                         {"type", w.type.toStdString()},
                         {"weapName", w.weapName.toStdString()},
                         {"model", w.model.toStdString()}});
    }
    ordered codes = ordered::array();
    for (const promolist& p : d.promo)
        codes.push_back({{"boolean", p.boolean}, {"name", p.name.toStdString()}});
    ordered o;
    o["shopList"] = items;
    o["promo"] = codes;
    o["rank"] = d.rank;
    o["exp"] = d.exp;
    o["money"] = d.money;
    o["weaps"] = d.weaps;
    o["cases"] = d.cases;
    o["dailyrew"] = d.dailyrew;
    o["today"] = d.today;
    o["name"] = d.name.toStdString();
    o["name2"] = d.name2.toStdString();
    return QString::fromStdString(o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

InvWeapon item(int id, const QString& name, int price, bool stattrack = false) {
    return InvWeapon(QStringLiteral("alpha_%1").arg(id % 7), id, QStringLiteral("blue"), name, price,
                     stattrack, QStringLiteral("rusk"));
}

struct Step {
    const char* what;
    std::function<void(SaveData&)> change;
};

// A snapshot of every kind of item text, and a sequence of the changes a game makes to it.
SaveData startingSnapshot() {
    SaveData d;
    d.name = QStringLiteral("device-1");
    d.name2 = QStringLiteral("Ёжик \"в\" тумане\\\t\n\x01");
    for (int i = 0; i < 30; ++i)
        d.shopList.append(
            item(i, i % 4 ? QStringLiteral("Blade") : QStringLiteral("龍の刃 \"x\""), 10 + i, i % 3 == 0));
    // Every kind of character an item's texts may hold, in each of its texts: escaped ones, controls,
    // the last ASCII one, a slash, a pair of surrogates.
    const QString odd = QStringLiteral("a\"b\\c/d\b\f\n\r\t\x01\x1f\x7f é 🔪 z");
    d.shopList.append(InvWeapon(odd, 30, odd, odd, -7, true, odd));
    d.shopList.append(InvWeapon(QString(), 31, QString(), QString(), 0, false, QString()));
    return d;
}

std::vector<Step> changes() {
    return {
        {"as it is", [](SaveData&) {}},
        {"one more at the end", [](SaveData& s) { s.shopList.append(item(30, "New", 5)); }},
        {"one out of the middle", [](SaveData& s) { s.shopList.removeAt(12); }},
        {"ids renumbered",
         [](SaveData& s) {
             for (int i = 0; i < s.shopList.size(); ++i)
                 s.shopList[i].knifeID = i;
         }},
        {"a price changed", [](SaveData& s) { s.shopList[3].knifePrice = 999; }},
        {"the first item changed", [](SaveData& s) { s.shopList[0].weapName = QStringLiteral("Първи 🔪"); }},
        {"the last item changed",
         [](SaveData& s) { s.shopList.last().stattrack = !s.shopList.last().stattrack; }},
        {"ids past ten thousand, one more at the end",
         [](SaveData& s) {
             for (int i = 0; i < s.shopList.size(); ++i)
                 s.shopList[i].knifeID = 99990 + i;
             s.shopList.append(item(-3, "Negative id", 1));
         }},
        {"one more after ids past ten thousand", [](SaveData& s) { s.shopList.append(item(7, "Blade", 2)); }},
        {"the same item twice", [](SaveData& s) { s.shopList.append(s.shopList[4]); }},
        {"reversed", [](SaveData& s) { std::reverse(s.shopList.begin(), s.shopList.end()); }},
        {"a promo code and coins",
         [](SaveData& s) {
             s.promo.append(promolist(QStringLiteral("WINTER"), 1));
             s.money = 2147483647;
             s.exp = -5;
         }},
        {"ten consumed by a contract",
         [](SaveData& s) {
             for (int i = 0; i < 10; ++i)
                 s.shopList[i].bought = true;
         }},
        {"twenty more, then all but the first two and the last two out",
         [](SaveData& s) {
             for (int i = 0; i < 20; ++i)
                 s.shopList.append(item(100 + i, "Stock", i));
             s.shopList.remove(2, s.shopList.size() - 4);
         }},
        {"empty", [](SaveData& s) { s.shopList.clear(); }},
    };
}

TEST(SnapshotWriterTest, EveryChangeWritesTheWholeSnapshotsText) {
    SaveData d = startingSnapshot();
    const std::vector<Step> steps = changes();
    // Each text let go before the next is written (the writer makes the next from it in place), or
    // each kept (as an upload on its way keeps it): a text kept is never changed by those after it.
    const SaveData start = d;
    for (const bool keepTexts : {false, true}) {
        SCOPED_TRACE(keepTexts ? "every text kept" : "every text let go");
        d = start;
        SnapshotWriter writer;
        QList<std::pair<QString, QString>> kept;  // a text, and a copy of its characters
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            step.change(d);
            const QString text = writer.write(d);
            EXPECT_EQ(text, wholeDump(d));
            EXPECT_EQ(text, d.toJson());
            EXPECT_EQ(SaveData::fromJson(text), d);
            EXPECT_TRUE(writer.wrote(text));
            EXPECT_TRUE(SaveData::isComplete(text));
            EXPECT_EQ(writer.lastData(), d);
            if (keepTexts)
                kept.append({text, QString(text.constData(), text.size())});
        }
        for (const auto& [text, copy] : kept)
            EXPECT_EQ(text, copy);
    }
}

// A text the writer did not write but that is in its very form (a snapshot restored at sign-in) is
// taken as its own: after it, every change writes the whole snapshot's text, from the places the
// reading found, whether the writer took the text just before the change or has written since, and
// whether the text taken is still held elsewhere (it is never changed then). A text in any other
// form is not taken and changes nothing.
TEST(SnapshotWriterTest, ATextInTheWrittenFormIsTakenAsWritten) {
    const SaveData start = startingSnapshot();
    const std::vector<Step> steps = changes();
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "the text taken held elsewhere" : "the text taken let go");
        SaveData d = start;
        SnapshotWriter chain;  // takes the first text, then writes every change after it
        ASSERT_TRUE(chain.adopt(wholeDump(d)));
        EXPECT_EQ(chain.lastData(), d);
        EXPECT_TRUE(chain.wrote(wholeDump(d)));
        EXPECT_TRUE(SaveData::isComplete(chain.lastText()));
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            // A fresh writer takes the text before this change, as a restore would give it.
            const QString before = wholeDump(d);
            step.change(d);
            SnapshotWriter fresh;
            {
                QString taken(before.constData(), before.size());
                ASSERT_TRUE(fresh.adopt(taken));
                if (!held)
                    taken = QString();
                const QString text = fresh.write(d);
                EXPECT_EQ(text, wholeDump(d));
                EXPECT_EQ(fresh.lastData(), d);
                if (held) {
                    EXPECT_EQ(taken, before);
                }
            }
            EXPECT_EQ(chain.write(d), wholeDump(d));
        }
    }
    SnapshotWriter writer;
    SaveData d = start;
    const QString text = writer.write(d);
    for (const QString& other :
         {QStringLiteral("Delete"), QString(), text.chopped(1), QStringLiteral(" ") + text,
          QString(text).replace(QStringLiteral("\"rank\":0"), QStringLiteral("\"rank\":00"))}) {
        EXPECT_FALSE(writer.adopt(other)) << other.left(40).toStdString();
        EXPECT_TRUE(writer.wrote(text));
        EXPECT_EQ(writer.lastData(), d);
    }
}

TEST(SnapshotWriterTest, ATextThatCannotBeReadBackIsWrittenAsTheWholeDumpWritesIt) {
    // A surrogate without its pair (typed or pasted into a name): no UTF-8 for it, so it does not
    // read back as it was, but the text is the one the whole dump gives.
    const QString lone = QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y") + QChar(0xDC00);
    SaveData d;
    d.shopList.append(InvWeapon(lone, 0, lone, lone, 1, false, lone));
    SnapshotWriter writer;
    EXPECT_EQ(writer.write(d), wholeDump(d));
    d.shopList.append(item(1, lone, 2));
    EXPECT_EQ(writer.write(d), wholeDump(d));
}

TEST(SnapshotWriterTest, OnlyTheTextWrittenLastIsTakenAsWholeUnread) {
    SnapshotWriter writer;
    SaveData d;
    d.shopList.append(item(0, "Blade", 10));
    const QString text = writer.write(d);
    QString cut = text;
    cut.chop(1);
    EXPECT_FALSE(writer.wrote(cut));
    EXPECT_FALSE(SaveData::isComplete(cut));
    QString other = text;
    other.replace(QStringLiteral("\"bought\":false"), QStringLiteral("\"bought\":0"));
    EXPECT_FALSE(writer.wrote(other));
    EXPECT_FALSE(SaveData::isComplete(other)) << "a damaged item is no whole snapshot";
    EXPECT_TRUE(writer.wrote(QString(text.constData(), text.size()))) << "the same characters, not shared";
}

}  // namespace
