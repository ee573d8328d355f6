#include "Engine.h"

#include "OnScreen.h"

#include "core/Log.h"
#include "Routine.h"
#include "Widgets.h"

#include <QQuickItem>
#include <algorithm>

namespace platform {

namespace {
// Waits compare game time with a little slack, so that 270 frames of 1/60 s
// count as the 4.5 s they are despite rounding in the sum.
constexpr double kTimeSlack = 1e-7;
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::write(QStringLiteral("Routine failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        Log::write(QStringLiteral("Routine failed"));
    }
}

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const { Engine::instance().sleep(h, seconds); }

Engine& Engine::instance() {
    static Engine* engine = new Engine();  // lives as long as the process
    return *engine;
}

void Engine::registerBehaviour(Behaviour* b) {
    if (std::find(behaviours_.begin(), behaviours_.end(), b) == behaviours_.end()) behaviours_.push_back(b);
}

void Engine::unregisterBehaviour(Behaviour* b) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    if (it == behaviours_.end()) return;
    if (inFrame_) {
        *it = nullptr;  // compacted after the frame
    } else {
        behaviours_.erase(it);
    }
}

void Engine::startActive() {
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && !b->started() && b->isActive()) b->ensureStarted();
    }
}

void Engine::setTargetFrameRate(int fps) {
    targetFrameRate_ = fps > 0 ? fps : 60;
    if (timer_.isActive()) timer_.setInterval(1000 / targetFrameRate_);
}

void Engine::step(double dt) {
    if (inFrame_) return;  // a frame never runs inside another
    inFrame_ = true;
    unscaledTime_ += dt;
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;
    ++frames_;

    // Indexes, not iterators: a step may register new behaviours.
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (!b || !b->isActive()) continue;
        b->ensureStarted();
        if (behaviours_[i] == b) b->Update();
    }
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        Behaviour* b = behaviours_[i];
        if (b && b->started() && b->isActive()) b->LateUpdate();
    }
    processDestroys();
    resumeRoutines();

    behaviours_.erase(std::remove(behaviours_.begin(), behaviours_.end(), nullptr), behaviours_.end());
    // What the frame changed on screen gets its visuals before it is drawn.
    OnScreen::instance().settle();
    inFrame_ = false;
    if (frameHook_) frameHook_();
}

void Engine::destroyLater(QObject* object) {
    if (!object || isPendingDestroy(object)) return;
    destroys_.append(QPointer<QObject>(object));
}

bool Engine::isPendingDestroy(const QObject* object) const {
    for (const auto& p : destroys_) {
        if (p.data() == object) return true;
    }
    return false;
}

void Engine::processDestroys() {
    // Destroying an object may destroy others (its children): QPointer notices.
    const QList<QPointer<QObject>> batch = std::move(destroys_);
    destroys_.clear();
    for (const QPointer<QObject>& p : batch) {
        if (QObject* o = p.data()) ui::destroyNow(o);
    }
}

void Engine::sleep(std::coroutine_handle<> h, double seconds) {
    sleepers_.push_back(Sleeper{h, time_ + seconds, nextOrder_++});
}

quint64 Engine::park(std::coroutine_handle<> h) {
    const quint64 token = nextToken_++;
    parked_.emplace_back(token, h);
    return token;
}

void Engine::wake(quint64 token) {
    auto it = std::find_if(parked_.begin(), parked_.end(), [&](const auto& p) { return p.first == token; });
    if (it == parked_.end()) return;
    woken_.push_back(it->second);
    parked_.erase(it);
}

int Engine::waitingRoutines() const { return int(sleepers_.size() + parked_.size() + woken_.size()); }

void Engine::resumeRoutines() {
    // What was woken from outside (replies) resumes first, in arrival order;
    // then the waits that are due, in the order they were started. Routines
    // that start new waits now resume in a later frame.
    std::deque<std::coroutine_handle<>> woken = std::move(woken_);
    woken_.clear();
    std::vector<Sleeper> due;
    auto split = std::stable_partition(sleepers_.begin(), sleepers_.end(),
                                       [&](const Sleeper& s) { return s.due > time_ + kTimeSlack; });
    due.assign(split, sleepers_.end());
    sleepers_.erase(split, sleepers_.end());
    std::sort(due.begin(), due.end(), [](const Sleeper& a, const Sleeper& b) { return a.order < b.order; });
    for (auto h : woken) h.resume();
    for (const Sleeper& s : due) s.handle.resume();
}

void Engine::runInteractive() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1000 / targetFrameRate_);
    QObject::disconnect(&timer_, nullptr, this, nullptr);
    clock_.start();
    connect(&timer_, &QTimer::timeout, this, [this] {
        const qint64 ns = clock_.nsecsElapsed();
        clock_.restart();
        // A stall (a dragged window, a debugger) must not make the strip jump.
        step(std::min(0.1, ns / 1e9));
    });
    timer_.start();
}

void Engine::stopInteractive() { timer_.stop(); }

void Engine::reset() {
    stopInteractive();
    for (const Sleeper& s : sleepers_) s.handle.destroy();
    for (auto& p : parked_) p.second.destroy();
    for (auto h : woken_) h.destroy();
    sleepers_.clear();
    parked_.clear();
    woken_.clear();
    behaviours_.clear();
    destroys_.clear();
    time_ = unscaledTime_ = deltaTime_ = 0;
    frames_ = 0;
    timeScale_ = 1.0f;
    targetFrameRate_ = 60;
    frameHook_ = nullptr;
}

Behaviour::Behaviour(QObject* parent) : QObject(parent) { Engine::instance().registerBehaviour(this); }

Behaviour::~Behaviour() { Engine::instance().unregisterBehaviour(this); }

bool Behaviour::isActive() const {
    if (!bound_) return true;
    if (screenObject_.isNull()) return false;
    return ui::activeInHierarchy(screenObject_.data());
}

void Behaviour::ensureStarted() {
    if (started_) return;
    started_ = true;
    Start();
}

}  // namespace platform
