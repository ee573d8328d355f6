#pragma once

#include <QString>

namespace platform {

// What a rewarded-video service tells the game. Every call comes on the main
// thread, between frames, never from inside a call the game made.
class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;

    // A video is ready to show (also when one was ready already).
    virtual void onRewardedVideoLoaded(bool isPrecache) = 0;
    virtual void onRewardedVideoFailedToLoad() = 0;
    virtual void onRewardedVideoShown() = 0;
    virtual void onRewardedVideoClicked() = 0;
    // The video went away; `finished` tells whether it was watched to the end.
    virtual void onRewardedVideoClosed(bool finished) = 0;
    // Watched to the end: the reward is earned (comes before the closed call).
    virtual void onRewardedVideoFinished(double amount, const QString& name) = 0;
    // A loaded video can no longer be shown.
    virtual void onRewardedVideoExpired() = 0;
    virtual void onRewardedVideoShowFailed() = 0;
};

}  // namespace platform
