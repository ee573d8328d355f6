/*
 * Hands out the chat's texts by looking each one up under its "chat." key. The one decision is in
 * refusal(), which maps the chat service's reason to one of the notices here.
 */
#include "ChatTexts.h"

#include "model/Texts.h"

using localisation::Messages;

const Messages& ChatTexts::inputHint() {
    return localisation::text("chat.inputHint");
}

const Messages& ChatTexts::tooLong() {
    return localisation::text("chat.tooLong");
}

const Messages& ChatTexts::tooFast() {
    return localisation::text("chat.tooFast");
}

const Messages& ChatTexts::noTarget() {
    return localisation::text("chat.noTarget");
}

const Messages& ChatTexts::unavailable() {
    return localisation::text("chat.unavailable");
}

const Messages& ChatTexts::accountRefused() {
    return localisation::text("chat.accountRefused");
}

const Messages& ChatTexts::nameRefused() {
    return localisation::text("chat.nameRefused");
}

const Messages& ChatTexts::tooManyDevices() {
    return localisation::text("chat.tooManyDevices");
}

// The reason must match exactly, including case and spaces: "rate" gives the too-fast notice,
// while "Rate" falls through to the last line. A new reason needs a branch here to get a notice of
// its own.
const Messages& ChatTexts::refusal(const QString& reason) {
    if (reason == QLatin1String("too long"))
        return tooLong();
    if (reason == QLatin1String("rate"))
        return tooFast();
    if (reason == QLatin1String("target"))
        return noTarget();
    if (reason == QLatin1String("auth"))
        return accountRefused();
    if (reason == QLatin1String("name"))
        return nameRefused();
    if (reason == QLatin1String("limit"))
        return tooManyDevices();
    return unavailable();
}
