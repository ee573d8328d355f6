/*
 * Each method looks up one fixed key in the localised texts and passes on the reference it gets,
 * holding no text itself.
 */
#include "NameTexts.h"

#include "model/Texts.h"

using localisation::Messages;

const Messages& NameTexts::free() {
    return localisation::text("name.free");
}

const Messages& NameTexts::taken() {
    return localisation::text("name.taken");
}

const Messages& NameTexts::reserved() {
    return localisation::text("name.reserved");
}

const Messages& NameTexts::invalid() {
    return localisation::text("name.invalid");
}

const Messages& NameTexts::unchecked() {
    return localisation::text("name.unchecked");
}
