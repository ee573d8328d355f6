/*
 * Forwards each lookup by key to the one TextFile that game() loads and keeps.
 */
#include "Texts.h"

#include "model/TextFile.h"

namespace localisation {

const Messages& text(const QString& key) {
    return TextFile::game().messages(key);
}

const RuEnMessages& russianOrEnglishText(const QString& key) {
    return TextFile::game().russianOrEnglish(key);
}

}  // namespace localisation
