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

void readInt(const json& o, const char* key, int& out) {
    const auto it = o.find(key);
    if (it != o.end() && it->is_number_integer()) {
        const auto v = it->get<long long>();
        if (v >= INT32_MIN && v <= INT32_MAX)
            out = int(v);
    }
}
void readBool(const json& o, const char* key, bool& out) {
    const auto it = o.find(key);
    if (it != o.end() && it->is_boolean())
        out = it->get<bool>();
}
void readText(const json& o, const char* key, QString& out) {
    const auto it = o.find(key);
    if (it != o.end() && it->is_string())
        out = QString::fromStdString(it->get<std::string>());
}

// The snapshot as the document of the whole text gives it.
std::optional<SaveData> fromDocument(const QString& text) {
    const json j = json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
    if (!j.is_object())
        return std::nullopt;
    SaveData d;
    if (const auto it = j.find("shopList"); it != j.end() && it->is_array()) {
        for (const json& e : *it) {
            if (!e.is_object())
                continue;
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
            readInt(e, "boolean", p.boolean);
            readText(e, "name", p.name);
            d.promo.append(p);
        }
    }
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
    for (int i = 0; i < 40; ++i)
        written.shopList.append(InvWeapon(QStringLiteral("alpha_%1").arg(i % 5), i, QStringLiteral("blue"),
                                          QStringLiteral("Blade \"%1\" \\ é 🔪").arg(i), 10 * i, i % 3 == 0,
                                          QStringLiteral("rusk")));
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
    cut.chop(3);
    all.push_back(cut);
    for (const QString& text : all) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(SaveData::fromJson(text), fromDocument(text));
    }
    EXPECT_EQ(SaveData::fromJson(written.toJson()), written);
}

}  // namespace
