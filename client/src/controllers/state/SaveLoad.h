#pragma once

#include "engine/Engine.h"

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

private:
    void closingSteps();
};
