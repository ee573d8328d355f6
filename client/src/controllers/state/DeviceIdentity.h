#pragma once

#include <QString>

// The identifier this device signs in with: its account Id is that identifier
// in upper case. A device whose system reports an identifier of its own uses
// that one (platform::Device::uniqueId(); tests and --device-id set it). Any
// other device keeps one of the game's own in its data folder, made at the
// first start: "device-id" holds it as plain text, "device-id.copy" holds it
// again with its SHA-256, so that either can be checked against the other.
//
// Both files are written in one step each (a crash leaves the old file or the
// new one) and read back. A damaged or missing file is written again from what
// can still be trusted: the other copy, or the account of the save still
// waiting for the backend (UnsentSnapshot), or the backend itself (Unchecked).
// What cannot be trusted is never quietly replaced by a new identifier once
// this device has had an account (its key file exists): the player is told
// instead, and chooses.
class DeviceIdentity {
public:
    enum class State {
        Given,     // the system reports the identifier; no file is kept
        Kept,      // the files hold it and agree (a missing copy is made)
        Repaired,  // a file was damaged and has been written again
        Made,      // no identifier yet: a new one, kept from now on
        // Only the plain file names it, and nothing confirms it: the sign-in
        // first asks the backend whether this device's key opens an account
        // with a save under it (confirm() then writes the copy again), and
        // treats it as Lost otherwise. Nothing is registered under it before.
        Unchecked,
        Lost,  // nothing left to trust although this device had an account
    };
    struct Result {
        QString id;  // empty when Lost
        State state = State::Lost;
        QString problem;  // what was wrong, for the log (never the key)
    };

    // The identifier for the sign-in; reads, checks and repairs the files.
    // `signedInThisRun` is the identifier this run has already signed in with,
    // if any: the backend has vouched for it, and it repairs the files as well.
    static Result current(const QString& signedInThisRun = QString());

    // This device takes over an account moved to it (the transfer code): from
    // now on it signs in with that account's Id. False, with the reason, when
    // the files could not be written and read back; the identifier then lasts
    // for this run only.
    static bool adopt(const QString& accountId, QString* problem = nullptr);

    // The backend has confirmed an Unchecked identifier: both files are
    // written again with it.
    static bool confirm(const QString& id, QString* problem = nullptr);

    // After Lost, by the player's choice only: what is left of the files is
    // kept aside and a new identifier made, for a new account.
    static Result startAfresh();

    // An identifier the game makes: 32 lower-case hexadecimal characters.
    static bool madeByTheGame(const QString& id);
    // An identifier the backend takes: printable ASCII without spaces, at
    // most 128 characters.
    static bool usable(const QString& id);

    static QString fileName();
    static QString copyName();
};
