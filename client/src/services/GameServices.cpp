/*
 * Keeps a run's completed achievements, each listed once from progress 100 upward, and turns view
 * requests into counted signals; progress below 100 leaves no trace but still gets its answer.
 */
#include "GameServices.h"

#include <QTimer>

namespace platform {

void GameServices::reportProgress(const QString& achievementId, double progress, Done done) {
    if (progress >= 100.0 && !unlocked_.contains(achievementId)) unlocked_.append(achievementId);
    // The platform answers later, never inside the call.
    QTimer::singleShot(0, this, [done] {
        if (done) done(true);
    });
}

void GameServices::showAchievements() {
    ++achievementViews_;
    emit achievementsRequested();
}

void GameServices::showLeaderboard() {
    ++leaderboardViews_;
    emit leaderboardRequested();
}

}  // namespace platform
