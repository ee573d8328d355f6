#pragma once

#include "engine/Engine.h"
#include "model/SaveData.h"

#include <QPointer>
#include <QQuickItem>

// The save controller: turns the player's progress into the save snapshot
// (stored under "SaveData" and uploaded) and back.
class SaveLoad : public platform::Behaviour {
    Q_OBJECT
public:
    SaveLoad();
    ~SaveLoad() override;
    static SaveLoad* saveload;

    void Awake() override;

    // Takes a snapshot now and starts its upload. `prombool` has no effect.
    Q_INVOKABLE void Saving(bool prombool = false);
    // Restores the progress keys and rebuilds the inventory from "SaveData".
    Q_INVOKABLE void Loading();
    // Forgets the rank and experience (and the old local save file, if any).
    // ("delete" is a keyword of the language the game is written in.)
    Q_INVOKABLE void delete_();

    QPointer<QQuickItem> content;  // the inventory list's screen object
    // Whether a snapshot is written from the one before and restored from the records kept with it
    // (the game); off, each is written whole and read back from its text, the tests' reference.
    bool keepRecords = true;

private:
    void closingSteps();

    // Writes each snapshot from the one before (only new and changed items anew) and keeps its
    // records, so a restore from it does not read it again.
    SnapshotWriter writer_;
};
