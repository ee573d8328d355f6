#pragma once

#include <QString>
#include <array>
#include <optional>

namespace localisation {

// The nine interface languages, in the order of every message table.
enum class Language { Russian, English, Chinese, Korean, Japanese, Spanish, Portuguese, French, German };
inline constexpr int kLanguageCount = 9;

// A message in all nine languages, indexed by Language.
using Messages = std::array<QString, kLanguageCount>;

// A message that exists only in Russian and English (quality captions, the free-opening countdown).
struct RuEnMessages {
    QString russian;
    QString english;
};

// Which language a message is shown in. The player's choice lives under the key "Language" of the player
// state store (platform::keys::kLanguage; absent until a language routine writes it); the device language
// is the phone's interface language by its English name. English is the fallback of every form.
//
// Each form is a pure function of (has stored key, stored value, device language); the overloads without
// those arguments read the player state store and the device.
class LanguageChoice {
public:
    static const std::array<Language, kLanguageCount>& all();
    // The value kept under "Language" for a language ("Russian", "English", ...).
    static QString storedName(Language language);
    // Exact match against the nine stored names; anything else is none of them.
    static std::optional<Language> fromStoredName(const QString& value);
    // The device reports its language by English name; only the nine are recognised.
    static std::optional<Language> fromDeviceLanguage(const QString& deviceLanguage);

    // Full choice: a stored name decides; otherwise (no key, empty or unknown value) the device language,
    // otherwise English.
    static Language full(bool hasStored, const QString& stored, const QString& device);
    // Keyed choice: when the key exists its value must name a language, else nothing is chosen (the
    // caller writes no text); without the key, the device language, otherwise English.
    static std::optional<Language> keyed(bool hasStored, const QString& stored, const QString& device);
    // Russian-or-English choice: stored "Russian" or "English" decides; otherwise Russian on a
    // Russian-language device, else English. Returns Language::Russian or Language::English.
    static Language russianOrEnglish(bool hasStored, const QString& stored, const QString& device);

    static QString fullChoice(bool hasStored, const QString& stored, const QString& device,
                              const Messages& table);
    static std::optional<QString> keyedChoice(bool hasStored, const QString& stored, const QString& device,
                                              const Messages& table);
    static QString russianOrEnglishChoice(bool hasStored, const QString& stored, const QString& device,
                                          const RuEnMessages& table);

    // The same, from the player state store and the device.
    static Language full();
    static std::optional<Language> keyed();
    static Language russianOrEnglish();
    static QString fullChoice(const Messages& table);
    static std::optional<QString> keyedChoice(const Messages& table);
    static QString russianOrEnglishChoice(const RuEnMessages& table);

    static QString text(const Messages& table, Language language) {
        return table[static_cast<int>(language)];
    }
};

}  // namespace localisation
