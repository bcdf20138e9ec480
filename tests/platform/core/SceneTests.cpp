/*
 * Loads scenes from JSON and checks the objects that come out. Most tests use the fixture content
 * folder, while the error test writes a faulty scene0.json for each case to a temporary folder.
 * Recorder notes wake-ups in the shared calls() list, and Linker holds references so the tests can
 * see what each one was resolved to.
 */
#include "Recorder.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Covers the kinds of reference a scene can hold: to an object, and to a list of components of one
// type.
class Linker : public tk::Component {
    TK_COMPONENT(Linker, tk::Component)
public:
    tk::Ref<tk::Object> target;
    tk::Ref<tk::Object> self;
    std::vector<tk::Ref<Recorder>> recorders;
};

TestWorld fixtureWorld() { return TestWorld(std::filesystem::path(TANKER_SOURCE_DIR) / "tests/fixtures/content"); }

} // namespace

// These strings are the keys the scene files use under "fields"; a key that is not registered
// makes the load fail as an unknown field.
TK_REGISTER(Linker) {
    t.field("target", &Linker::target);
    t.field("self", &Linker::self);
    t.field("recorders", &Linker::recorders);
}

TEST(Scene, LoadsObjectsPrefabsAndReferences) {
    // Waking happens during the load, so the list must be emptied before it for the counts below
    // to hold.
    calls().clear();
    TestWorld w = fixtureWorld();
    ASSERT_TRUE(w->loadSceneNow(0)) << w->contentError();
    tk::Object* truck = w->findObject("World/Truck");
    ASSERT_NE(truck, nullptr);
    EXPECT_EQ(truck->tag, "Player");
    EXPECT_EQ(truck->transform.position(), tk::Vec3(1, 2, 3));
    // The instance's Recorder fields override the prefab's; it has one Recorder, not two.
    ASSERT_EQ(truck->getComponents<Recorder>().size(), 1u);
    EXPECT_EQ(truck->getComponent<Recorder>()->tag, "truck");
    // References inside the prefab are relative to its root.
    auto* inner = truck->getComponent<Linker>();
    EXPECT_EQ(inner->target.get(), truck->find("Wheel"));
    EXPECT_EQ(inner->self.get(), truck);
    auto* pointer = w->findObject("Pointer")->getComponent<Linker>();
    // A reference from outside reaches the same wheel object that the prefab's own relative
    // reference found.
    EXPECT_EQ(pointer->target.get(), truck->find("Wheel"));
    EXPECT_EQ(pointer->self.get(), w->findObject("World/Hidden"));
    ASSERT_EQ(pointer->recorders.size(), 2u);
    EXPECT_EQ(pointer->recorders[1]->tag, "keeper");
    // The inactive object was built but not woken.
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "hidden.awake"), 0);
    EXPECT_EQ(std::count(calls().begin(), calls().end(), "truck.awake"), 1);
}

TEST(Scene, LoadingAnotherSceneKeepsOnlyObjectsMarkedToSurvive) {
    TestWorld w = fixtureWorld();
    ASSERT_TRUE(w->loadSceneNow(0));
    w->dontDestroyOnLoad(w->findObject("Keeper"));
    // A Ref turns false when its object is destroyed, so it can be tested after the change of
    // scene, where a raw pointer would dangle.
    tk::Ref<tk::Object> truck(w->findObject("World/Truck"));
    // Only asks for the change: the index stays 0 until the frame run below has ended, so code
    // later in the same frame still sees the old scene.
    w->loadScene(1);
    EXPECT_EQ(w->sceneIndex(), 0); // at the end of the frame
    w.frames(1);
    EXPECT_EQ(w->sceneIndex(), 1);
    EXPECT_FALSE(truck);
    EXPECT_NE(w->findObject("Keeper"), nullptr);
    EXPECT_NE(w->findObject("Second"), nullptr);
    EXPECT_EQ(w->findObjectsOfType<Recorder>().size(), 2u);
}

TEST(Scene, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    TestWorld w = fixtureWorld();
    ASSERT_TRUE(w->loadSceneNow(0));
    int active = 0, all = 0;
    for (Recorder* r : w->findObjectsOfType<Recorder>()) { (void)r; ++active; }
    for (Recorder* r : w->findObjectsOfType<Recorder>(true)) { (void)r; ++all; }
    EXPECT_EQ(active, 2);
    // The third Recorder sits on an inactive object, which the plain search leaves out.
    EXPECT_EQ(all, 3);
}

TEST(Scene, ContentErrorsNameFileObjectAndField) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("tanker-scene-test-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    struct Case { const char* json; const char* message; };
    const Case cases[] = {
        {R"({"objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         "scenes/scene0.json: A/components[0].type: unknown component type \"Nope\""},
        {R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"tag":5}}]}]})",
         "scenes/scene0.json: A/components[0](Recorder).fields.tag: expected a string"},
        {R"({"objects":[{"name":"A","components":[{"type":"Recorder","fields":{"colour":5}}]}]})",
         "scenes/scene0.json: A/components[0](Recorder).fields.colour: unknown field of Recorder"},
        {R"({"objects":[{"name":"A","components":[{"type":"Linker","fields":{"recorders":["B"]}}]},{"name":"B"}]})",
         "scenes/scene0.json: A/components[0](Linker).fields.recorders: broken reference: \"B\" has no Recorder"},
        {R"({"objects":[{"name":"A","prefab":"missing"}]})", "prefabs/missing.json: cannot read the file"},
        {R"({"objects":[{"name":"A","position":[1,2]}]})", "scenes/scene0.json: A.position: expected an array of 3 numbers"},
        {R"({"objects":[{"name":"A","positon":[1,2,3]}]})", "scenes/scene0.json: A.positon: unknown key"},
        {"{\n  \"objects\": [ }", "scenes/scene0.json:2:"},
    };
    for (const Case& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the world loads it.
        std::ofstream(dir / "scenes/scene0.json") << c.json;
        TestWorld w(dir);
        EXPECT_FALSE(w->loadSceneNow(0)) << c.json;
        // Looks for the message anywhere in the error, so text around it does not matter.
        EXPECT_NE(w->contentError().find(c.message), std::string::npos) << w->contentError();
        w.frames(1); // the half-built objects go quietly
    }
    fs::remove_all(dir);
}
