#pragma once

#include "model/LanguageChoice.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <map>
#include <nlohmann/json_fwd.hpp>

// Every text a player can read, as the game ships them: data/texts.json. Each text has a stable key
// and its words in the nine languages, named by the languages' stored names; the few texts that are
// picked by the Russian-or-English choice say so and have Russian and English only. The two widget
// tables list, in the order the language routines write them, the widget (or, with "group", every
// widget) of each name and the key of the text it receives: "interface" the scene's labels, "account"
// the labels of the account's controls (signing in again, moving to another device).
//
//   {"texts": [
//      {"key": "cases.open", "Russian": "Открыть", "English": "Open", "Chinese": "打开", ...},
//      {"key": "quality.aqua", "russianOrEnglish": true, "Russian": "...", "English": "Usual quality"}],
//    "interface": [
//      {"widget": "caseopen", "group": true, "text": "cases.open"}],
//    "account": [
//      {"widget": "movetxt", "text": "account.move"}]}
//
// The code asks for texts through localisation::text() (model/Texts.h); this class is the reader.
//
// Nothing in the file can stop the game. A file that cannot be read or is not JSON gives no texts; a
// row that is not an object or has no key is left out; a language a text lacks shows the English text,
// and a text without English shows its key. Each problem is a message in `errors`, also written to the
// diagnostic log, that names the key. A key asked for that the file does not have reads as the key
// itself in every language; one asked for in the other form gives what its row has. Either is logged
// once and listed in missing().
class TextFile {
public:
    struct InterfaceRow {
        QString widget;
        bool group = false;
        QString text;  // the key
    };

    QStringList errors;

    // data/texts.json of the game's data folder, read the first time a text is asked for and kept for
    // the rest of the run; the tables it hands out never move.
    static const TextFile& game();

    static TextFile load(const QString& path);
    // From the file's text; source names it in messages.
    static TextFile fromJson(const QByteArray& text, const QString& source = QStringLiteral("texts.json"));

    // The text of that key in the nine languages (a Russian-or-English one shows its English text in
    // the other seven), or in Russian and English (a nine-language one gives those two of its nine).
    const localisation::Messages& messages(const QString& key) const;
    const localisation::RuEnMessages& russianOrEnglish(const QString& key) const;

    const QList<InterfaceRow>& interfaceRows() const { return rows_; }
    const QList<InterfaceRow>& accountRows() const { return accountRows_; }

    // The keys of the file, in its order, and which form each has.
    const QStringList& keys() const { return keys_; }
    bool contains(const QString& key) const { return entries_.count(key) != 0; }
    bool isRussianOrEnglish(const QString& key) const;

    // The keys asked for that the file lacks or has in the other form, in the order first asked for.
    const QStringList& missing() const { return missing_; }

private:
    struct Entry {
        bool russianOrEnglish = false;
        localisation::Messages nine;
        localisation::RuEnMessages two;
    };

    void readText(const nlohmann::json& row, std::size_t index);
    void readWidgets(const nlohmann::json& list, const char* name, QList<InterfaceRow>& out);
    void logErrors() const;
    void noteMissing(const QString& key, const QString& what) const;

    QString source_;
    std::map<QString, Entry> entries_;
    QStringList keys_;
    QList<InterfaceRow> rows_;
    QList<InterfaceRow> accountRows_;
    // Stand-ins for the keys asked for and not found; the maps keep their tables where they are.
    mutable std::map<QString, localisation::Messages> absentNine_;
    mutable std::map<QString, localisation::RuEnMessages> absentTwo_;
    mutable QStringList missing_;
};
