// The snapshot read as its text is parsed gives what reading a document of the whole text gives
// (keys looked up in the parsed object, the last of a key written twice counting, a value of the
// wrong kind reading as the default, anything unknown ignored, a text that is not an object no
// snapshot), for texts the game writes and for texts it never writes.
#include "../QStringPrinter.h"
#include "model/SaveData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// Leaves out untouched when the key is missing or its value is not an integer, so the field keeps
// its default. A float such as 2.0 is not an integer here, even with no fraction.
void readInt(const json& o, const char* key, int& out) {
    const auto it = o.find(key);
    if (it != o.end() && it->is_number_integer()) {
        const auto v = it->get<long long>();
        // The value is read wide and then compared, so 2147483648 is not taken while -2147483648,
        // the lowest int, is.
        if (v >= INT32_MIN && v <= INT32_MAX)
            out = int(v);
    }
}
// Takes true and false alone: "bought":1 leaves the default.
void readBool(const json& o, const char* key, bool& out) {
    const auto it = o.find(key);
    if (it != o.end() && it->is_boolean())
        out = it->get<bool>();
}
// Takes strings alone: a number, null or list under the key leaves the text as it was.
void readText(const json& o, const char* key, QString& out) {
    const auto it = o.find(key);
    if (it != o.end() && it->is_string())
        out = QString::fromStdString(it->get<std::string>());
}

// The snapshot as the document of the whole text gives it.
std::optional<SaveData> fromDocument(const QString& text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object. Broken
    // text and a well-formed list or number therefore leave by the same return below.
    const json j = json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
    if (!j.is_object())
        return std::nullopt;
    SaveData d;
    // A shopList of another kind leaves the list empty but does not reject the snapshot; the other
    // keys are still read.
    if (const auto it = j.find("shopList"); it != j.end() && it->is_array()) {
        for (const json& e : *it) {
            // Elements that are not objects are dropped, while an empty object still becomes an
            // item with default fields. The list [1,"x",null,[...],{},{...}] in the texts below
            // gives two items.
            if (!e.is_object())
                continue;
            // Made anew for each element, so a key missing from one item cannot keep the value of
            // the item before.
            InvWeapon w;
            readInt(e, "knifeID", w.knifeID);
            readText(e, "SpriteName", w.SpriteName);
            readInt(e, "knifePrice", w.knifePrice);
            readBool(e, "bought", w.bought);
            readBool(e, "stattrack", w.stattrack);
            readText(e, "type", w.type);
            readText(e, "weapName", w.weapName);
            readText(e, "model", w.model);
            d.shopList.append(w);
        }
    }
    if (const auto it = j.find("promo"); it != j.end() && it->is_array()) {
        for (const json& e : *it) {
            if (!e.is_object())
                continue;
            promolist p;
            // Read as a number despite its key: "boolean":true leaves the default and "boolean":2
            // gives 2.
            readInt(e, "boolean", p.boolean);
            readText(e, "name", p.name);
            d.promo.append(p);
        }
    }
    // These look in the top object alone, so a "rank" inside "unknown" or inside an item does not
    // count.
    readInt(j, "rank", d.rank);
    readInt(j, "exp", d.exp);
    readInt(j, "money", d.money);
    readInt(j, "weaps", d.weaps);
    readInt(j, "cases", d.cases);
    readInt(j, "dailyrew", d.dailyrew);
    readInt(j, "today", d.today);
    readText(j, "name", d.name);
    readText(j, "name2", d.name2);
    return d;
}

