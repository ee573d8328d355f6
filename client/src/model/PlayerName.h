#pragma once

#include <QString>

// How the game names the player, here and to the others. A name belongs to one account: the backend holds
// it and says whether a name is free. A player who holds none is "Player #TAG", the tag four hex digits
// worked out from the account Id by a one-way hash, so that nothing of the device's or the account's
// identifiers ever shows as a name. The player id screen, for copying one's own id, is the only place
// the id itself appears.
class PlayerName {
public:
    // The text before the tag, and the name shown before the sign-in has told the game the account.
    static inline const QString kPlayer = QStringLiteral("Player");

    // "Player #TAG" for an account Id (the upper-case device id): TAG is the first four hex digits, upper
    // case, of SHA-256("casesim player tag:" + id). The backend works it out the same way.
    static QString tagOf(const QString& accountId);

    // Whether a text chosen as a name leaves the player nameless: blank, the bare "Player", a tag, or one
    // of this device's own identifiers (old games put the device id into the name field).
    static bool leavesNameless(const QString& name);

    // Whether a text typed into the name field asks for no name at all: blank, the player's own tag, or
    // one of this device's identifiers.
    static bool releases(const QString& typed);

    // The name the player has chosen ("AnotherName"), "" when the player is nameless.
    static QString chosen();
    // What the game shows as the player's name: the chosen one, else the player's tag, else (before the
    // sign-in) "Player".
    static QString shown();
};
