#pragma once

#include "model/LanguageChoice.h"

#include <QList>
#include <QString>

// Every interface text the language routines write into the scene, and the texts of the shared notice
// messages, in the nine languages (indexed by localisation::Language). The words are in data/texts.json;
// each accessor here is a named shortcut for localisation::text() of its key (model/Texts.h).
class InterfaceTexts {
public:
    // One row of the interface table: the widget (or, for a group, every widget) with that objectName
    // receives the text of the applied language.
    struct Row {
        QString widget;
        bool group = false;
        localisation::Messages texts;
    };

    // The file's "interface" table, in its order.
    static const QList<Row>& rows();

    // The caption of the language drop-down when a language is applied, and the one the caption refresh
    // writes (they differ for Spanish only).
    static const localisation::Messages& languageCaptions();
    static const localisation::Messages& refreshCaptions();
    // The caption of the quality-filter drop-downs that show everything.
    static const localisation::Messages& showAll();
    // The label of the link to the maker's other game: Russian or English.
    static const localisation::RuEnMessages& anotherGame();

    // The notice messages.
    static const localisation::Messages& notEnoughCoins();
    static const localisation::Messages& soldFor();     // between the drop's name and its price
    static const localisation::Messages& youHaveGot();  // before the amount
    static const localisation::Messages& noConnection();
    static const localisation::Messages& noSuchCode();
    static const localisation::Messages& alreadyUsed();
    static const localisation::Messages& codeUsed();  // before the amount
    static const localisation::Messages& rankUp();    // before the rank label

    // ---- the account: signing in, the device's identity, moving to another device ----
    // The labels of the account's controls, written by the language routines like rows(): the file's
    // "account" table.
    static const QList<Row>& accountRows();
    // A sign-in that got no snapshot: the progress is safe, try again.
    static const localisation::Messages& signInUnreachable();
    // The backend refuses this device's key for the account (403 "key mismatch"); %1: the player id.
    static const localisation::Messages& keyMismatch();
    // The device's identity files are damaged and nothing names the account any more.
    static const localisation::Messages& accountLost();
    // The transfer code on the old device: %1 is the time it stops working.
    static const localisation::Messages& codeValidUntil();
    static const localisation::Messages& tooManyCodes();
    static const localisation::Messages& notOnServerYet();
    // Entering a code on the new device.
    static const localisation::Messages& codeMalformed();
    static const localisation::Messages& codeUnknown();
    static const localisation::Messages& codeExpired();
    static const localisation::Messages& tooManyAttempts();
    static const localisation::Messages& accountMovedHere();
    // Either side, when the server did not answer.
    static const localisation::Messages& transferNoConnection();
};
