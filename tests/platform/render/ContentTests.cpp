/*
 * Writes small JSON scenes into a scratch content folder, loads them into an Engine built on that
 * folder, and checks that the fields arrive on the components or that a bad mesh name is refused
 * with a message locating it. The fixture makes the folder before each test and deletes it
 * afterwards, so a test writes its scene first and then loads it by a path relative to the folder.
 */
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace tk;

namespace {

struct ContentDir : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's folders.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("tanker_render_content_" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir / "scenes"); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the loader opens it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / "scenes" / name) << text; }
};

} // namespace

TEST_F(ContentDir, RenderComponentsReadTheirFields) {
    write("view.json", R"({"objects": [
        {"name": "Cam", "tag": "MainCamera", "components": [{"type": "Camera", "fields": {
            "fieldOfView": 45, "orthographic": true, "orthographicSize": 12, "nearClipPlane": 0.5,
            "clearFlags": "SolidColor", "targetTexture": "minimap", "cullingMask": ["Minimap"]}}]},
        {"name": "Box", "components": [{"type": "MeshRenderer", "fields": {
            "mesh": "building:w=8,d=8,h=12", "color": [0.5, 0.6, 0.7, 1], "texture": "white",
            "shininess": 0.4, "castShadows": false, "layer": "Minimap"}}]}]})");
    Engine engine(dir);
    std::string error;
    ASSERT_TRUE(SceneLoader::loadSceneFile(engine, "scenes/view.json", error)) << error;
    auto* cam = engine.findObject("Cam")->getComponent<Camera>();
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
    EXPECT_TRUE(cam->orthographic);
    EXPECT_EQ(cam->clearFlags, Camera::ClearFlags::SolidColor);
    EXPECT_TRUE(cam->drawsLayer("Minimap"));
    // The mask lists Minimap alone, and naming one layer leaves the others out.
    EXPECT_FALSE(cam->drawsLayer("Default"));
    auto* r = engine.findObject("Box")->getComponent<MeshRenderer>();
    EXPECT_EQ(r->mesh.name, "building:w=8,d=8,h=12");
    // The name would match even if nothing had been built from it, so the geometry is checked as
    // well.
    EXPECT_FALSE(r->meshData().empty());
    EXPECT_FLOAT_EQ(r->material.color.g, 0.6f);
    EXPECT_EQ(r->material.texture.name, "white");
    EXPECT_FALSE(r->castShadows);
}

TEST_F(ContentDir, AMisspeltMeshIsAContentErrorNamingFileObjectAndField) {
    write("bad.json", R"({"objects": [{"name": "World", "children": [
        {"name": "Tower", "components": [{"type": "MeshRenderer", "fields": {"mesh": "biulding:h=20"}}]}]}]})");
    Engine engine(dir);
    std::string error;
    EXPECT_FALSE(SceneLoader::loadSceneFile(engine, "scenes/bad.json", error));
    for (const char* part : {"bad.json", "World/Tower", "mesh", "unknown mesh \"biulding\""})
        EXPECT_NE(error.find(part), std::string::npos) << part << " in: " << error;
}
