/*
 * Turns the JSON of the texts file into lookup tables and answers requests by key from them.
 * load() reads the file and hands its bytes to fromJson(), which checks the field names, reads the
 * texts with readText() and then the two widget tables with readWidgets(). Problems are gathered
 * in errors and written to the log at the end of a load. Lookups return references into maps, and
 * a key that is absent or asked for in the other form goes through noteMissing().
 */
#include "TextFile.h"

#include "model/DataFile.h"
#include "core/Log.h"
#include "core/Resources.h"

#include <QFileInfo>
#include <utility>

using localisation::Language;
using localisation::LanguageChoice;

namespace {

// Positions of the two languages in the nine-language tables, which are indexed by the Language
// value.
constexpr int kRussian = static_cast<int>(Language::Russian);
constexpr int kEnglish = static_cast<int>(Language::English);

bool isLanguageName(const std::string& name) {
    return LanguageChoice::fromStoredName(QString::fromStdString(name)).has_value();
}

}  // namespace

// The path is worked out on the first call only, so a data folder set after that has no effect on
// the texts.
const TextFile& TextFile::game() {
    static const TextFile texts = load(platform::Resources::dataFile(QStringLiteral("texts.json")));
    return texts;
}

TextFile TextFile::load(const QString& path) {
    QStringList readErrors;
    if (const auto text = DataFile::readText(path, readErrors))
        return fromJson(*text, QFileInfo(path).fileName());
    // An object without texts still answers: its lookups fall back to the key. fromJson() is not
    // reached on this path, so the errors are logged here.
    TextFile f;
    f.source_ = QFileInfo(path).fileName();
    f.errors = readErrors;
    f.logErrors();
    return f;
}

TextFile TextFile::fromJson(const QByteArray& text, const QString& source) {
    TextFile f;
    f.source_ = source;
    const auto json = DataFile::parseObject(
        text, source, QStringLiteral("an object with the lists \"texts\", \"interface\" and \"account\""),
        f.errors);
    if (json) {
        for (auto it = json->begin(); it != json->end(); ++it) {
            if (it.key() != "texts" && it.key() != "interface" && it.key() != "account")
                f.errors.append(
                    QString("%1: unknown field \"%2\"").arg(source, QString::fromStdString(it.key())));
        }
        const auto texts = json->find("texts");
        // A bad "texts" list does not end the reading. The widget tables still follow, and their
        // rows then each report that their key has no text.
        if (texts == json->end() || !texts->is_array()) {
            f.errors.append(source + QStringLiteral(": \"texts\" must be a list of texts"));
        } else {
            for (std::size_t i = 0; i < texts->size(); ++i)
                f.readText((*texts)[i], i);
        }
        // Must come after the texts: readWidgets() looks up each row's key in entries_, and would
        // report them all as unknown if it ran first.
        for (const auto& [name, rows] :
             {std::pair{"interface", &f.rows_}, std::pair{"account", &f.accountRows_}}) {
            const auto list = json->find(name);
            if (list == json->end())
                f.errors.append(QString("%1: \"%2\" is missing").arg(source, QLatin1String(name)));
            else
                f.readWidgets(*list, name, *rows);
        }
    }
    f.logErrors();
    return f;
}

// Adds a text to both entries_ and keys_ or to neither: the returns for a bad row, a missing or
// empty key and a duplicate all come before the two inserts. Problems found later only add a
// message, and the text is kept.
void TextFile::readText(const nlohmann::json& row, std::size_t index) {
    // Until the key is known, messages name the row by its position counted from 0, as in
    // "texts.json: text 0".
    const QString at = QString("%1: text %2").arg(source_).arg(index);
    if (!row.is_object()) {
        errors.append(at + QStringLiteral(": must be an object with a key and its texts"));
        return;
    }
    const auto key = DataFile::stringField(row, "key", at, errors);
    if (!key)
        return;
    if (key->isEmpty()) {
        errors.append(at + QStringLiteral(": \"key\" must not be empty"));
        return;
    }
    const QString where = QString("%1: text \"%2\"").arg(source_, *key);
    if (contains(*key)) {
        errors.append(where + QStringLiteral(": appears twice; the first one is kept"));
        return;
    }
    Entry e;
    // The field is optional, so it is only read when present. Without it, or with an unusable
    // value, the text counts as a nine-language one.
    if (row.contains("russianOrEnglish")) {
        if (const auto flag = DataFile::boolField(row, "russianOrEnglish", where, errors))
            e.russianOrEnglish = *flag;
    }
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (it.key() != "key" && it.key() != "russianOrEnglish" && !isLanguageName(it.key()))
            errors.append(QString("%1: unknown field \"%2\"").arg(where, QString::fromStdString(it.key())));
    }

    // The words of each language the text has; a missing one shows the English text, or the key.
    std::array<std::optional<QString>, localisation::kLanguageCount> found;
    for (Language l : LanguageChoice::all()) {
        const int i = static_cast<int>(l);
        const QString name = LanguageChoice::storedName(l);
        // A Russian-or-English text is complete with those two. For the other seven languages a
        // missing entry is normal, and a present one is reported and not used.
        const bool wanted = !e.russianOrEnglish || i == kRussian || i == kEnglish;
        const auto value = row.find(name.toStdString());
        if (value == row.end()) {
            if (wanted)
                errors.append(
                    QString("%1: has no %2 text; %3 is shown instead")
                        .arg(where, name,
                             i == kEnglish ? QStringLiteral("the key") : QStringLiteral("the English one")));
        } else if (!wanted) {
            errors.append(QString("%1: has a %2 text, but a Russian-or-English text is only ever shown in "
                                  "Russian or English")
                              .arg(where, name));
        } else if (!value->is_string()) {
            errors.append(QString("%1: the %2 text must be a text, not %3")
                              .arg(where, name, DataFile::describe(*value)));
        } else {
            found[i] = QString::fromStdString(value->get<std::string>());
        }
    }
    // The fallback is settled once for the whole text. With key "shop.buy" and only Russian given,
    // english becomes "shop.buy", Russian keeps its words and the other eight languages read
    // "shop.buy".
    const QString english = found[kEnglish].value_or(*key);
    for (int i = 0; i < localisation::kLanguageCount; ++i)
        e.nine[i] = found[i].value_or(english);
    // Taken from the filled table, so both values already have their fallbacks. Russian comes
    // first.
    e.two = {e.nine[kRussian], e.nine[kEnglish]};
    // e is moved from here and must not be used afterwards. The map sorts by key, so keys_ is what
    // keeps the order of the file.
    entries_.emplace(*key, std::move(e));
    keys_.append(*key);
}

