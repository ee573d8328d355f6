#pragma once

#include "engine/Engine.h"
#include "services/Http.h"
#include "engine/Routine.h"
#include "controllers/state/DeviceIdentity.h"
#include "controllers/state/LocalisedNote.h"
#include "model/UnsentSnapshot.h"

#include <QPointer>
#include <QQuickItem>
#include <coroutine>
#include <optional>
#include <vector>

// The cloud sync. At sign-in it registers the account, then fetches its
// snapshot, which becomes the local one and is restored; after every save it
// uploads the new snapshot; when an upload fails it shows the error panel,
// whose reconnect control signs in again.
//
// Only a whole snapshot (SaveData::isComplete) is ever restored or uploaded.
// An empty fetch reply (or "Delete") means a new player only when this very
// sign-in's register answered "registered": the account was made just now, so
// it has no progress to lose. Any other reply is a failed sign-in: nothing is
// stored or sent, the connect control comes back and the player is told that
// the progress on the server is safe. A new account gets its first, empty
// snapshot on the server at once, so no account is left without a save.
//
// Every request for an account carries this device's key (DeviceKey), without
// which the backend gives nobody that account's save. Uploads go one at a
// time: a save made while one is on its way waits, and a newer save replaces
// the waiting one, so the backend ends with the player's last snapshot. The
// newest save the backend has not acknowledged is kept on the device
// (UnsentSnapshot) and goes first at the next sign-in of the same account, so
// the fetch returns it. Nothing is uploaded for an account whose progress
// this run has not restored: until then the store holds none of it.
class DBManager : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool uploading READ uploading)
    Q_PROPERTY(QString signedIn READ signedIn)
public:
    DBManager();
    ~DBManager() override;
    static DBManager* dBManager;

    void Awake() override;
    // Keeps "LastSeen" fresh while the player is signed in.
    void Update() override;

    // Registers the account and fetches its snapshot (nothing without an account Id).
    Q_INVOKABLE void Aut();
    // Uploads the current snapshot; returns at once.
    Q_INVOKABLE void BUTTONFOR();
    // The error panel's reconnect control.
    Q_INVOKABLE void Reconnect();
    // The sign-in panel's choice, once the account could not be recovered on
    // this device: a new identifier and a new account.
    Q_INVOKABLE void StartAfresh();

    // The sign-in has read the device's identity (DeviceIdentity::current()):
    // false when it is lost, and then the player has been told how to get the
    // account back and may start afresh. An unchecked one is remembered: the
    // sign-in asks the backend about it before anything is registered.
    bool identified(const DeviceIdentity::Result& device);
    // Nothing names this device's account any more.
    void identityLost();
    // The sign-in panel's message, if any (the transfer code writes there too).
    LocalisedNote& signInNote() { return signinnote_; }

    // The timed routines: register (which then fetches), fetch, upload (kek
    // false) or delete the account "googleid2" (kek true), and the backend's
    // time into "LastSeen".
    Q_INVOKABLE platform::Routine RegisterUser();
    Q_INVOKABLE platform::Routine GetUser();
    Q_INVOKABLE platform::Routine SetCoin(bool kek);
    Q_INVOKABLE platform::Routine CheckOnline();

    // An upload is on its way.
    bool uploading() const { return uploading_; }
    // A sign-in is on its way (between its register and its restore or failure).
    bool signingIn() const { return signingIn_; }
    // The account whose snapshot this run has fetched; empty until then.
    QString signedIn() const { return signedInId_; }
    // The device identifier that account was signed in with.
    QString signedInDevice() const { return signedInDevice_; }

    // How often "LastSeen" is asked for again while signed in, in seconds.
    static constexpr double kLastSeenRefresh = 600;

    QPointer<QQuickItem> errorpan, progressbar;
    // The sign-in panel's control for StartAfresh, shown only when it applies.
    QPointer<QQuickItem> newgamebut;

private:
    // Suspends a routine until no upload is on its way.
    struct UploadsSettled {
        DBManager* sync;
        bool await_ready() const noexcept { return !sync->uploading_; }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const noexcept {}
    };

    SnapshotUpload currentSave() const;
    // An upload the backend did not acknowledge.
    void uploadFailed(bool keyRefused);
    // A sign-in that got no snapshot: the player may try again; they are told
    // why (the backend refused the key) or that their progress is safe.
    void signInFailed(bool keyRefused = false);
    // The account's progress is in: `snapshot` becomes the local one and is restored.
    void restore(const QString& id, const QString& snapshot);
    // Every path of a sign-in ends here.
    void signInOver();

    bool uploading_ = false;
    bool lastUploadRefused_ = false;
    bool signingIn_ = false;
    // The account this sign-in's register has just made, and its first
    // snapshot (and whether that is already on its way as the unsent save).
    // The account of an identifier only the plain file names (its device
    // identifier as well), until the backend has confirmed it.
    QString unchecked_, uncheckedDevice_;
    QString justRegistered_;
    QString fresh_;
    bool freshQueued_ = false;
    LocalisedNote signinnote_, errornote_;
    std::optional<SnapshotUpload> waiting_;
    std::vector<quint64> settleWaiters_;
    QString signedInId_, signedInDevice_;
    bool askingTime_ = false;
    double lastTimeAsked_ = 0;
};
