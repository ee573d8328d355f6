#pragma once

#include "platform/Engine.h"
#include "platform/Routine.h"

#include <QPointer>
#include <QQuickItem>

// The cloud sync: registers the account, fetches the snapshot at sign-in and
// uploads every save.
class DBManager : public platform::Behaviour {
    Q_OBJECT
public:
    DBManager();
    ~DBManager() override;
    static DBManager* dBManager;

    void Awake() override;

    Q_INVOKABLE void Aut();
    // Uploads the current snapshot; returns at once.
    Q_INVOKABLE void BUTTONFOR();
    Q_INVOKABLE void Reconnect();

    QPointer<QQuickItem> errorpan, progressbar;
};