TEST(SnapshotReadTest, ReadsEveryTextAsTheWholeDocumentReadsIt) {
    SaveData written;
    // Sprite names repeat every five items, and the names carry quotes, a backslash, an accented
    // letter and a character outside the 16-bit range, so both escaped and plain characters are
    // read.
    for (int i = 0; i < 40; ++i)
        written.shopList.append(InvWeapon(QStringLiteral("alpha_%1").arg(i % 5), i, QStringLiteral("blue"),
                                          QStringLiteral("Blade \"%1\" \\ é 🔪").arg(i), 10 * i, i % 3 == 0,
                                          QStringLiteral("rusk")));
    // Set afterwards because the constructor call above passes no value for it.
    written.shopList[7].bought = true;
    written.promo.append(promolist(QStringLiteral("WINTER"), 1));
    written.rank = 3;
    written.exp = -12;
    written.money = 2147483647;
    written.name = QStringLiteral("device-1");
    written.name2 = QStringLiteral("Ёжик\t\n");
    const char* texts[] = {
        "{}",
        "[]",
        "[{\"rank\":1}]",
        "\"Delete\"",
        "Delete",
        "null",
        "7",
        "",
        "{\"rank\":1",
        "{\"rank\":1} x",
        "{\"rank\":1,}",
        "{\"rank\":1}{}",
        // Kinds: floats, numbers past 32 bits (and past 64 signed), strings, null, nested values.
        "{\"rank\":2.0,\"exp\":2147483648,\"money\":-2147483648,\"weaps\":18446744073709551615,"
        "\"cases\":9223372036854775807,\"dailyrew\":\"5\",\"today\":null,\"name\":5,\"name2\":[\"x\"]}",
        "{\"rank\":{\"a\":[1,2,{\"b\":3}]},\"exp\":[],\"money\":{},\"name\":{\"name\":\"x\"},\"today\":true}",
        // A key written twice: the last counts, whatever its kind.
        "{\"rank\":5,\"rank\":\"x\",\"exp\":\"x\",\"exp\":6,\"name\":\"a\",\"name\":\"b\"}",
        "{\"shopList\":[{\"SpriteName\":\"a\"}],\"shopList\":[{\"SpriteName\":\"b\"},{\"SpriteName\":\"c\"}]"
        "}",
        "{\"shopList\":[{\"SpriteName\":\"a\"}],\"shopList\":5}",
        "{\"shopList\":[{\"SpriteName\":\"a\"}],\"shopList\":{\"SpriteName\":\"b\"}}",
        "{\"promo\":[{\"name\":\"A\",\"boolean\":1}],\"promo\":\"none\"}",
        // Lists with what is not an item, items with what is not theirs.
        "{\"shopList\":[1,\"x\",null,[{\"SpriteName\":\"deep\"}],{},{\"knifeID\":3,\"knifeID\":4,\"bought\":"
        "1,"
        "\"stattrack\":true,\"stattrack\":null,\"type\":[\"blue\"],\"extra\":{\"SpriteName\":\"no\"},"
        "\"SpriteName\":\"z\",\"knifePrice\":-1.5,\"model\":\"\\u00e9\\ud83d\\udd2a\\n\"}],\"rank\":8}",
        "{\"promo\":[{\"boolean\":true,\"name\":\"X\"},{\"boolean\":2,\"name\":null},[],7],\"shopList\":[]}",
        "{\"unknown\":{\"shopList\":[{\"SpriteName\":\"no\"}],\"rank\":9},\"rank\":1,\"list\":[[[]]]}",
        "{\"shopList\":[{\"shopList\":[{\"SpriteName\":\"inner\"}],\"SpriteName\":\"outer\"}]}",
        // Keys of one level read at another.
        "{\"SpriteName\":\"top\",\"shopList\":[{\"rank\":4,\"name\":\"item\"}],\"promo\":[{\"SpriteName\":"
        "\"p\"}]}",
        " \n\t{\"rank\" : 1 , \"shopList\" : [ ] } \n",
        "{\"name\":\"\\\"q\\\" \\\\ \\/ \\b\\f\\n\\r\\t \\u0001\"}",
        "{\"name\":\"\\ud800\"}",
        "{\"name\":\"\xff\"}",
    };
    std::vector<QString> all;
    for (const char* t : texts)
        all.push_back(QString::fromUtf8(t));
    all.push_back(written.toJson());
    QString cut = written.toJson();
    // The text ends with the escaped line break of name2, a quote and a brace. Taking three
    // characters off leaves a backslash inside an open string, so the text is malformed.
    cut.chop(3);
    all.push_back(cut);
    for (const QString& text : all) {
        SCOPED_TRACE(text.toStdString());
        // Where the document gives no snapshot, both sides must be nullopt.
        EXPECT_EQ(SaveData::fromJson(text), fromDocument(text));
    }
    // Compares with the data itself, since two readers that misread a text in the same way would
    // still agree above.
    EXPECT_EQ(SaveData::fromJson(written.toJson()), written);
}

}  // namespace

