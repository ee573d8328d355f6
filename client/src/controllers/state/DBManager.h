#pragma once

#include "engine/Engine.h"
#include "services/Http.h"
#include "engine/Routine.h"
#include "model/UnsentSnapshot.h"

#include <QPointer>
#include <QQuickItem>
#include <coroutine>
#include <optional>
#include <vector>

// The cloud sync. At sign-in it registers the account and fetches its
// snapshot, which becomes the local one and is restored; after every save it
// uploads the new snapshot; when an upload fails it shows the error panel,
// whose reconnect control signs in again.
//
// Every request for an account carries this device's key (DeviceKey), without
// which the backend gives nobody that account's save. Uploads go one at a
// time: a save made while one is on its way waits, and a newer save replaces
// the waiting one, so the backend ends with the player's last snapshot. The
// newest save the backend has not acknowledged is kept on the device
// (UnsentSnapshot) and goes first at the next sign-in of the same account, so
// the fetch returns it.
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

    // The timed routines: register, fetch, upload (kek false) or delete the
    // account "googleid2" (kek true), and the backend's time into "LastSeen".
    Q_INVOKABLE platform::Routine RegisterUser();
    Q_INVOKABLE platform::Routine GetUser();
    Q_INVOKABLE platform::Routine SetCoin(bool kek);
    Q_INVOKABLE platform::Routine CheckOnline();

    // An upload is on its way.
    bool uploading() const { return uploading_; }
    // The account whose snapshot this run has fetched; empty until then.
    QString signedIn() const { return signedInId_; }

    // How often "LastSeen" is asked for again while signed in, in seconds.
    static constexpr double kLastSeenRefresh = 600;

    QPointer<QQuickItem> errorpan, progressbar;

private:
    // Suspends a routine until no upload is on its way.
    struct UploadsSettled {
        DBManager* sync;
        bool await_ready() const noexcept { return !sync->uploading_; }
        void await_suspend(std::coroutine_handle<> h);
        void await_resume() const noexcept {}
    };

    // A request for the account: its fields followed by the device key.
    // Without a key it fails at once, as a request that got no answer.
    class KeyedPost {
    public:
        KeyedPost(const QString& path, platform::FormFields fields);
        bool await_ready() const noexcept { return !post_; }
        void await_suspend(std::coroutine_handle<> h) { post_->await_suspend(h); }
        platform::HttpResult await_resume() const { return post_ ? post_->await_resume() : failure_; }

    private:
        std::optional<platform::HttpClient::Awaitable> post_;
        platform::HttpResult failure_;
    };

    SnapshotUpload currentSave() const;
    // An upload the backend did not acknowledge.
    void uploadFailed();
    // A sign-in that got no snapshot: the player may try again.
    void signInFailed();
    static bool isSnapshotReply(const QString& reply);

    bool uploading_ = false;
    std::optional<SnapshotUpload> waiting_;
    std::vector<quint64> settleWaiters_;
    QString signedInId_;
    bool askingTime_ = false;
    double lastTimeAsked_ = 0;
};
