#pragma once

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "controllers/state/LocalisedNote.h"

#include <QPointer>
#include <QQuickItem>

// Moving an account to another device with a transfer code. On the old
// device the profile's control asks the backend for a one-time code and shows
// it with the time it stops working; on the new device the sign-in panel takes
// the code, the backend binds the account to the new device's key, and the
// new device adopts the account (DeviceIdentity) and signs in. The code is a
// secret: it is shown to its owner only and never written to the log.
class AccountTransfer : public platform::Behaviour {
    Q_OBJECT
public:
    AccountTransfer();
    ~AccountTransfer() override;
    static AccountTransfer* accountTransfer;

    void Awake() override;
    void Update() override;

    // The profile's control: opens the code panel and asks for a code.
    Q_INVOKABLE void MakeCode();
    // Closes the code panel; the code leaves the screen with it.
    Q_INVOKABLE void CloseCode();
    // The sign-in panel: opens the code entry.
    Q_INVOKABLE void OpenClaim();
    // The sign-in panel: sends the code typed into the entry.
    Q_INVOKABLE void Claim();

    // The requests (routines): a code for this account; the account of a code
    // for this device, which asks as `deviceId`.
    Q_INVOKABLE platform::Routine AskCode();
    Q_INVOKABLE platform::Routine ClaimCode(QString code, QString deviceId);

    // A code as the player may type it (any case, spaces, dashes) in the
    // backend's form "K7QF-3MZD-9TXA"; empty when it cannot be a code.
    static QString normalisedCode(const QString& typed);

    // A code is on its way to the backend.
    bool claiming() const { return claiming_; }

    // How long a code lasts, in seconds.
    static constexpr int kCodeLifetime = 15 * 60;

    // The code panel.
    QPointer<QQuickItem> movepan, movecode, movebusy;
    // The sign-in panel's entry.
    QPointer<QQuickItem> codeentry, codefield, codesend, codebusy;

private:
    LocalisedNote moveinfo_;
    bool asking_ = false;
    bool claiming_ = false;
};
