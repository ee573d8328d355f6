/*
 * Simulates a rewarded-video service on game time, with a coroutine for the load and another for
 * the playing clip. cache() leads to load(), which stores a clip; show() moves that clip into the
 * playing slot and starts play(), and either play() or close() ends it through stop(). Listener
 * calls are queued with deliver(), and with auto-cache on, the end of a clip requests the next
 * one. initialise() has to accept a key before any of this can load.
 */
#include "HouseAds.h"

#include "engine/Engine.h"
#include "core/Log.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

namespace platform {

namespace {

constexpr double kLongest = 3600;  // an hour: longer is a mistyped setting

// Seconds as a setting's text: a plain decimal number within the bounds.
bool parseSeconds(const QString& text, bool zeroAllowed, double* out, QString* error) {
    bool ok = false;
    const double s = text.trimmed().toDouble(&ok);
    // Written as a negated test so that "nan", which compares false with everything, is refused
    // too; "inf" fails the upper bound.
    if (!ok || !(zeroAllowed ? s >= 0 : s > 0) || s > kLongest) {
        if (error) {
            *error =
                QStringLiteral("\"%1\" is not a number of seconds %2 %3")
                    .arg(text, zeroAllowed ? QStringLiteral("from 0 to") : QStringLiteral("above 0, at most"))
                    .arg(kLongest);
        }
        return false;
    }
    *out = s;
    return true;
}

}  // namespace

bool HouseAds::Settings::apply(const QString& name, const QString& value, QString* error) {
    if (name == QLatin1String("load-delay"))
        return parseSeconds(value, true, &loadDelay, error);
    if (name == QLatin1String("video-length"))
        return parseSeconds(value, false, &videoLength, error);
    if (name == QLatin1String("fail")) {
        // Gathered in locals and stored only once every part is known, so "load,other" changes
        // neither flag. An empty value clears both.
        bool load = false, show = false;
        for (const QString& part : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const QString p = part.trimmed();
            if (p == QLatin1String("load")) {
                load = true;
            } else if (p == QLatin1String("show")) {
                show = true;
            } else if (p != QLatin1String("none")) {
                if (error)
                    *error = QStringLiteral("\"%1\" is none of none, load, show").arg(p);
                return false;
            }
        }
        failLoad = load;
        failShow = show;
        return true;
    }
    if (error)
        *error = QStringLiteral("no video setting is called ") + name;
    return false;
}

HouseAds::Settings HouseAds::Settings::fromEnvironment(QStringList* problems) {
    Settings s;
    const std::pair<const char*, const char*> variables[] = {
        {"CASESIM_ADS_LOAD_DELAY", "load-delay"},
        {"CASESIM_ADS_VIDEO_LENGTH", "video-length"},
        {"CASESIM_ADS_FAIL", "fail"},
    };
    for (const auto& [variable, name] : variables) {
        if (!qEnvironmentVariableIsSet(variable))
            continue;
        QString error;
        // apply() stands first in the condition so that it runs even when the caller passes no
        // problem list.
        if (!s.apply(QString::fromLatin1(name), qEnvironmentVariable(variable), &error) && problems)
            problems->append(QString::fromLatin1(variable) + QStringLiteral(": ") + error);
    }
    return s;
}

HouseAds::HouseAds(const Settings& settings, QObject* parent) : RewardedAds(parent), settings_(settings) {}

bool HouseAds::validAppKey(const QString& key) {
    static const QRegularExpression kKey(QStringLiteral("^[0-9a-f]{48}$"));
    return kKey.match(key).hasMatch();
}

void HouseAds::initialise(const QString& appKey) {
    initialised_ = validAppKey(appKey);
    if (!initialised_) {
        Log::write(
            QStringLiteral("Rewarded videos: the application key is not 48 lower-case hexadecimal "
                           "characters; no video will load"));
        return;
    }
    if (autoCache_)
        cache();
}

void HouseAds::cache() {
    // Counts every call, including the automatic ones from initialise() and after a clip ends.
    ++requests_;
    if (!initialised_) {
        deliver([](RewardedVideoListener& l) { l.onRewardedVideoFailedToLoad(); });
        return;
    }
    if (loaded_) {
        deliver([](RewardedVideoListener& l) { l.onRewardedVideoLoaded(false); });
        return;
    }
    // A request made during a load starts no second one and gets no answer of its own; the running
    // load's result serves for both.
    if (!loading_)
        load();
}

Routine HouseAds::load() {
    loading_ = true;
    // The object may be destroyed while the coroutine waits, so members may be touched afterwards
    // only if this pointer is still set.
    QPointer<HouseAds> self(this);
    co_await wait(settings_.loadDelay);
    if (!self)
        co_return;
    loading_ = false;
    // Read after the wait, so switching failLoad during a load still decides its outcome.
    if (settings_.failLoad) {
        deliver([](RewardedVideoListener& l) { l.onRewardedVideoFailedToLoad(); });
        co_return;
    }
    loadedClip_ = clipSource_ ? clipSource_() : QVariantMap();
    loaded_ = true;
    deliver([](RewardedVideoListener& l) { l.onRewardedVideoLoaded(false); });
}

void HouseAds::show() {
    // A refused show leaves the loaded clip in place, so it can be shown later.
    if (playing_ || !loaded_ || settings_.failShow) {
        deliver([](RewardedVideoListener& l) { l.onRewardedVideoShowFailed(); });
        return;
    }
    loaded_ = false;
    playingClip_ = std::exchange(loadedClip_, QVariantMap());
    // Length and start are fixed here; a later setVideoLength() affects only the next clip.
    playingLength_ = settings_.videoLength;
    startedAt_ = Engine::instance().time();
    playing_ = true;
    const quint64 run = ++run_;
    emit playingChanged();
    deliver([](RewardedVideoListener& l) { l.onRewardedVideoShown(); });
    play(run);
}

Routine HouseAds::play(quint64 run) {
    QPointer<HouseAds> self(this);
    co_await wait(playingLength_);
    // stop() and show() both advance run_. If run 1 is closed early, run_ becomes 2 and the next
    // show makes it 3, so the first coroutine wakes holding 1 and leaves the new clip alone.
    if (!self || !playing_ || run != run_)
        co_return;
    // Playing ends before the reports are queued, so the listener already sees playing() false
    // when it hears them.
    stop();
    deliver([](RewardedVideoListener& l) { l.onRewardedVideoFinished(1, QStringLiteral("free opening")); });
    deliver([](RewardedVideoListener& l) { l.onRewardedVideoClosed(true); });
    if (autoCache_)
        cache();
}

void HouseAds::close() {
    if (!playing_)
        return;
    stop();
    deliver([](RewardedVideoListener& l) { l.onRewardedVideoClosed(false); });
    if (autoCache_)
        cache();
}

void HouseAds::click() {
    if (playing_)
        deliver([](RewardedVideoListener& l) { l.onRewardedVideoClicked(); });
}

void HouseAds::stop() {
    playing_ = false;
    ++run_;
    emit playingChanged();
}

double HouseAds::elapsed() const {
    // Clamped because game time can pass the end before play() resumes: a 15-second clip started
    // at 100 gives 7 at time 107 and 15, not 16, at 116.
    return playing_ ? std::clamp(Engine::instance().time() - startedAt_, 0.0, playingLength_) : 0.0;
}

double HouseAds::secondsLeft() const {
    return playing_ ? playingLength_ - elapsed() : 0.0;
}

void HouseAds::setLoadDelay(double s) {
    // Negative values and NaN are ignored, while too large ones are capped: 5000 becomes 3600
    // here, though parseSeconds() would refuse it.
    if (s >= 0)
        settings_.loadDelay = std::min(s, kLongest);
}

void HouseAds::setVideoLength(double s) {
    if (s > 0)
        settings_.videoLength = std::min(s, kLongest);
}

}  // namespace platform
