#pragma once

#include "model/LanguageChoice.h"

#include <QString>

namespace localisation {

// The game's texts, by key. Every text a player reads lives in data/texts.json with its words in the
// nine languages (README.md, "Adding a text"); the code names it by its key and picks the language with
// one of the forms of LanguageChoice:
//
//   ui::setText(label, LanguageChoice::fullChoice(localisation::text("shop.buy")));
//   LanguageChoice::russianOrEnglishChoice(localisation::russianOrEnglishText("quality.red"));
//
// Write the key as a literal in the call: the data test finds every key the code names that way and
// holds it against the file. The file is read once, the first time a text is asked for, and a table
// stays where it is for the whole run (a caller may keep the reference). A key the file lacks, or has
// in the other form, reads as the key itself (in every language) and is logged once; a language a text
// lacks reads as its English text. Nothing here fails.
const Messages& text(const QString& key);
// A text that exists in Russian and English only (the Russian-or-English choice).
const RuEnMessages& russianOrEnglishText(const QString& key);

}  // namespace localisation
