#pragma once

#include <QString>

// The secret this device proves its account with. The account Id is no
// secret (the profile shows it for copying, the chat shows the device's name),
// so the backend binds a random key to the Id at the first register and asks
// for it with every fetch, save and delete of that Id.
//
// The key is made on the first run and kept in the game's data folder, readable
// by this user only. It is never written to the player state store, the log or
// the screen.
class DeviceKey {
public:
    // The key: 64 lower-case hexadecimal characters. Empty when the data folder
    // cannot keep one; `problem` then says why.
    static QString value(QString* problem = nullptr);

    // The name of the key's file in the data folder.
    static QString fileName();
    // This device has had a key: its file is there, or one kept aside as damaged.
    static bool everMade();

    static bool wellFormed(const QString& key);
};
