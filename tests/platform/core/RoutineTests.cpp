/*
 * Checks when coroutines and delayed calls run, resume and stop. Waiter's routines count in steps
 * how far they got, and finishedAt takes the time at which a wait ended. Tests start them with
 * startCoroutine or invoke, move a TestWorld on by frames or seconds, and read those fields.
 * Progress depends on the time scale and on the owner being active and still existing.
 */
#include "Recorder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

class Waiter : public tk::Component {
    TK_COMPONENT(Waiter, tk::Component)
public:
    int steps = 0;
    double finishedAt = -1;
    tk::Routine Wait(float s) {
        ++steps;
        co_await tk::WaitForSeconds{s};
        ++steps;
        // Unscaled time, so tests can compare it with real seconds whatever the time scale.
        finishedAt = engine().time().unscaledTime;
    }
    tk::Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            // Counted before the wait, so steps reaches 3 after two resumes; the third resume just
            // ends the loop.
            ++steps;
            co_await tk::NextFrame{};
        }
    }
    tk::Routine DeactivatesItself() {
        co_await tk::NextFrame{};
        gameObject().setActive(false); // stops this very routine once it hands back control
        // Deactivation does not cut the routine off in the middle: it runs on to its next
        // co_await, so this step still counts.
        ++steps;
        co_await tk::NextFrame{};
        ++steps; // never reached
    }
    void Later() { finishedAt = engine().time().unscaledTime; }
};

} // namespace

TK_REGISTER(Waiter) { t.method("Later", &Waiter::Later); }

// realSeconds is wait / timeScale: 1 / 0.2 = 5 and 1.5 / 0.5 = 3.
struct ScaledTimeCase { float timeScale; float wait; double realSeconds; };

class RoutineTimeScale : public ::testing::TestWithParam<ScaledTimeCase> {};

TEST_P(RoutineTimeScale, WaitsRunInScaledGameTime) {
    const auto c = GetParam();
    TestWorld w;
    auto* wt = w.object("A")->addComponent<Waiter>();
    w->time().timeScale = c.timeScale;
    wt->startCoroutine(wt->Wait(c.wait));
    EXPECT_EQ(wt->steps, 1); // ran at once up to its wait
    // Stops 0.05 s short of the due time; the next call passes it by the same amount.
    w.seconds(float(c.realSeconds) - 0.05f);
    EXPECT_EQ(wt->steps, 1);
    w.seconds(0.1f);
    EXPECT_EQ(wt->steps, 2);
    // A wait can end only on a frame, hence a tolerance of one and a half frames at 60 per second.
    EXPECT_NEAR(wt->finishedAt, c.realSeconds, 1.5 / 60);
}

INSTANTIATE_TEST_SUITE_P(Scales, RoutineTimeScale,
                         ::testing::Values(ScaledTimeCase{1, 2, 2}, ScaledTimeCase{0.2f, 1, 5}, ScaledTimeCase{0.5f, 1.5f, 3}));

TEST(Routine, TimeScaleZeroHoldsWaitsAndDelayedCalls) {
    TestWorld w;
    auto* wt = w.object("A")->addComponent<Waiter>();
    wt->startCoroutine(wt->Wait(0.5f));
    wt->invoke("Later", 0.5f);
    w->time().timeScale = 0;
    w.seconds(10);
    EXPECT_EQ(wt->steps, 1);
    EXPECT_TRUE(wt->isInvoking("Later"));
    w->time().timeScale = 1;
    w.seconds(0.6f);
    EXPECT_EQ(wt->steps, 2);
    EXPECT_FALSE(wt->isInvoking("Later"));
    // Ten seconds held at scale 0 plus the 0.5 s wait. Both the routine and Later write this
    // field, and both fall due together.
    EXPECT_NEAR(wt->finishedAt, 10.5, 2.0 / 60);
}

TEST(Routine, NextFrameResumesOncePerFrame) {
    TestWorld w;
    auto* wt = w.object("A")->addComponent<Waiter>();
    wt->startCoroutine(wt->Frames());
    EXPECT_EQ(wt->steps, 1);
    w.frames(1);
    EXPECT_EQ(wt->steps, 2);
    w.frames(5);
    EXPECT_EQ(wt->steps, 3);
}

TEST(Routine, DeactivationStopsRoutinesAndNamedOnesStopByName) {
    TestWorld w;
    tk::Object* a = w.object("A");
    auto* wt = a->addComponent<Waiter>();
    wt->startCoroutine(wt->Wait(1), "first");
    wt->startCoroutine(wt->Wait(1), "second");
    wt->stopCoroutine("first");
    w.seconds(1.2f);
    EXPECT_EQ(wt->steps, 3); // two starts, one finish
    wt->steps = 0;
    wt->startCoroutine(wt->Wait(1));
    a->setActive(false);
    a->setActive(true);
    w.seconds(2);
    // Reactivating does not revive the stopped routine: the one step is from before its wait.
    EXPECT_EQ(wt->steps, 1);
    // A routine cannot start on an inactive object.
    a->setActive(false);
    wt->startCoroutine(wt->Wait(0));
    // Still 1: not even the part before the wait ran.
    EXPECT_EQ(wt->steps, 1);
}

TEST(Routine, ARoutineThatDeactivatesItsOwnObjectStopsSafely) {
    TestWorld w;
    auto* wt = w.object("A")->addComponent<Waiter>();
    wt->startCoroutine(wt->DeactivatesItself());
    w.frames(5);
    EXPECT_EQ(wt->steps, 1);
}

TEST(Routine, DestroyedOwnerEndsItsRoutines) {
    TestWorld w;
    tk::Object* a = w.object("A");
    auto* wt = a->addComponent<Waiter>();
    wt->startCoroutine(wt->Wait(0.1f));
    // The wait is still pending here, and the frames below run past its end.
    w->destroy(a);
    w.frames(30); // nothing touches the freed component
    EXPECT_EQ(w->findObject("A"), nullptr);
}
