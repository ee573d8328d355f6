#pragma once

#include "model/LanguageChoice.h"

#include <QString>

// The chat's own words in the nine languages (indexed by localisation::Language): the hint in the
// empty input line and the notices that tell the player why the chat turned something down. They are
// shown in the full choice of language. The words are in data/texts.json (model/Texts.h).
class ChatTexts {
public:
    static const localisation::Messages& inputHint();

    // The notice for a refusal of the chat service, by its reason ("too long", "rate", "target",
    // "auth", "name", "limit", "unavailable", ...); any reason it does not know reads as unavailable.
    static const localisation::Messages& refusal(const QString& reason);

    static const localisation::Messages& tooLong();
    static const localisation::Messages& tooFast();
    static const localisation::Messages& noTarget();
    static const localisation::Messages& unavailable();
    static const localisation::Messages& accountRefused();
    static const localisation::Messages& nameRefused();
    static const localisation::Messages& tooManyDevices();
};
