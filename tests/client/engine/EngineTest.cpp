/*
 * Steps the shared engine by hand with chosen frame lengths and checks what happens in which
 * frame: the order of behaviour callbacks, the moment a destroyed object goes, and when waiting
 * coroutines resume. Behaviours write to a log or to fields the test reads after the step. The
 * fixture resets the engine around each test, since its clock and waiting routines would otherwise
 * carry over.
 */
#include "engine/Engine.h"
#include "engine/Routine.h"

#include <QQuickItem>
#include <gtest/gtest.h>

using platform::Engine;

namespace {

class Recorder : public platform::Behaviour {
public:
    Recorder(QString name, QStringList* log) : name_(std::move(name)), log_(log) {}
    void Start() override { log_->append(name_ + ".start"); }
    void Update() override { log_->append(name_ + ".update"); }
    void LateUpdate() override { log_->append(name_ + ".late"); }

private:
    QString name_;
    // Borrowed and shared between recorders, so that the order across them shows; it must outlive
    // them.
    QStringList* log_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::instance().reset(); }
    void TearDown() override { Engine::instance().reset(); }
};

TEST_F(EngineTest, UpdatesRunBeforeLateUpdatesInRegistrationOrder) {
    QStringList log;
    Recorder a("a", &log), b("b", &log);
    Engine::instance().step(1.0 / 60);
    Engine::instance().step(1.0 / 60);
    // Each start comes just before that behaviour's own first update, not in a pass of its own,
    // and the second step has none.
    EXPECT_EQ(log, QStringList({"a.start", "a.update", "b.start", "b.update", "a.late", "b.late", "a.update",
                                "b.update", "a.late", "b.late"}));
}

TEST_F(EngineTest, InactiveBehaviourWaitsForItsScreenObject) {
    QStringList log;
    QQuickItem panel;
    panel.setVisible(false);
    Recorder r("r", &log);
    r.setScreenObject(&panel);
    Engine::instance().step(0.1);
    EXPECT_TRUE(log.isEmpty());
    panel.setVisible(true);
    Engine::instance().step(0.1);
    EXPECT_EQ(log, QStringList({"r.start", "r.update", "r.late"}));
}

// Destroys its victim during the update step and looks for it afterwards.
class Destroyer : public platform::Behaviour {
public:
    // A QPointer turns null when its object is deleted, which is how the test sees the moment.
    QPointer<QQuickItem> victim;
    bool seenInLate = false;
    int frame = 0;
    void Update() override {
        if (++frame == 1) Engine::instance().destroyLater(victim);
    }
    void LateUpdate() override {
        if (frame == 1) seenInLate = !victim.isNull();
    }
};

TEST_F(EngineTest, DestroyedObjectStaysForTheRestOfTheFrame) {
    auto* item = new QQuickItem();
    Destroyer d;
    d.victim = item;
    Engine::instance().step(1.0 / 60);
    EXPECT_TRUE(d.seenInLate);
    EXPECT_TRUE(d.victim.isNull()) << "gone once the frame is over";
}

// Writes through the pointer after being suspended, so the caller's variable must live until the
// routine resumes or is destroyed.
platform::Routine waitThenMark(double seconds, double* resumedAt) {
    co_await platform::wait(seconds);
    *resumedAt = Engine::instance().time();
}

TEST_F(EngineTest, WaitResumesOnFirstFrameAtOrAfterItsTime) {
    for (double dt : {1.0 / 60, 0.1, 0.7}) {
        Engine::instance().reset();
        double resumedAt = -1;
        waitThenMark(4.5, &resumedAt);
        double previous = 0;
        // The bound of 10 ends the loop if the wait doesn't resume.
        while (resumedAt < 0 && Engine::instance().time() < 10) {
            previous = Engine::instance().time();
            Engine::instance().step(dt);
        }
        SCOPED_TRACE(dt);
        // With steps of 0.7 the clock passes 4.2 and resumes at 4.9; the 1e-6 allows for rounding
        // in the summed steps.
        EXPECT_GE(resumedAt, 4.5 - 1e-6);
        EXPECT_LT(previous, 4.5 - 1e-6) << "not resumed on the first frame past the wait";
    }
}

TEST_F(EngineTest, TimeScaleZeroStopsWaits) {
    double resumedAt = -1;
    waitThenMark(1.0, &resumedAt);
    Engine::instance().setTimeScale(0);
    for (int i = 0; i < 600; ++i) Engine::instance().step(1.0 / 60);
    EXPECT_LT(resumedAt, 0);
    EXPECT_DOUBLE_EQ(Engine::instance().time(), 0.0);
    Engine::instance().setTimeScale(2);
    // 30 steps of 1/60 at scale 2 make 1.0 scaled second, just the length of the wait.
    for (int i = 0; i < 30; ++i) Engine::instance().step(1.0 / 60);
    EXPECT_GE(resumedAt, 1.0 - 1e-6);
}

TEST_F(EngineTest, ResetDestroysWaitingRoutines) {
    double resumedAt = -1;
    waitThenMark(0.5, &resumedAt);
    // Counted before any step, so the routine runs up to its wait as soon as it is called.
    EXPECT_EQ(Engine::instance().waitingRoutines(), 1);
    Engine::instance().reset();
    EXPECT_EQ(Engine::instance().waitingRoutines(), 0);
    for (int i = 0; i < 60; ++i) Engine::instance().step(1.0 / 60);
    EXPECT_LT(resumedAt, 0);
}

}  // namespace
