#pragma once

#include "engine/Engine.h"
#include "engine/Routine.h"
#include "model/OpeningHistory.h"

#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QVariantList>
#include <QVariantMap>
#include <optional>

// Every opening and what came of it, and the statistics over all of them (OpeningHistory). The record
// lives beside the save snapshot and never in it: under "HistoryData" in the store, in the device file
// "history.json" (with the account it belongs to), and on the backend in a record of its own
// (savehistory.php, history.php), uploaded after every change, one upload at a time. At sign-in the
// backend's record and the device's are compared and the newer one (more events) is kept; a backend
// that does not know the record (404) or cannot be reached leaves the device's.
//
// The history panel "histpan" lists the openings newest first, in the inventory's card look; the
// statistics panel "statspan" shows the counters, the best drop, the favourite case and the luck.
class PlayerHistory : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QVariant stats READ statsValue NOTIFY changed)
    Q_PROPERTY(QVariantList luck READ luck NOTIFY changed)
    Q_PROPERTY(bool uploading READ uploading NOTIFY uploadingChanged)
public:
    using Outcome = OpeningHistory::Outcome;

    PlayerHistory();
    ~PlayerHistory() override;
    static PlayerHistory* playerHistory;

    void Awake() override;

    // The case controller and the contract tell what happens.
    void opened(int caseNumber, bool free, int paid);
    void dropped(const QString& picture, bool stattrack, int tier, bool knife, int value);
    void settled(Outcome outcome, int coins);
    void contractMade();

    // The account's progress has been restored (the sync calls it): its record is looked up.
    void signedIn(const QString& account);

    Q_INVOKABLE void OpenHistory();
    Q_INVOKABLE void OpenStats();
    Q_INVOKABLE void Close();

    const OpeningHistory& record() const { return history_; }
    QVariantList rows() const;
    QVariantMap stats() const;
    QVariant statsValue() const { return stats(); }
    QVariantList luck() const;
    bool uploading() const { return uploading_; }
    // The record has been looked up on the backend (or given up on) since the sign-in.
    bool ready() const { return ready_; }

    static QString fileName() { return QStringLiteral("history.json"); }

    QPointer<QQuickItem> histpan, statspan;

signals:
    void changed();
    void uploadingChanged();

private:
    platform::Routine Fetch(QString account);
    platform::Routine Upload();
    // After every change: the store, the device file, the backend.
    void keep();
    std::optional<OpeningHistory> deviceCopy(const QString& account) const;
    double expectedOf(int caseNumber);
    QVariantMap drop(const QString& picture, bool stattrack, int tier, int caseNumber) const;

    OpeningHistory history_;
    QString account_;
    bool ready_ = false;
    bool fetching_ = false;
    bool backendKeepsNone_ = false;  // an older backend: the record stays on the device
    bool uploading_ = false;
    bool uploadWanted_ = false;
    QHash<int, double> expected_;
};
