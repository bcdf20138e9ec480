/*
 * Checks the order in which the engine calls component hooks and delivers messages, by comparing
 * exact sequences of strings. Recorder, Spawner and FocusListener append to the one list behind
 * calls(); a test changes objects, steps the TestWorld by whole frames where needed, and compares
 * the list with the order it expects. The list outlives each test, so the fixture empties it
 * first, and some tests empty it again after their setup to drop the wake-up entries.
 */
#include "Recorder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

TK_REGISTER(Recorder) {
    t.field("tag", &Recorder::tag);
    t.method("Ping", &Recorder::Ping);
    t.method("Count", &Recorder::Count);
}

namespace {

// Creates another object with a Recorder while its own object is being activated.
class Spawner : public tk::Component {
    TK_COMPONENT(Spawner, tk::Component)
public:
    void onEnable() override {
        // The two markers bracket the nested work: whatever is logged between them ran before this
        // hook returned.
        calls().push_back("spawner.onEnable.begin");
        tk::Object* o = engine().createObject("Spawned");
        o->addComponent<Recorder>()->tag = "spawned"; // awake/onEnable run once it is added
        calls().push_back("spawner.onEnable.end");
    }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls().clear(); }
    TestWorld w;
    // The tag is set after addComponent returns. On an active object awake and onEnable have then
    // already logged an empty tag; on an inactive one they run later and carry it.
    Recorder* add(tk::Object* o, const std::string& tag) {
        auto* r = o->addComponent<Recorder>();
        r->tag = tag;
        return r;
    }
};

} // namespace

class FocusListener : public tk::Component {
    TK_COMPONENT(FocusListener, tk::Component)
public:
    void onApplicationFocus(bool f) override { calls().push_back(f ? "focus" : "blur"); }
};

TK_REGISTER(Spawner) {}
TK_REGISTER(FocusListener) {}

TEST_F(LifecycleTest, OneFrameRunsStartBeforeUpdateThenLateUpdate) {
    tk::Object* a = w.object("A");
    add(a, "a");
    // start runs once, in the first frame, so two frames give one start and two update/lateUpdate
    // pairs.
    w.frames(2);
    // Adding the component to an active object wakes it at once (awake's tag is still empty).
    const std::vector<std::string> want = {".awake", ".onEnable", "a.start", "a.update", "a.lateUpdate", "a.update", "a.lateUpdate"};
    EXPECT_EQ(calls(), want);
}

TEST_F(LifecycleTest, ComponentCreatedDuringActivationWakesBeforeTheActivationReturns) {
    tk::Object* a = w.object("A");
    a->setActive(false);
    // Added while the object is inactive, so onEnable waits for setActive(true). No frame runs in
    // this test: the whole sequence happens inside that call.
    a->addComponent<Spawner>();
    a->setActive(true);
    const std::vector<std::string> want = {"spawner.onEnable.begin", ".awake", ".onEnable", "spawner.onEnable.end"};
    EXPECT_EQ(calls(), want);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivationOnly) {
    tk::Object* a = w.object("A");
    a->setActive(false);
    Recorder* r = add(a, "a");
    // Keeps the per-frame entries out of the list, which then holds just the one-off hooks.
    r->logUpdates = false;
    w.frames(1);
    EXPECT_TRUE(calls().empty());
    a->setActive(true);
    a->setActive(false);
    a->setActive(true);
    // start waits for a frame with the object active. The second activation repeated onEnable but
    // not awake.
    w.frames(1);
    const std::vector<std::string> want = {"a.awake", "a.onEnable", "a.onDisable", "a.onEnable", "a.start"};
    EXPECT_EQ(calls(), want);
}

TEST_F(LifecycleTest, ChildrenFollowTheirParentsActiveFlag) {
    tk::Object* parent = w.object("P");
    tk::Object* child = w.object("C", parent);
    add(child, "c")->logUpdates = false;
    calls().clear();
    parent->setActive(false);
    // The child's own flag is untouched; its effective state also depends on the parent.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"c.onDisable", "c.onEnable"}));
}

TEST_F(LifecycleTest, DestroyHappensAtTheEndOfTheFrameAndRefsReadNone) {
    tk::Object* a = w.object("A");
    Recorder* r = add(a, "a");
    r->logUpdates = false;
    tk::Ref<tk::Object> ref(a);
    tk::Ref<Recorder> cref(r);
    w.frames(1);
    calls().clear();
    w.e().destroy(a);
    EXPECT_TRUE(ref); // still there until the frame ends
    // Lookup by name stops finding the object as soon as destroy is called, although references
    // still hold it.
    EXPECT_EQ(w.e().findObject("A"), nullptr);
    w.frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(calls(), (std::vector<std::string>{"a.onDisable", "a.onDestroy"}));
}

TEST_F(LifecycleTest, FocusChangesReachActiveComponentsThatListen) {
    tk::Object* a = w.object("A");
    a->addComponent<FocusListener>();
    tk::Object* b = w.object("B");
    b->addComponent<FocusListener>();
    // B is inactive, so the single blur and focus both come from A.
    b->setActive(false);
    w.e().setFocus(false);
    w.e().setFocus(false); // no change, no call
    w.e().setFocus(true);
    EXPECT_EQ(calls(), (std::vector<std::string>{"blur", "focus"}));
}

TEST_F(LifecycleTest, MessagesAndButtonsCallMethodsByName) {
    tk::Object* a = w.object("A");
    add(a, "a");
    add(a, "b");
    calls().clear();
    // sendMessage returns how many methods it called: one on each of the two Recorders, in the
    // order they were added.
    EXPECT_EQ(a->sendMessage("Ping"), 2);
    EXPECT_EQ(a->sendMessage("Count", 3), 2);
    EXPECT_EQ(a->sendMessage("Nothing"), 0);
    a->setActive(false);
    EXPECT_EQ(a->sendMessage("Ping"), 0); // inactive objects get no messages
    EXPECT_EQ(calls(), (std::vector<std::string>{"a.Ping", "b.Ping", "a.Count3", "b.Count3", "a.onDisable", "b.onDisable"}));
}
