/*
 * Checks how the JSON text file is read into a TextFile: the texts, either in nine languages or in
 * Russian and English, and the interface and account tables that tie widgets to text keys. Faults
 * found while reading go into errors, and reading carries on with the rest. Keys that cannot be
 * served as asked go into missing() at lookup, even on a const object, and the lookup still
 * returns something to show. Both kinds are also logged. The log is shared by the whole process,
 * so the fixture clears it before each test and the tests can count its lines.
 */
#include "model/TextFile.h"
#include "core/Log.h"
#include "../QStringPrinter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using localisation::Language;
using localisation::LanguageChoice;
using localisation::Messages;

namespace {

// The words must all occur in the same message; words spread over several messages do not count.
// Matching is case-sensitive and ignores the order of the words, so the messages can be reworded
// around them.
bool hasMessage(const QStringList& errors, const QStringList& words) {
    for (const QString& e : errors) {
        if (std::all_of(words.begin(), words.end(), [&](const QString& w) { return e.contains(w); }))
            return true;
    }
    return false;
}

QString textIn(const Messages& m, Language l) {
    return LanguageChoice::text(m, l);
}

// Builds the table a lookup gives for a missing key, where every language shows the key itself.
// Tests also use it as a base and then overwrite single languages.
Messages everywhere(const QString& text) {
    Messages m;
    m.fill(text);
    return m;
}

// A nine-language row whose every text is its language's stored name followed by a tag.
QByteArray nineRow(const char* key, const QString& tag, const QStringList& leaveOut = {}) {
    // The row is put together as plain text without JSON escaping, so keys and tags must not
    // contain quotes or backslashes. For key "k" and tag "t" it holds "German": "German t" and the
    // like for each language not in leaveOut.
    QString row = QString("{\"key\": \"%1\"").arg(key);
    for (Language l : LanguageChoice::all()) {
        const QString name = LanguageChoice::storedName(l);
        if (!leaveOut.contains(name))
            row += QString(", \"%1\": \"%1 %2\"").arg(name, tag);
    }
    return (row + "}").toUtf8();
}

// Keeps the expected fault messages off the console and gives each test an empty log. Tests that
// count log lines depend on that.
class TextLoading : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::setEcho(false);
        platform::Log::clear();
    }
    // The echo setting belongs to the process and not to the fixture, so it has to be turned on
    // again for tests that run later.
    void TearDown() override { platform::Log::setEcho(true); }
};

}  // namespace

// The good file: nothing may be reported, and texts and widget rows must keep their order in the
// file. It mixes both forms of text, with the two-language row marked by russianOrEnglish.
TEST_F(TextLoading, ReadsEveryTextAndBothWidgetTablesInFileOrder) {
    const QByteArray file =
        "{\"texts\": [" + nineRow("cases.open", "open") + "," +
        R"({"key": "quality.aqua", "russianOrEnglish": true, "Russian": "Обычное", "English": "Usual"},)" +
        nineRow("drop.save", "save") + R"(],
        "interface": [{"widget": "caseopen", "group": true, "text": "cases.open"},
                      {"widget": "savebut", "text": "drop.save"},
                      {"widget": "savebut2", "group": false, "text": "drop.save"}],
        "account": [{"widget": "movetxt", "text": "cases.open"}]})";
    const TextFile f = TextFile::fromJson(file);
    EXPECT_TRUE(f.errors.isEmpty()) << f.errors.join("\n").toStdString();
    EXPECT_EQ(f.keys(), QStringList({"cases.open", "quality.aqua", "drop.save"}));
    for (Language l : LanguageChoice::all())
        EXPECT_EQ(textIn(f.messages("cases.open"), l), LanguageChoice::storedName(l) + " open");
    EXPECT_TRUE(f.isRussianOrEnglish("quality.aqua"));
    EXPECT_FALSE(f.isRussianOrEnglish("cases.open"));
    EXPECT_EQ(f.russianOrEnglish("quality.aqua").russian, QString::fromUtf8("Обычное"));
    EXPECT_EQ(f.russianOrEnglish("quality.aqua").english, "Usual");

    // An ASSERT, because the loop below indexes the rows and must not run past a shorter list.
    ASSERT_EQ(f.interfaceRows().size(), 3);
    // The second row leaves out "group" and the third sets it to false; both must read as false.
    const QList<std::tuple<QString, bool, QString>> rows = {
        {"caseopen", true, "cases.open"}, {"savebut", false, "drop.save"}, {"savebut2", false, "drop.save"}};
    for (int i = 0; i < rows.size(); ++i) {
        const TextFile::InterfaceRow& r = f.interfaceRows()[i];
        EXPECT_EQ(std::make_tuple(r.widget, r.group, r.text), rows[i]) << i;
    }
    ASSERT_EQ(f.accountRows().size(), 1);
    EXPECT_EQ(f.accountRows()[0].widget, "movetxt");
    EXPECT_EQ(f.accountRows()[0].text, "cases.open");
    EXPECT_TRUE(f.missing().isEmpty());
    EXPECT_TRUE(platform::Log::lines().isEmpty()) << "a good file logs nothing";
}

