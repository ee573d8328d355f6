#pragma once

#include <QString>
#include <optional>

// One save as the backend receives it: the values of its request, taken from
// the player state store at the moment of the save.
struct SnapshotUpload {
    QString Id;        // the account
    QString SaveFile;  // the snapshot text
    QString LastSeen;
    QString Coins;  // decimal text

    bool operator==(const SnapshotUpload&) const = default;
};

// The newest save the backend has not acknowledged yet, kept in the game's data
// folder so that a failed upload survives closing the game: the next sign-in
// for the same account sends it before it fetches.
class UnsentSnapshot {
public:
    // Keeps this save, replacing the one kept before. A save whose text is
    // not a whole snapshot (SaveData::isComplete) is refused.
    static bool keep(const SnapshotUpload& save, QString* problem = nullptr);
    // The kept save, if any. A file that cannot be read, or is not a kept
    // save of a whole snapshot, gives nothing and says why in `problem`.
    static std::optional<SnapshotUpload> load(QString* problem = nullptr);
    // The backend acknowledged `save`: forget it, unless a newer save has been
    // kept since.
    static void acknowledged(const SnapshotUpload& save);

    static QString fileName();
};
