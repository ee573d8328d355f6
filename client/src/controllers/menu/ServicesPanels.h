#pragma once

#include "services/vault/BackendGameServices.h"
#include "engine/Engine.h"
#include "engine/Template.h"

#include <QPointer>
#include <QQuickItem>
#include <functional>

// The achievements and leaderboard views of the game services, as panels of the game: they open when
// the game asks the services to show a view. The achievements panel lists every rank achievement, the
// unlocked ones with their date; the leaderboard panel lists the best players by rank, the player's
// own row marked (and appended after the best when it is not among them). Rows are copies of the
// templates AchievementRow and LeaderRow. With services that keep nothing on a backend the
// achievements panel shows what this run has reported and the leaderboard stays empty.
class ServicesPanels : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool waiting READ waiting NOTIFY waitingChanged)
public:
    ServicesPanels();
    ~ServicesPanels() override;
    static ServicesPanels* servicesPanels;

    void Awake() override;

    // The close control of either panel.
    Q_INVOKABLE void Close();

    // An answer is awaited for the panel on view.
    bool waiting() const { return waiting_; }
    // The name a leaderboard row shows.
    static QString boardName(const platform::BackendGameServices::BoardRow& row);

    QPointer<QQuickItem> achivpan, achivlist, achivtitle, achivcount, achivstate;
    QPointer<QQuickItem> leaderpan, leaderlist, leadertitle, leaderstate, leaderplayer, leaderrank;
    // The player's own row, kept in sight under the list while the row in the list is out of sight.
    QPointer<QQuickItem> leaderself;
    platform::Template achievementRow, leaderRow;

signals:
    void waitingChanged();

private:
    void setWaiting(bool on);
    void openAchievements();
    void openLeaderboard();
    void fillAchievements(const QList<platform::BackendGameServices::Unlocked>& unlocked);
    void fillLeaderboard(const QList<platform::BackendGameServices::BoardRow>& rows);
    // The widgets inside the panels, looked up the first time one opens.
    void parts();
    bool partsFound_ = false;
    // Shows one panel with its title, emptied, with `state` as its message ("" for none).
    void open(QQuickItem* panel, QQuickItem* list, QQuickItem* title, const QString& titleRow);
    void setState(QQuickItem* state, const QString& text);
    // Waits for the rows of the current request: the loading message meanwhile, then the rows (or
    // `whenEmpty` when there are none), or the could-not-load message. Answers to an older request are
    // dropped.
    template <class Row>
    std::function<void(const QList<Row>&, const QString&)> answer(
        QQuickItem* state, const QString& whenEmpty, void (ServicesPanels::*fill)(const QList<Row>&));

    int request_ = 0;  // answers to an older request are dropped
    bool waiting_ = false;
};
