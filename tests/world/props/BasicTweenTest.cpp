// One-value animations of scenery through the tween layer.
#include "support/TestWorld.h"
#include "world/props/BasicTween.h"

#include <gtest/gtest.h>

namespace {

// Counts the completion messages a target object receives.
class Doorbell : public tk::Component {
    TK_COMPONENT(Doorbell, tk::Component)
public:
    int rings = 0;
    void Ring() { ++rings; }
};
// The registered string is what callBackMessageName has to match, and the type name is what lets
// the scene file ask for a Doorbell.
TK_REGISTER(Doorbell) { t.method("Ring", &Doorbell::Ring); }

// Builds a BasicTween from content fields, as a scene sets them.
struct TweenScene : ::testing::Test {
    TestWorld w;
    // The process id keeps test processes that run side by side from writing to the same
    // directory.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tween_" + std::to_string(::getpid()));

    // Goes through a real scene file so that the field names and their parsing are tested too: it
    // writes the JSON, starts an engine rooted at the temporary directory, loads the scene and
    // returns the object that carries the tween.
    tk::Object* load(const tk::Json& tweenFields, bool withBells = true) {
        tk::Json scene = {{"objects", tk::Json::array()}};
        tk::Json prop = {{"name", "Prop"}, {"components", {{{"type", "BasicTween"}, {"fields", tweenFields}}}}};
        scene["objects"].push_back(prop);
        if (withBells) {
            tk::Json bell = {{"type", "Doorbell"}};
            // Two bells on one object show whether the message reaches each receiver or stops at
            // the first, so one completion counts as 2 in rings().
            scene["objects"].push_back({{"name", "Bells"}, {"components", {bell, bell}}});
        }
        std::filesystem::create_directories(dir / "scenes");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(dir / "scenes" / "scene97.json") << scene.dump(2);
        // This replaces the world's engine, so objects a test adds by hand have to be created
        // after load().
        w.engine = std::make_unique<tk::Engine>(dir);
        w->log().setEcho(false);
        std::string error;
        EXPECT_TRUE(tk::SceneLoader::loadSceneFile(w.e(), "scenes/scene97.json", error)) << error;
        return w->findObject("Prop");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Sums over the bells and gives 0 when the scene was loaded without them.
    int rings() {
        int n = 0;
        if (tk::Object* b = w->findObject("Bells"))
            for (auto* d : b->getComponents<Doorbell>()) n += d->rings;
        return n;
    }
};

TEST_F(TweenScene, ScalesLinearlyAndTellsEveryReceiverOnceAtTheEnd) {
    tk::Object* prop = load({{"tweenType", "SCALE"}, {"fromValue", {1, 1, 1}}, {"toValue", {2, 2, 2}},
                             {"tweeningTime", 0.5}, {"easeType", "linear"}, {"startOnAwake", true},
                             {"callBackMessageName", "Ring"}, {"callBackTargetObject", "Bells"}});
    // Half of the 0.5 s has passed, so a linear scale from 1 to 2 stands at 1.5.
    w.seconds(0.25f);
    EXPECT_NEAR(prop->transform.localScale().x, 1.5f, 1e-3);
    EXPECT_EQ(rings(), 0);
    // The total is now 0.75 s, past the end. The exact comparison below demands that the tween
    // lands on toValue and does not overshoot by part of a frame.
    w.seconds(0.5f);
    EXPECT_EQ(prop->transform.localScale(), tk::Vec3(2));
    EXPECT_EQ(rings(), 2) << "each of the target's two receivers runs once";
    EXPECT_EQ(prop->getComponent<BasicTween>()->getTweenBehaviour(), nullptr) << "the finished tween is gone";
}

TEST_F(TweenScene, AutomaticStopHoldsTheValueAndSendsNothing) {
    tk::Object* prop = load({{"tweenType", "SCALE"}, {"fromValue", {1, 1, 1}}, {"toValue", {2, 2, 2}},
                             {"tweeningTime", 0.5}, {"startOnAwake", true}, {"destroyAutomatically", true},
                             {"destructionTime", 0.25}, {"callBackMessageName", "Ring"},
                             {"callBackTargetObject", "Bells"}});
    // One second passes both the stop at 0.25 s and the 0.5 s the tween would have needed, so a
    // tween that kept running would show as scale 2 and two rings.
    w.seconds(1);
    EXPECT_NEAR(prop->transform.localScale().x, 1.5f, 0.05) << "stopped where it was";
    EXPECT_EQ(rings(), 0);
    EXPECT_NE(prop->getComponent<BasicTween>(), nullptr) << "the component itself stays";
}

TEST_F(TweenScene, MessageNeedsATarget) {
    // The bells are in the scene but no callBackTargetObject is given, so a count of 0 shows that
    // the message is not sent to whoever could receive it.
    tk::Object* prop = load({{"tweenType", "TRANSLATE"}, {"toValue", {0, 3, 0}}, {"tweeningTime", 0.2},
                             {"startOnAwake", true}, {"callBackMessageName", "Ring"}});
    w.seconds(0.5f);
    EXPECT_EQ(prop->transform.position(), tk::Vec3(0, 3, 0));
    EXPECT_EQ(rings(), 0);
}

TEST_F(TweenScene, IdleUntilStartedAndDrivesWorldOrLocalValues) {
    tk::Object* prop = load({{"tweenType", "ROTATE"}, {"fromValue", {0, 0, 0}}, {"toValue", {0, 90, 0}},
                             {"tweeningTime", 0.5}, {"isLocal", true}}, false);
    tk::Object* parent = w.object("Turntable");
    parent->transform.setEulerAngles({0, 30, 0});
    // With false the prop keeps its local rotation and takes on the parent's 30 degrees in world
    // space, which makes local and world values differ.
    prop->setParent(parent, false);
    w.seconds(1);
    EXPECT_EQ(prop->transform.localRotation(), tk::Quat(1, 0, 0, 0)) << "nothing starts by itself";

    auto* tween = prop->getComponent<BasicTween>();
    tween->StartTween();
    w.seconds(1);
    // The local angle ends at 90 and the world angle at 30 + 90 = 120. Driving the world value
    // instead would give 90 in world space and 60 locally.
    EXPECT_NEAR(prop->transform.localEulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(prop->transform.eulerAngles().y, 120, 1e-3);
}

TEST_F(TweenScene, PingPongKeepsGoingUntilTheAutomaticStop) {
    tk::Object* prop = load({{"tweenType", "TRANSLATE"}, {"fromValue", {0, 0, 0}}, {"toValue", {0, 1, 0}},
                             {"tweeningTime", 0.5}, {"loopType", "pingPong"}, {"startOnAwake", true},
                             {"destroyAutomatically", true}, {"destructionTime", 1.75}});
    w.seconds(1.25f); // up, down, half way up again
    EXPECT_NEAR(prop->transform.position().y, 0.5f, 0.05);
    // 1.5 s is three legs of 0.5 s, which ends at the top.
    w.seconds(0.25f);
    EXPECT_NEAR(prop->transform.position().y, 1, 0.05);
    // The clock reaches 3.5 s, seven legs, where a tween still running would be at the top again.
    // Resting at half height therefore shows that the stop took effect.
    w.seconds(2);
    const float stopped = prop->transform.position().y;
    EXPECT_NEAR(stopped, 0.5f, 0.05) << "stopped at 1.75 s, half way down";
    w.seconds(1);
    EXPECT_EQ(prop->transform.position().y, stopped);
}

} // namespace