// Every fault of one row, with what the row then reads as and the words its message must carry.
TEST_F(TextLoading, AFaultyRowIsFilledInOrLeftOutWithAMessageNamingItsKey) {
    // One faulty row and what must come of it. The row is always placed second in the file, after
    // a good one.
    struct Case {
        const char* what;
        QByteArray row;
        QStringList message;  // words of one message
        const char* key;      // the key to read afterwards ("" when the row is left out)
        Messages expected;
    };
    // Gives the table that a complete nineRow with the same tag should be read into, so the
    // expected tables below only change the languages that differ.
    const auto tagged = [](const QString& tag) {
        Messages m;
        for (Language l : LanguageChoice::all())
            m[int(l)] = LanguageChoice::storedName(l) + " " + tag;
        return m;
    };
    // A language that is left out falls back to the row's English text, so German reads "English
    // t".
    Messages noGerman = tagged("t");
    noGerman[int(Language::German)] = "English t";
    // With no English text to fall back on, the key itself stands in for the other eight
    // languages.
    Messages onlyRussian = everywhere("k.ru");
    onlyRussian[int(Language::Russian)] = "Russian t";
    // A value of the wrong type counts like a missing one: the number 12 under "French" gives the
    // English text.
    Messages numberInFrench = tagged("t");
    numberInFrench[int(Language::French)] = "English t";
    Messages twoWithoutRussian = everywhere("e");

    // Where a row is extended through replace("}", ...), this works because nineRow writes a
    // single closing brace, at the end of the row. The extra field therefore lands inside the
    // object.
    const QList<Case> cases = {
        {"a language left out shows the English text",
         nineRow("k.de", "t", {"German"}),
         {"\"k.de\"", "German", "English one"},
         "k.de",
         noGerman},
        {"without English every language left out shows the key",
         nineRow("k.ru", "t",
                 {"English", "Chinese", "Korean", "Japanese", "Spanish", "Portuguese", "French", "German"}),
         {"\"k.ru\"", "no English", "the key"},
         "k.ru",
         onlyRussian},
        {"a text that is not a text",
         nineRow("k.fr", "t", {"French"}).replace("}", ", \"French\": 12}"),
         {"\"k.fr\"", "French", "12"},
         "k.fr",
         numberInFrench},
        {"a misspelt language",
         nineRow("k.typo", "t").replace("}", ", \"Deutsch\": \"x\"}"),
         {"\"k.typo\"", "unknown field \"Deutsch\""},
         "k.typo",
         tagged("t")},
        {"a two-language text with a third language",
         R"({"key": "k.two", "russianOrEnglish": true, "Russian": "e", "English": "e", "German": "d"})",
         {"\"k.two\"", "German", "Russian or English"},
         "k.two",
         everywhere("e")},
        {"a two-language text without Russian",
         R"({"key": "k.two", "russianOrEnglish": true, "English": "e"})",
         {"\"k.two\"", "no Russian", "English one"},
         "k.two",
         twoWithoutRussian},
        {"a marker that is not true or false",
         R"({"key": "k.mark", "russianOrEnglish": "yes", "English": "e"})",
         {"\"k.mark\"", "russianOrEnglish", "true or false"},
         "",
         {}},
        {"a row without a key is left out",
         R"({"English": "orphan"})",
         {"text 1", "\"key\" is missing"},
         "",
         {}},
        {"an empty key is left out",
         R"({"key": "", "English": "orphan"})",
         {"text 1", "must not be empty"},
         "",
         {}},
        {"a row that is not an object is left out",
         R"("cases.open")",
         {"text 1", "must be an object"},
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Log::clear();
        // The good row is row 0, so messages about a row without a usable key must call the tested
        // row "text 1".
        const TextFile f = TextFile::fromJson("{\"texts\": [" + nineRow("first", "f") + "," + c.row +
                                              "], \"interface\": [], \"account\": []}");
        EXPECT_TRUE(hasMessage(f.errors, c.message)) << f.errors.join("\n").toStdString();
        // Each case starts with a cleared log, so equal sizes mean one log line for each error and
        // no others.
        EXPECT_EQ(platform::Log::lines().size(), f.errors.size()) << "every message reaches the log";
        EXPECT_EQ(textIn(f.messages("first"), Language::Korean), "Korean f") << "the other rows are read";
        if (*c.key) {
            // The row is read in its own form, because asking in the other form would add the key
            // to missing() and break the check below.
            if (f.isRussianOrEnglish(c.key))
                EXPECT_EQ(f.russianOrEnglish(c.key).russian, c.expected[int(Language::Russian)]);
            else
                EXPECT_EQ(f.messages(c.key), c.expected);
            EXPECT_TRUE(f.missing().isEmpty()) << "a faulty row is still there";
        }
    }
}

// The second row is reported and dropped as a whole: its texts do not replace the first ones and
// keys() lists the key once.
TEST_F(TextLoading, ADuplicateKeyKeepsTheFirstRow) {
    const TextFile f = TextFile::fromJson("{\"texts\": [" + nineRow("k", "first") + "," +
                                          nineRow("k", "second") + "], \"interface\": [], \"account\": []}");
    EXPECT_TRUE(hasMessage(f.errors, {"\"k\"", "twice", "first"})) << f.errors.join("\n").toStdString();
    EXPECT_EQ(textIn(f.messages("k"), Language::German), "German first");
    EXPECT_EQ(f.keys(), QStringList({"k"}));
}

// When the file or one of its three tables is unusable, the object must still answer lookups, so a
// caller can show keys in place of texts.
TEST_F(TextLoading, ABrokenOrMissingFileGivesTheKeysAndSaysWhere) {
    QTemporaryDir dir;
    struct Case {
        const char* what;
        TextFile file;
        QStringList message;
    };
    // Each file is read while this list is built. The temporary directory is new and holds no
    // texts.json, and the broken JSON has its stray word on the third line, which the message must
    // name.
    const QList<Case> cases = {
        {"no file", TextFile::load(dir.filePath("texts.json")), {"texts.json", "cannot be read"}},
        {"not JSON",
         TextFile::fromJson("{\"texts\": [\n{\"key\": \"a\",\n oops}]}"),
         {"texts.json", "not valid JSON", "line 3"}},
        {"not an object",
         TextFile::fromJson("[]"),
         {"texts.json", "\"texts\", \"interface\" and \"account\""}},
        {"texts not a list",
         TextFile::fromJson(R"({"texts": {}, "interface": [], "account": []})"),
         {"\"texts\"", "list"}},
        {"no interface table",
         TextFile::fromJson(R"({"texts": [], "account": []})"),
         {"\"interface\" is missing"}},
        {"no account table",
         TextFile::fromJson(R"({"texts": [], "interface": []})"),
         {"\"account\" is missing"}},
        {"an account table that is not a list",
         TextFile::fromJson(R"({"texts": [], "interface": [], "account": {}})"),
         {"\"account\"", "must be a list"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(hasMessage(c.file.errors, c.message)) << c.file.errors.join("\n").toStdString();
        EXPECT_TRUE(c.file.keys().isEmpty());
        EXPECT_EQ(c.file.messages("cases.open"), everywhere("cases.open"));
        EXPECT_EQ(c.file.russianOrEnglish("quality.red").english, "quality.red");
        EXPECT_EQ(c.file.russianOrEnglish("quality.red").russian, "quality.red");
        // The lookups above fill this list in the order they were made. "quality.red" was asked
        // for twice but is listed once.
        EXPECT_EQ(c.file.missing(), QStringList({"cases.open", "quality.red"}));
    }
}

// Repeated lookups of a missing key must not flood the log, and the reference handed out first
// must stay valid.
TEST_F(TextLoading, AKeyAskedForAndNotThereReadsAsTheKeyAndIsLoggedOnce) {
    const TextFile f =
        TextFile::fromJson("{\"texts\": [" + nineRow("here", "h") + "], \"interface\": [], \"account\": []}");
    ASSERT_TRUE(f.errors.isEmpty());
    // Held as a reference and not copied, because the test is about the address staying the same
    // while more keys are added.
    const Messages& first = f.messages("shop.gone");
    EXPECT_EQ(first, everywhere("shop.gone"));
    // More keys missing later must not move the table a caller already holds.
    for (int i = 0; i < 200; ++i)
        f.messages(QString("filler.%1").arg(i));
    // The same key must give the same object after 200 further insertions. Storage that moves its
    // elements when it grows would fail here, and would leave earlier callers with a dangling
    // reference.
    EXPECT_EQ(&f.messages("shop.gone"), &first);
    EXPECT_EQ(first, everywhere("shop.gone"));

    // The 200 filler keys plus "shop.gone".
    EXPECT_EQ(f.missing().size(), 201);
    EXPECT_EQ(f.missing().first(), "shop.gone");
    const QStringList lines = platform::Log::lines();
    // The quotes are part of the filter, so it matches the key as messages print it. The key has
    // been asked for several times by now.
    EXPECT_EQ(lines.filter("\"shop.gone\"").size(), 1) << lines.join("\n").toStdString();
    EXPECT_TRUE(hasMessage(lines, {"texts.json", "\"shop.gone\"", "not in the file"}));
}

// A nine-language row asked for as two texts gives its own Russian and English. A two-language row
// asked for as nine gives English everywhere except in Russian.
TEST_F(TextLoading, AskingInTheOtherFormGivesWhatTheRowHasAndIsReported) {
    const TextFile f =
        TextFile::fromJson("{\"texts\": [" + nineRow("nine", "n") + "," +
                           R"({"key": "two", "russianOrEnglish": true, "Russian": "р", "English": "e"})" +
                           "], \"interface\": [], \"account\": []}");
    ASSERT_TRUE(f.errors.isEmpty()) << f.errors.join("\n").toStdString();
    EXPECT_EQ(f.russianOrEnglish("nine").russian, "Russian n");
    EXPECT_EQ(f.russianOrEnglish("nine").english, "English n");
    Messages two = everywhere("e");
    two[int(Language::Russian)] = QString::fromUtf8("р");
    EXPECT_EQ(f.messages("two"), two);
    // Both keys are in the file and yet listed, so missing() also covers keys asked for in the
    // wrong form. "nine" was asked for twice and appears once.
    EXPECT_EQ(f.missing(), QStringList({"nine", "two"}));
    EXPECT_TRUE(hasMessage(platform::Log::lines(), {"\"two\"", "Russian-or-English", "nine languages"}));
}

// A widget row is dropped only when it names no widget or is not an object. A bad text key, flag
// or extra field is reported and the row is kept.
TEST_F(TextLoading, AnInterfaceRowWithoutItsTextShowsTheKeyAndOneWithoutAWidgetIsLeftOut) {
    const TextFile f =
        TextFile::fromJson("{\"texts\": [" + nineRow("here", "h") + "," +
                           R"({"key": "two", "russianOrEnglish": true, "Russian": "р", "English": "e"}],
        "interface": [{"widget": "a", "text": "nowhere"},
                      {"text": "here"},
                      {"widget": "", "text": "here"},
                      {"widget": "b", "text": "here", "group": "yes"},
                      {"widget": "c", "text": "two"},
                      {"widget": "d", "text": "here", "colour": "red"},
                      "e"],
        "account": [{"widget": "f", "text": "gone"}]})");
    // Row numbers in messages start at 0 and count every row of the file, including those left
    // out.
    EXPECT_TRUE(hasMessage(f.errors, {"interface row 0", "(a)", "no text \"nowhere\""}));
    EXPECT_TRUE(hasMessage(f.errors, {"interface row 1", "\"widget\" is missing"}));
    EXPECT_TRUE(hasMessage(f.errors, {"interface row 2", "must not be empty"}));
    EXPECT_TRUE(hasMessage(f.errors, {"interface row 3", "group", "true or false"}));
    EXPECT_TRUE(hasMessage(f.errors, {"interface row 4", "(c)", "Russian-or-English"}));
    EXPECT_TRUE(hasMessage(f.errors, {"interface row 5", "unknown field \"colour\""}));
    EXPECT_TRUE(hasMessage(f.errors, {"interface row 6", "must be an object"}));
    EXPECT_TRUE(hasMessage(f.errors, {"account row 0", "(f)", "no text \"gone\""}));
    QStringList widgets;
    for (const TextFile::InterfaceRow& r : f.interfaceRows())
        widgets.append(r.widget);
    // Rows 1, 2 and 6 are gone and the others keep their order, so positions in interfaceRows() no
    // longer match the row numbers in the messages.
    EXPECT_EQ(widgets, QStringList({"a", "b", "c", "d"}));
    // Position 1 is widget "b", which is row 3 in the file.
    EXPECT_FALSE(f.interfaceRows()[1].group) << "a group flag that is not true or false reads as single";
    // The row keeps the unknown key as its text, so looking it up shows the key in every language.
    EXPECT_EQ(f.messages(f.interfaceRows()[0].text), everywhere("nowhere"));
    ASSERT_EQ(f.accountRows().size(), 1);
    EXPECT_EQ(f.messages(f.accountRows()[0].text), everywhere("gone"));
}