// Appends the usable rows to out in file order. A faulty row is skipped with a message and the
// rows after it are still read.
void TextFile::readWidgets(const nlohmann::json& list, const char* name, QList<InterfaceRow>& out) {
    if (!list.is_array()) {
        errors.append(QString("%1: \"%2\" must be a list of widgets and their texts")
                          .arg(source_, QLatin1String(name)));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& row = list[i];
        const QString at = QString("%1: %2 row %3").arg(source_, QLatin1String(name)).arg(i);
        if (!row.is_object()) {
            errors.append(at + QStringLiteral(": must be an object with a widget and the key of its text"));
            continue;
        }
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it.key() != "widget" && it.key() != "group" && it.key() != "text")
                errors.append(QString("%1: unknown field \"%2\"").arg(at, QString::fromStdString(it.key())));
        }
        const auto widget = DataFile::stringField(row, "widget", at, errors);
        const auto text = DataFile::stringField(row, "text", at, errors);
        // Tested only after both fields were read, so one load can report problems with both.
        if (!widget || !text)
            continue;
        if (widget->isEmpty()) {
            errors.append(at + QStringLiteral(": \"widget\" must not be empty"));
            continue;
        }
        InterfaceRow r{*widget, false, *text};
        if (row.contains("group")) {
            if (const auto group = DataFile::boolField(row, "group", at, errors))
                r.group = *group;
        }
        // The row stays: its widget shows the key, where it can be seen and fixed.
        if (!contains(*text))
            errors.append(QString("%1 (%2): no text \"%3\"").arg(at, *widget, *text));
        else if (isRussianOrEnglish(*text))
            errors.append(QString("%1 (%2): \"%3\" is a Russian-or-English text, but the interface is "
                                  "written in all nine languages")
                              .arg(at, *widget, *text));
        out.append(r);
    }
}

void TextFile::logErrors() const {
    for (const QString& e : errors)
        platform::Log::write(QStringLiteral("Texts: ") + e);
}

// Also false for a key the file does not have. Unlike the two lookups below, this question leaves
// nothing in missing_.
bool TextFile::isRussianOrEnglish(const QString& key) const {
    const auto it = entries_.find(key);
    return it != entries_.end() && it->second.russianOrEnglish;
}

// missing_ is also the record of what was logged, so a key is logged with its first problem only,
// even if it is later asked for in both forms.
void TextFile::noteMissing(const QString& key, const QString& what) const {
    if (missing_.contains(key))
        return;
    missing_.append(key);
    platform::Log::write(QString("Texts: %1: \"%2\" %3").arg(source_, key, what));
}

const localisation::Messages& TextFile::messages(const QString& key) const {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (it->second.russianOrEnglish)
            noteMissing(key, QStringLiteral("is a Russian-or-English text, asked for in nine languages"));
        return it->second.nine;
    }
    noteMissing(key, QStringLiteral("is not in the file; the key is shown instead"));
    // try_emplace() leaves an existing table alone, so only the first request fills it with the
    // key. Adding to a std::map does not move its other elements, so references from earlier calls
    // stay good.
    auto [absent, added] = absentNine_.try_emplace(key);
    if (added)
        absent->second.fill(key);
    return absent->second;
}

// The counterpart of messages() for the two-language form. A nine-language text is noted but still
// answers with its Russian and English words.
const localisation::RuEnMessages& TextFile::russianOrEnglish(const QString& key) const {
    const auto it = entries_.find(key);
    if (it != entries_.end()) {
        if (!it->second.russianOrEnglish)
            noteMissing(key, QStringLiteral("is a nine-language text, asked for in Russian or English"));
        return it->second.two;
    }
    noteMissing(key, QStringLiteral("is not in the file; the key is shown instead"));
    return absentTwo_.try_emplace(key, localisation::RuEnMessages{key, key}).first->second;
}
