#pragma once

#include "model/LanguageChoice.h"

// What the profile's name field says about the name in it, in the nine languages (indexed by
// localisation::Language, shown in the full choice): while the player types, and when the backend turns
// a new name down or cannot be asked. The words are in data/texts.json (model/Texts.h).
class NameTexts {
public:
    static const localisation::Messages& free();
    static const localisation::Messages& taken();
    static const localisation::Messages& reserved();
    static const localisation::Messages& invalid();
    static const localisation::Messages& unchecked();
};
