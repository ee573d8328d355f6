// The game's texts (data/texts.json): complete in every language, holding every text the code asks for
// and nothing it does not, and still saying what the game has always said.
#include "model/ChatTexts.h"
#include "model/InterfaceTexts.h"
#include "model/ItemIdentity.h"
#include "model/MenuTexts.h"
#include "model/TextFile.h"
#include "model/Texts.h"
#include "core/Resources.h"
#include "../client/QStringPrinter.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using localisation::Language;
using localisation::LanguageChoice;

namespace {

nlohmann::json fileJson() {
    QFile f(platform::Resources::dataFile("texts.json"));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    return nlohmann::json::parse(f.readAll().toStdString(), nullptr, false);
}

QString str(const std::string& s) {
    return QString::fromStdString(s);
}

// The places a text fills in ("%1", "%2"), which every language of it must have alike.
QSet<QString> placesOf(const QString& text) {
    QSet<QString> places;
    static const QRegularExpression place(QStringLiteral("%[1-9]"));
    for (auto it = place.globalMatch(text); it.hasNext();)
        places.insert(it.next().captured());
    return places;
}

// Every key the client's code names in a call, with the form it asks for: text("...") or
// russianOrEnglishText("...") with the key written as a literal, as model/Texts.h asks.
std::map<QString, bool> keysTheCodeNames() {
    std::map<QString, bool> keys;
    static const QRegularExpression call(
        QStringLiteral(R"re(\b(text|russianOrEnglishText)\(\s*"([^"\\]+)"\s*\))re"));
    QDirIterator it(QStringLiteral(CASESIM_CLIENT_SOURCE), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString source = QString::fromUtf8(f.readAll());
        for (auto m = call.globalMatch(source); m.hasNext();) {
            const QRegularExpressionMatch found = m.next();
            keys[found.captured(2)] = found.captured(1) == QLatin1String("russianOrEnglishText");
        }
    }
    return keys;
}

}  // namespace

// Read as plain JSON, apart from the game's reader: a text in nine languages has every one of them, a
// Russian-or-English one has those two and says so, no text is empty, and every language of a text
// fills in the same places.
TEST(TextsData, EveryTextHasAllItsLanguagesAndNoneIsEmpty) {
    const nlohmann::json file = fileJson();
    ASSERT_TRUE(file.is_object() && file.contains("texts") && file["texts"].is_array())
        << platform::Resources::dataFile("texts.json").toStdString();
    ASSERT_GE(file["texts"].size(), 130u);
    QStringList faults;
    QSet<QString> keys;
    QStringList twoLanguage;
    for (const nlohmann::json& row : file["texts"]) {
        const QString key = row.contains("key") && row["key"].is_string() ? str(row["key"]) : QString();
        if (key.isEmpty() || keys.contains(key)) {
            faults << QString("a row without a key of its own: %1").arg(str(row.dump()).left(60));
            continue;
        }
        keys.insert(key);
        const bool ruEn = row.value("russianOrEnglish", false);
        if (ruEn)
            twoLanguage << key;
        QStringList wanted = {"key"};
        if (row.contains("russianOrEnglish"))
            wanted << "russianOrEnglish";
        QStringList languages;
        for (Language l : LanguageChoice::all()) {
            if (!ruEn || l == Language::Russian || l == Language::English)
                languages << LanguageChoice::storedName(l);
        }
        wanted << languages;
        for (const QString& field : wanted) {
            if (!row.contains(field.toStdString()))
                faults << key + ": no " + field;
        }
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (!wanted.contains(str(it.key())))
                faults << key + ": " + str(it.key()) + " has no place in this row";
        }
        const auto english = row.find("English");
        const QSet<QString> places =
            english != row.end() && english->is_string() ? placesOf(str(*english)) : QSet<QString>();
        for (const QString& language : languages) {
            const auto it = row.find(language.toStdString());
            if (it == row.end())
                continue;
            if (!it->is_string() || it->get<std::string>().empty())
                faults << key + ": " + language + " is not a text, or empty";
            else if (placesOf(str(*it)) != places)
                faults << key + ": " + language + " fills in other places than English";
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    // Only the quality captions, the free-opening countdown and the other-games link are Russian or
    // English; every other text a player sees is in all nine.
    twoLanguage.sort();
    EXPECT_EQ(twoLanguage,
              QStringList({"free.timeToFree", "free.waitForVideo", "menu.anotherGame", "quality.aqua",
                           "quality.blue", "quality.pink", "quality.purple", "quality.red"}));
}

TEST(TextsData, TheGamesReaderFindsNothingWrong) {
    const TextFile file = TextFile::load(platform::Resources::dataFile("texts.json"));
    EXPECT_TRUE(file.errors.isEmpty()) << file.errors.join("\n").toStdString();
    EXPECT_TRUE(TextFile::game().errors.isEmpty());
    EXPECT_EQ(file.interfaceRows().size(), 51);
    EXPECT_EQ(file.accountRows().size(), 6);
    QSet<QString> widgets;
    for (const auto* rows : {&file.interfaceRows(), &file.accountRows()}) {
        for (const TextFile::InterfaceRow& r : *rows) {
            EXPECT_FALSE(widgets.contains(r.widget)) << r.widget.toStdString() << " is written twice";
            widgets.insert(r.widget);
        }
    }
}

// The code's side: every key the client names is in the file, in the form it asks for; and every text
// of the file is shown by something, the code or a widget table.
TEST(TextsData, TheFileHasEveryTextTheCodeAsksForAndNoOther) {
    const TextFile& file = TextFile::game();
    const std::map<QString, bool> named = keysTheCodeNames();
    // The search reaches the model, the controllers and the accessor classes alike.
    for (const char* key : {"quality.aqua", "achievements.rank250", "notice.rankUp", "chat.inputHint",
                            "free.timeToFree", "inventory.sell", "shop.badQuantity", "contract.noCandidate",
                            "filter.red", "name.unchecked", "account.noConnection"})
        EXPECT_TRUE(named.count(key)) << key << " was not found in the code";
    QStringList faults;
    for (const auto& [key, ruEn] : named) {
        if (!file.contains(key))
            faults << key + " is not in the file";
        else if (file.isRussianOrEnglish(key) != ruEn)
            faults << key +
                          (ruEn ? " is asked for in Russian or English" : " is asked for in nine languages") +
                          ", and the file has it the other way";
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();

    QSet<QString> used;
    for (const auto& [key, ruEn] : named)
        used.insert(key);
    for (const auto* rows : {&file.interfaceRows(), &file.accountRows()}) {
        for (const TextFile::InterfaceRow& r : *rows)
            used.insert(r.text);
    }
    for (const QString& key : file.keys())
        EXPECT_TRUE(used.contains(key)) << key.toStdString() << " is in the file but nothing shows it";
    EXPECT_TRUE(file.missing().isEmpty()) << file.missing().join(", ").toStdString();
}

// A few texts as the game has always shown them, through the accessors the code uses: the places where
// a careless edit of the file goes wrong (spaces at either end, a missing space, typographic marks,
// placeholders, the two Spanish captions, rows that stay English).
TEST(TextsData, TextsAreTheGamesOwnWordForWord) {
    struct Pin {
        const localisation::Messages& table;
        Language language;
        const char* text;
    };
    const QList<Pin> pins = {
        {InterfaceTexts::codeUsed(), Language::French,
         "Félicitations!Vous avez utilisé votre code promotionnel avec succès!+"},
        {InterfaceTexts::codeUsed(), Language::Japanese,
         "「おめでとうございます。プロモーションコードの使用に成功しました。+"},
        {InterfaceTexts::codeUsed(), Language::English,
         "Congratulations! You have successfully used your promotional code! + "},
        {InterfaceTexts::soldFor(), Language::Chinese, " 成功售罄 "},
        {InterfaceTexts::rankUp(), Language::Korean, "축하해! 당신의 계급이 올라갔습니다! "},
        {InterfaceTexts::languageCaptions(), Language::Spanish, "Espanhol"},
        {InterfaceTexts::refreshCaptions(), Language::Spanish, "Español"},
        {InterfaceTexts::showAll(), Language::German, "Alles zeigen"},
        {InterfaceTexts::noConnection(), Language::Russian, "Отсутствует подключение к Google Play Services"},
        {InterfaceTexts::codeValidUntil(), Language::Korean, "%1까지 한 번만 사용할 수 있습니다."},
        {ChatTexts::refusal("rate"), Language::English,
         "You are sending messages too fast. Wait a few seconds."},
        {MenuTexts::achievementNames()[3], Language::French, "Œil de lynx"},
        {localisation::text("shop.boughtFor"), Language::Korean, ") 구입 한 "},
        {localisation::text("filter.noMatch"), Language::German, "Nichts passt zu „%1“."},
        {localisation::text("free.videoReady"), Language::French,
         "Regardez les vidéos pour l'ouverture gratuite!"},
        {localisation::text("signin.notice"), Language::German,
         "Attention! If you have previously played Tumblefort Case Simulator, opened cases and have "
         "something on your account, then you NEED to enter your mail in the line below, and then click. "
         "Otherwise-you will start the game again with ZEROING. If you are logged in for the first "
         "time-click «Connect» and enjoy the game!"},
        {localisation::text("free.button"), Language::Russian, "БЕСПЛАТНО"},
        {localisation::text("free.button"), Language::Japanese, "FREE"},
    };
    for (const Pin& p : pins)
        EXPECT_EQ(LanguageChoice::text(p.table, p.language), QString::fromUtf8(p.text))
            << LanguageChoice::storedName(p.language).toStdString() << ": " << p.text;

    EXPECT_EQ(InterfaceTexts::anotherGame().russian, QString::fromUtf8("Другие игры от Quillgate"));
    EXPECT_EQ(InterfaceTexts::anotherGame().english, "Quillgate another games");
    EXPECT_EQ(MenuTexts::timeToFree().english, "Time to free open: ");
    EXPECT_EQ(item::qualityCaption("red", true), QString::fromUtf8("Секретное качество"));
    EXPECT_EQ(item::qualityCaption("aqua", false), "Usual quality");

    // The interface table: its order and its groups are the language routines' own.
    const QList<InterfaceTexts::Row>& rows = InterfaceTexts::rows();
    ASSERT_EQ(rows.size(), 51);
    EXPECT_EQ(rows.first().widget, "yourgmail");
    EXPECT_EQ(rows.last().widget, "sellbut");
    EXPECT_EQ(LanguageChoice::text(rows.last().texts, Language::Portuguese), "Vender por ");
    QStringList groups;
    for (const InterfaceTexts::Row& r : rows) {
        if (r.group)
            groups << r.widget;
    }
    EXPECT_EQ(groups, QStringList({"connecttxt", "freebut", "notevid", "caseopen"}));
}
