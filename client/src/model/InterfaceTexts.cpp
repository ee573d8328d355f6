/*
 * Supplies the texts that are written into the interface. The two row tables pair widget names
 * with texts and are resolved once, on first use. The other accessors look their key up on each
 * call and hand on the reference they get.
 */
#include "InterfaceTexts.h"

#include "model/Texts.h"
#include "model/TextFile.h"

using localisation::Messages;
using localisation::RuEnMessages;

namespace {

// In the file a row holds only a text key; here the key is exchanged for the text itself, so code
// that fills the widgets needs no lookup. The order of the rows is kept.
QList<InterfaceTexts::Row> rowsOf(const QList<TextFile::InterfaceRow>& rows) {
    QList<InterfaceTexts::Row> out;
    for (const TextFile::InterfaceRow& r : rows)
        out.append(InterfaceTexts::Row{r.widget, r.group, localisation::text(r.text)});
    return out;
}

}  // namespace

// Built at the first call and kept for the rest of the run, so the reference stays valid and the
// rows always come from the game's own data folder, not from another folder loaded through
// GameData.
const QList<InterfaceTexts::Row>& InterfaceTexts::rows() {
    static const QList<Row> table = rowsOf(TextFile::game().interfaceRows());
    return table;
}

// A table of its own, filled the same way: code that applies a language has to go through both to
// reach every row.
const QList<InterfaceTexts::Row>& InterfaceTexts::accountRows() {
    static const QList<Row> table = rowsOf(TextFile::game().accountRows());
    return table;
}

const Messages& InterfaceTexts::languageCaptions() {
    return localisation::text("settings.languageCaption");
}

// A separate key from the caption above, so a change to one in the data file does not carry over
// to the other.
const Messages& InterfaceTexts::refreshCaptions() {
    return localisation::text("settings.languageCaptionRefresh");
}

const Messages& InterfaceTexts::showAll() {
    return localisation::text("filter.showAll");
}

// The type differs from the other accessors: this text has a Russian and an English form only, so
// it cannot be indexed by the nine languages.
const RuEnMessages& InterfaceTexts::anotherGame() {
    return localisation::russianOrEnglishText("menu.anotherGame");
}

const Messages& InterfaceTexts::notEnoughCoins() {
    return localisation::text("notice.notEnoughCoins");
}

const Messages& InterfaceTexts::soldFor() {
    return localisation::text("notice.soldFor");
}

const Messages& InterfaceTexts::youHaveGot() {
    return localisation::text("notice.youHaveGot");
}

const Messages& InterfaceTexts::noConnection() {
    return localisation::text("notice.noConnection");
}

const Messages& InterfaceTexts::noSuchCode() {
    return localisation::text("promo.noSuchCode");
}

const Messages& InterfaceTexts::alreadyUsed() {
    return localisation::text("promo.alreadyUsed");
}

const Messages& InterfaceTexts::codeUsed() {
    return localisation::text("promo.codeUsed");
}

const Messages& InterfaceTexts::rankUp() {
    return localisation::text("notice.rankUp");
}

const Messages& InterfaceTexts::signInUnreachable() {
    return localisation::text("signin.unreachable");
}

const Messages& InterfaceTexts::keyMismatch() {
    return localisation::text("account.keyMismatch");
}

const Messages& InterfaceTexts::accountLost() {
    return localisation::text("account.lost");
}

const Messages& InterfaceTexts::codeValidUntil() {
    return localisation::text("account.codeValidUntil");
}

const Messages& InterfaceTexts::tooManyCodes() {
    return localisation::text("account.tooManyCodes");
}

const Messages& InterfaceTexts::notOnServerYet() {
    return localisation::text("account.notOnServerYet");
}

const Messages& InterfaceTexts::codeMalformed() {
    return localisation::text("account.codeMalformed");
}

const Messages& InterfaceTexts::codeUnknown() {
    return localisation::text("account.codeUnknown");
}

const Messages& InterfaceTexts::codeExpired() {
    return localisation::text("account.codeExpired");
}

const Messages& InterfaceTexts::tooManyAttempts() {
    return localisation::text("account.tooManyAttempts");
}

const Messages& InterfaceTexts::accountMovedHere() {
    return localisation::text("account.movedHere");
}

// Uses its own key, not the one behind noConnection(), so the wording for a transfer can differ
// from the general notice.
const Messages& InterfaceTexts::transferNoConnection() {
    return localisation::text("account.noConnection");
}
