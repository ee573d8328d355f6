#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <coroutine>
#include <deque>
#include <functional>
#include <vector>

#include <QQuickItem>

namespace platform {

class Behaviour;

// The frame loop. One frame, in this order:
//   1. the update step of every active behaviour, in registration order (a
//      behaviour becoming active for the first time starts first);
//   2. the late update step of every active behaviour;
//   3. the objects destroyed during the frame are removed;
//   4. the timed routines whose waits have run out resume.
// Game time advances by dt x time scale. Interactive runs step once per tick of
// a timer at the target frame rate; headless runs are stepped explicitly.
class Engine : public QObject {
    Q_OBJECT
public:
    static Engine& instance();

    void registerBehaviour(Behaviour* b);
    void unregisterBehaviour(Behaviour* b);

    // Starts every behaviour whose screen object is active and that has not
    // started yet: the first display of the scene.
    void startActive();

    void step(double dt);

    double time() const { return time_; }          // game time, seconds
    double deltaTime() const { return deltaTime_; }  // game time of the current frame
    double unscaledTime() const { return unscaledTime_; }
    long long frameCount() const { return frames_; }
    float timeScale() const { return timeScale_; }
    void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps);

    // Removed at the end of the current frame: until then it stays where it is.
    void destroyLater(QObject* object);
    bool isPendingDestroy(const QObject* object) const;

    // Routines.
    void sleep(std::coroutine_handle<> h, double seconds);
    // A routine waiting for something outside the frame loop (an HTTP reply)
    // parks here; wake() queues it to resume in the routine step of the next
    // frame. A token that is no longer parked is ignored.
    quint64 park(std::coroutine_handle<> h);
    void wake(quint64 token);
    int waitingRoutines() const;

    // Runs step() from a timer at the target frame rate, measuring real time.
    void runInteractive();
    void stopInteractive();

    // Called after every frame (the scenario runner's checks, benchmarks).
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    // Forgets every behaviour, routine and pending destroy; time back to 0.
    void reset();

private:
    Engine() = default;
    void processDestroys();
    void resumeRoutines();

    struct Sleeper {
        std::coroutine_handle<> handle;
        double due;
        quint64 order;
    };
    std::vector<Behaviour*> behaviours_;
    std::vector<Sleeper> sleepers_;
    std::vector<std::pair<quint64, std::coroutine_handle<>>> parked_;
    std::deque<std::coroutine_handle<>> woken_;
    QList<QPointer<QObject>> destroys_;
    quint64 nextToken_ = 1;
    quint64 nextOrder_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double deltaTime_ = 0;
    long long frames_ = 0;
    float timeScale_ = 1.0f;
    int targetFrameRate_ = 60;
    bool inFrame_ = false;
    QTimer timer_;
    QElapsedTimer clock_;
    std::function<void()> frameHook_;
};

// The base of every controller. A behaviour may belong to a screen object: it
// is then active only while that object is shown in the scene (it and all its
// parents), as a component is active only on an active object. Without a
// screen object it is always active.
class Behaviour : public QObject {
    Q_OBJECT
public:
    explicit Behaviour(QObject* parent = nullptr);
    ~Behaviour() override;

    // The creation of the screen object: run once when the scene has loaded,
    // for every behaviour, in registration order.
    virtual void Awake() {}
    // The first display: run once, the first time the behaviour is active.
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    QQuickItem* screenObject() const { return screenObject_; }
    void setScreenObject(QQuickItem* item) {
        screenObject_ = item;
        bound_ = true;
    }
    bool isActive() const;
    bool started() const { return started_; }
    void ensureStarted();

private:
    QPointer<QQuickItem> screenObject_;
    bool bound_ = false;  // once bound, a destroyed screen object means inactive
    bool started_ = false;
};

}  // namespace platform