namespace {

// The snapshot whose text the written-form cases are variations of: every kind of value and of
// character a text of it may hold.
SaveData oddSnapshot() {
    SaveData d;
    const QString odd = QStringLiteral("a\"b\\c/d\b\f\n\r\t\x01\x1f\x7f é 🔪 龍 z");
    // Ids run from -3 to 32, so a negative one is included. Item 4 has the lowest int as its
    // price, which the "below 32 bits" case searches for; it is spelled as a subtraction because
    // 2147483648 does not fit an int literal.
    for (int i = 0; i < 6; ++i)
        d.shopList.append(InvWeapon(QStringLiteral("alpha_%1").arg(i % 2), i * 7 - 3, QStringLiteral("blue"),
                                    i == 2 ? odd : QStringLiteral("Blade"), i == 4 ? -2147483647 - 1 : 10 * i,
                                    i % 2 == 0, i == 5 ? odd : QStringLiteral("rusk")));
    // An item whose four texts are all null, with a price of 0.
    d.shopList.append(InvWeapon(QString(), 6, QString(), QString(), 0, false, QString()));
    d.shopList[3].bought = true;
    d.promo.append(promolist(QStringLiteral("WINTER"), 1));
    d.promo.append(promolist(odd, -1));
    // The cases below search for these numbers and for device-1 as literal text, such as "rank":3
    // or "weaps":7,"cases":0. A value changed here must be changed in those patterns too.
    d.rank = 3;
    d.exp = 2147483647;
    d.money = 10;
    d.weaps = 7;
    d.cases = 0;
    d.dailyrew = -2;
    d.today = 20000;
    d.name = QStringLiteral("device-1");
    d.name2 = odd;
    return d;
}

// Changes the first match only: the pattern "} is first met at the end of the first item, not at
// the end of the text. A pattern that is not found fails the test, since the case would otherwise
// run on the unchanged text.
QString replaced(QString text, const QString& what, const QString& with) {
    const qsizetype at = text.indexOf(what);
    EXPECT_GE(at, 0) << what.toStdString();
    return at < 0 ? text : text.replace(at, what.size(), with);
}

}  // namespace

