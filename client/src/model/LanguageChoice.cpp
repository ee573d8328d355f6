/*
 * Decides which language a text is shown in, from the stored choice and the device language. Three
 * rules differ in how they treat a stored value they cannot use, and each comes as a function of
 * explicit arguments. The overloads without those arguments take a fresh snapshot of the player
 * state and the device and pass it to the same rules. The choice functions then pick the matching
 * text from a table.
 */
#include "LanguageChoice.h"

#include "core/Device.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"

namespace localisation {

const std::array<Language, kLanguageCount>& LanguageChoice::all() {
    static const std::array<Language, kLanguageCount> languages = {
        Language::Russian, Language::English,    Language::Chinese, Language::Korean, Language::Japanese,
        Language::Spanish, Language::Portuguese, Language::French,  Language::German};
    return languages;
}

QString LanguageChoice::storedName(Language language) {
    // Indexed by the numeric value of the enum, so the order must match its declaration: French is
    // 7 and reads names[7].
    static const std::array<QString, kLanguageCount> names = {
        "Russian", "English", "Chinese", "Korean", "Japanese", "Spanish", "Portuguese", "French", "German"};
    return names[static_cast<int>(language)];
}

std::optional<Language> LanguageChoice::fromStoredName(const QString& value) {
    for (Language l : all()) {
        // The comparison is case-sensitive, so "russian" matches nothing.
        if (storedName(l) == value)
            return l;
    }
    return std::nullopt;
}

// The platform names device languages in English, the same words the game stores.
std::optional<Language> LanguageChoice::fromDeviceLanguage(const QString& deviceLanguage) {
    return fromStoredName(deviceLanguage);
}

Language LanguageChoice::full(bool hasStored, const QString& stored, const QString& device) {
    // An unknown stored value falls through to the device: stored "Italian" on a device reporting
    // "German" gives German.
    if (hasStored) {
        if (auto l = fromStoredName(stored))
            return *l;
    }
    return fromDeviceLanguage(device).value_or(Language::English);
}

std::optional<Language> LanguageChoice::keyed(bool hasStored, const QString& stored, const QString& device) {
    // Here an existing key is final. Stored "Italian" gives no language at all, even on a device
    // reporting "German".
    if (hasStored)
        return fromStoredName(stored);
    return fromDeviceLanguage(device).value_or(Language::English);
}

Language LanguageChoice::russianOrEnglish(bool hasStored, const QString& stored, const QString& device) {
    if (hasStored && stored == storedName(Language::Russian))
        return Language::Russian;
    if (hasStored && stored == storedName(Language::English))
        return Language::English;
    // Reached also when one of the other seven languages is stored: "French" gives Russian on a
    // Russian device and English elsewhere. An unrecognised device language is an empty optional,
    // which does not equal Russian, so it gives English too.
    return fromDeviceLanguage(device) == Language::Russian ? Language::Russian : Language::English;
}

QString LanguageChoice::fullChoice(bool hasStored, const QString& stored, const QString& device,
                                   const Messages& table) {
    return text(table, full(hasStored, stored, device));
}

std::optional<QString> LanguageChoice::keyedChoice(bool hasStored, const QString& stored,
                                                   const QString& device, const Messages& table) {
    if (auto l = keyed(hasStored, stored, device))
        return text(table, *l);
    return std::nullopt;
}

QString LanguageChoice::russianOrEnglishChoice(bool hasStored, const QString& stored, const QString& device,
                                               const RuEnMessages& table) {
    return russianOrEnglish(hasStored, stored, device) == Language::Russian ? table.russian : table.english;
}

namespace {
// The member initialisers read the store and the device when an object is created, so each new
// object sees the current values. The string is fetched even without the key; the flag tells the
// rules whether it counts.
struct Current {
    bool has = platform::prefs().hasKey(platform::keys::kLanguage);
    QString stored = platform::prefs().getString(platform::keys::kLanguage);
    QString device = platform::device().language();
};
}  // namespace

Language LanguageChoice::full() {
    Current c;
    return full(c.has, c.stored, c.device);
}
std::optional<Language> LanguageChoice::keyed() {
    Current c;
    return keyed(c.has, c.stored, c.device);
}
Language LanguageChoice::russianOrEnglish() {
    Current c;
    return russianOrEnglish(c.has, c.stored, c.device);
}
QString LanguageChoice::fullChoice(const Messages& table) {
    return text(table, full());
}
std::optional<QString> LanguageChoice::keyedChoice(const Messages& table) {
    // An empty result means that no text should be written, which differs from an empty text.
    if (auto l = keyed())
        return text(table, *l);
    return std::nullopt;
}
QString LanguageChoice::russianOrEnglishChoice(const RuEnMessages& table) {
    return russianOrEnglish() == Language::Russian ? table.russian : table.english;
}

}  // namespace localisation
