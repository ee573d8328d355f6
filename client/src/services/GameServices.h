#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/Installable.h"

namespace platform {

// The game-services platform: achievements and the leaderboard. The game
// reports an achievement's progress (100 = complete) and opens the two views;
// the local user's signed-in state decides whether the views can show anything
// fresh. The standard implementation keeps what the game reported for this
// run and shows its own panels; a backend-backed one replaces it when the
// player has an account.
class GameServices : public QObject, public Installable<GameServices> {
    Q_OBJECT
public:
    using Done = std::function<void(bool success)>;

    virtual void initialise() { initialised_ = true; }
    bool initialised() const { return initialised_; }
    virtual bool isAuthenticated() const { return authenticated_; }
    void setAuthenticated(bool on) { authenticated_ = on; }

    virtual void reportProgress(const QString& achievementId, double progress, Done done);
    virtual void showAchievements();
    virtual void showLeaderboard();

    QStringList unlocked() const { return unlocked_; }
    int achievementViews() const { return achievementViews_; }
    int leaderboardViews() const { return leaderboardViews_; }


signals:
    void achievementsRequested();
    void leaderboardRequested();

protected:
    QStringList unlocked_;

private:
    bool initialised_ = false;
    bool authenticated_ = false;
    int achievementViews_ = 0;
    int leaderboardViews_ = 0;
};

inline GameServices& gameServices() { return GameServices::current(); }

}  // namespace platform