// The text in the very form the game writes is read character by character; anything else, however
// close, is left to the parse. Whatever the first read takes, it reads as the parse does and is the
// text toJson() writes for it (so the writer may take it as its own); fromJson agrees with the parse
// either way.
TEST(SnapshotReadTest, TheWrittenFormIsReadAsTheParseReadsIt) {
    const SaveData d = oddSnapshot();
    const QString written = d.toJson();
    SaveData empty;
    SaveData onlyCodes;
    onlyCodes.promo.append(promolist(QStringLiteral("X"), 0));
    SaveData oneItem;
    oneItem.shopList.append(d.shopList[0]);
    // U+D800 is the first half of a surrogate pair, and a y follows where the second half belongs,
    // so the text has no valid UTF-8 form.
    const QString lone = QStringLiteral("x") + QChar(0xD800) + QStringLiteral("y");
    const struct {
        const char* what;
        QString text;
        // Whether fromWrittenForm must take the text. False does not mean the text is bad JSON:
        // with a space after a colon it still parses to the same snapshot.
        bool writtenForm;
    } cases[] = {
        {"as written", written, true},
        {"nothing in it", empty.toJson(), true},
        {"codes only", onlyCodes.toJson(), true},
        {"one item", oneItem.toJson(), true},
        {"a space after a colon", replaced(written, "\"knifeID\":", "\"knifeID\": "), false},
        {"a space before the end", replaced(written, "\"}", "\" }"), false},
        {"a line break at the end", written + "\n", false},
        {"a space first", " " + written, false},
        {"something after it", written + "{}", false},
        {"cut short", written.chopped(1), false},
        {"cut inside an item", written.left(written.indexOf("\"type\"")), false},
        {"a bool as a number", replaced(written, "\"bought\":false", "\"bought\":0"), false},
        {"a bool in capitals", replaced(written, "\"bought\":false", "\"bought\":False"), false},
        {"a leading zero", replaced(written, "\"rank\":3", "\"rank\":03"), false},
        {"minus zero", replaced(written, "\"cases\":0", "\"cases\":-0"), false},
        {"a plus", replaced(written, "\"rank\":3", "\"rank\":+3"), false},
        {"a fraction", replaced(written, "\"rank\":3", "\"rank\":3.0"), false},
        {"an exponent", replaced(written, "\"rank\":3", "\"rank\":3e0"), false},
        {"past 32 bits", replaced(written, "\"exp\":2147483647", "\"exp\":2147483648"), false},
        {"past 64 bits", replaced(written, "\"exp\":2147483647", "\"exp\":184467440737095516150"), false},
        {"below 32 bits", replaced(written, "-2147483648", "-2147483649"), false},
        {"a number as text", replaced(written, "\"rank\":3", "\"rank\":\"3\""), false},
        {"a text as a number", replaced(written, "\"name\":\"device-1\"", "\"name\":1"), false},
        {"null", replaced(written, "\"rank\":3", "\"rank\":null"), false},
        {"an escape in capitals", replaced(written, "\\u001f", "\\u001F"), false},
        {"a short escape written long", replaced(written, "\\n", "\\u000a"), false},
        {"a letter escaped", replaced(written, "é", "\\u00e9"), false},
        {"a slash escaped", replaced(written, "c/d", "c\\/d"), false},
        {"a control as it stands", replaced(written, "\\u0001", QString(QChar(1))), false},
        {"an unknown escape", replaced(written, "\\n", "\\x"), false},
        {"a lone surrogate", replaced(written, "device-1", lone), false},
        {"a lone surrogate escaped", replaced(written, "device-1", "\\ud800"), false},
        {"keys swapped", replaced(written, "\"weaps\":7,\"cases\":0", "\"cases\":0,\"weaps\":7"), false},
        {"item keys swapped",
         replaced(written, "\"type\":\"blue\",\"weapName\":\"Blade\"",
                  "\"weapName\":\"Blade\",\"type\":\"blue\""),
         false},
        {"a key twice", replaced(written, "\"rank\":3", "\"rank\":3,\"rank\":3"), false},
        {"a key missing", replaced(written, ",\"dailyrew\":-2", ""), false},
        {"an item's key missing", replaced(written, ",\"model\":\"rusk\"", ""), false},
        {"an unknown key", replaced(written, "\"rank\":3", "\"rank\":3,\"extra\":1"), false},
        {"an unknown item key", replaced(written, "\"model\":\"rusk\"", "\"model\":\"rusk\",\"x\":1"), false},
        {"a comma too many", replaced(written, "}],\"promo\"", "},],\"promo\""), false},
        {"no item list", replaced(written, "\"shopList\"", "\"ShopList\""), false},
        {"not an item in the list", replaced(written, "[{\"knifeID\"", "[1,{\"knifeID\""), false},
        {"Delete", QStringLiteral("Delete"), false},
        {"empty", QString(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both readers are called directly, so a refusal by the first shows here; through fromJson
        // the result of the parse would hide it.
        const std::optional<SaveData> fast = SaveData::fromWrittenForm(c.text);
        const std::optional<SaveData> parsed = SaveData::fromParse(c.text);
        EXPECT_EQ(fast.has_value(), c.writtenForm);
        EXPECT_EQ(SaveData::fromJson(c.text), parsed);
        // The second comparison is with the reading defined in this test, so a mistake shared by
        // fromJson and fromParse is still seen.
        EXPECT_EQ(SaveData::fromJson(c.text), fromDocument(c.text));
        // A refused text has no snapshot to compare, and dereferencing the empty optional would be
        // undefined.
        if (fast) {
            EXPECT_EQ(*fast, parsed);
            // Equal data is not enough: "rank":03 taken as 3 would be written back as "rank":3,
            // which is a different text.
            EXPECT_EQ(fast->toJson(), c.text);
            EXPECT_TRUE(SaveData::isComplete(c.text));
        }
    }
    // The loop compares readers with each other; this compares the result with the snapshot that
    // was written.
    EXPECT_EQ(SaveData::fromWrittenForm(written), d);
}
