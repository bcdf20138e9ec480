// Draws small scenes offscreen and checks pixels. Skipped where no OpenGL context can be made.
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Particles.h"
#include "platform/render/Gl.h"
#include "platform/render/Window.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace tk;

namespace {

// Channels are widened from bytes to int, so sums and products in the checks cannot wrap at 255.
struct Rgb { int r, g, b; };

// Each test builds a scene in the engine, calls frame() to draw it and copy the picture into
// pixels, then judges single pixels through at() and brightness(). Thresholds are loose wherever
// the exact shade depends on lighting.
class OffscreenRender : public ::testing::Test {
protected:
    // The window, the engine and most canvases share this size, and the sample coordinates in the
    // tests are worked out for it. Changing it means working those out again.
    static constexpr int kW = 320, kH = 180;
    Engine engine;
    std::unique_ptr<Window> window;
    // Not owned here: the engine takes the module, and this pointer stays null when SetUp skips.
    Renderer* renderer = nullptr;
    // The last picture read back, four bytes per pixel with the top row first. It is empty until
    // the first frame() and overwritten by each later one.
    std::vector<unsigned char> pixels;

    // Lets a derived fixture ask for an OpenGL ES context. SetUp runs after construction is
    // finished, so its call reaches the override.
    virtual bool gles() const { return false; }
    void SetUp() override {
        // The test runner picks the dummy video driver; these tests need the offscreen one.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<Window>();
        WindowOptions o;
        o.width = kW;
        o.height = kH;
        o.offscreen = true;
        o.gles = gles();
        std::string error;
        // GTEST_SKIP returns from SetUp, so no renderer is made on a window that failed to open.
        // The test body is then not run, but TearDown still is.
        if (!window->open(o, error)) GTEST_SKIP() << "no OpenGL context here: " << error;
        engine.screenWidth = kW;
        engine.screenHeight = kH;
        renderer = engine.addModule(std::make_unique<Renderer>(*window));
    }
    void TearDown() override { window.reset(); }

    // Advances the engine by one sixtieth of a second, which also draws, then reads the picture
    // back. The ASSERT macros return without a value, so this has to be a void function, and a
    // failure leaves only this function, not the test that called it.
    void frame() {
        engine.frame(1.0f / 60);
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->readFrame(pixels, w, h));
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
    }
    // (x, y) from the top-left, like screen pixels.
    Rgb at(int x, int y) const {
        // Rows follow each other without padding. For (40, 90) the index is (90 * 320 + 40) * 4 =
        // 115360, where red sits, with green and blue in the next two bytes. x must be below kW
        // and y below kH, as nothing is checked here.
        const size_t i = size_t((y * kW + x) * 4);
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // Runs from 0 for black to 765 for white, so a limit of 600 or 700 picks out nearly white
    // pixels such as text.
    int brightness(int x, int y) const { const Rgb c = at(x, y); return c.r + c.g + c.b; }

    // The mesh goes by its name, and the colour is set on this renderer's own material field, so
    // each object in a scene can have a different one.
    Object* mesh(const std::string& name, const std::string& meshName, Vec3 pos, Vec3 scale, Color color) {
        Object* o = engine.createObject(name);
        o->transform.setPosition(pos);
        o->transform.setLocalScale(scale);
        auto* r = o->addComponent<MeshRenderer>();
        r->setMesh(meshName);
        r->material.color = color;
        return o;
    }
    // The tag marks this as the main camera, the one the tests ask for with Camera::main(). A
    // positive first angle tilts the view down, so {10, 0, 0} looks slightly at the ground.
    Camera* camera(Vec3 pos, Vec3 euler) {
        Object* o = engine.createObject("Main Camera");
        o->tag = "MainCamera";
        o->transform.setPosition(pos);
        o->transform.setEulerAngles(euler);
        return o->addComponent<Camera>();
    }
};

} // namespace

TEST_F(OffscreenRender, LitSceneWithSkyShadowAndNoMirroring) {
    Object* sun = engine.createObject("Sun");
    sun->transform.setEulerAngles({60, 0, 0}); // from behind the camera, down at 60 degrees
    sun->addComponent<Light>()->shadowStrength = 1;
    // Without fog, distance does not blend another colour into the cubes, so the red and blue
    // limits below can be fixed numbers.
    engine.createObject("Settings")->addComponent<RenderSettings>()->fog = false;
    mesh("Ground", "plane", {0, 0, 10}, {4, 1, 4}, {0.8f, 0.8f, 0.8f, 1});
    mesh("Red", "cube", {-2, 1, 8}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1}); // left of the view
    mesh("Blue", "cube", {2.5f, 1, 8}, {2, 2, 2}, {0.1f, 0.2f, 0.9f, 1});
    camera({0, 2, 0}, {10, 0, 0});
    frame();

    // Three rows below the top edge, well above the ground and the cubes.
    const Rgb sky = at(kW / 2, 3);
    EXPECT_GT(sky.b, sky.r) << "a blue sky at the top";
    // The red cube is on the left of the picture and the blue one on the right.
    int redLeft = 0, blueRight = 0;
    // A matching pixel adds one on its expected side and takes one away on the other, so a
    // mirrored picture gives negative totals. A colour spread evenly over both halves nearly
    // cancels out and cannot pass for a cube.
    for (int y = 60; y < 140; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgb c = at(x, y);
            if (c.r > 120 && c.g < 60 && c.b < 60) redLeft += x < kW / 2 ? 1 : -1;
            if (c.b > 120 && c.r < 80) blueRight += x > kW / 2 ? 1 : -1;
        }
    EXPECT_GT(redLeft, 200);
    EXPECT_GT(blueRight, 200);
    // The sun shines from behind the camera, so each cube's shadow lies on the ground behind it
    // (higher up on the picture than the ground in front of it), darker than lit ground.
    const Vec3 behind = Camera::main(engine)->worldToScreenPoint({-2, 0, 10.6f});
    const Vec3 open = Camera::main(engine)->worldToScreenPoint({0.2f, 0, 5});
    // Screen points count y from the bottom while at() counts from the top, hence kH - 1 - y: a
    // point at height 0 becomes row 179.
    const int sx = int(behind.x), sy = kH - 1 - int(behind.y), ox = int(open.x), oy = kH - 1 - int(open.y);
    // The factors 10 and 7 ask for less than 70 percent of the second brightness while staying in
    // whole numbers.
    EXPECT_LT(brightness(sx, sy) * 10, brightness(ox, oy) * 7) << "shadow at " << sx << "," << sy;
}

TEST_F(OffscreenRender, RenderTargetCameraFeedsAUserInterfaceImage) {
    Object* sun = engine.createObject("Sun");
    sun->transform.setEulerAngles({90, 0, 0}); // straight down
    sun->addComponent<Light>();
    // Yellow has full red and green but no blue, which is what the three checks at the end look
    // for. The marker stands far from the main camera, which sits at the origin.
    mesh("Marker", "cube", {100, 0, 100}, {10, 1, 10}, {1, 1, 0, 1});
    // Made directly and not through camera(), so it does not get the MainCamera tag.
    Camera* mini = engine.createObject("Minimap Camera")->addComponent<Camera>();
    mini->transform().setPosition({100, 50, 100});
    mini->transform().setEulerAngles({90, 0, 0});
    mini->orthographic = true;
    mini->orthographicSize = 3; // the yellow marker fills the view
    // This name ties the camera to the image below, which asks for the same target as
    // "rt:minimap".
    mini->targetTexture = "minimap";
    mini->targetWidth = mini->targetHeight = 64;
    mini->clearFlags = Camera::ClearFlags::SolidColor;
    camera({0, 0, 0}, {0, 0, 0})->clearFlags = Camera::ClearFlags::SolidColor;

    Object* canvas = engine.createObject("Canvas");
    // With the reference resolution equal to the window size, one canvas unit is one pixel.
    canvas->addComponent<Canvas>()->referenceResolution = {kW, kH};
    Object* img = engine.createObject("Map", canvas);
    auto* rt = img->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {60, 60};
    rt->anchoredPosition = {10, 10};
    img->addComponent<Image>()->sprite.name = "rt:minimap";
    frame(); // cameras with a target draw first: the image shows it in the same frame
    // The image starts at (10, 10) and is 60 wide and high, so (40, 40) is its middle.
    const Rgb c = at(40, 40);
    EXPECT_GT(c.r, 150);
    EXPECT_GT(c.g, 150);
    EXPECT_LT(c.b, 90);
}

TEST_F(OffscreenRender, UserInterfaceImagesTextButtonsAndGuiDepth) {
    camera({0, 0, 0}, {0, 0, 0})->clearFlags = Camera::ClearFlags::SolidColor; // dark blue
    Object* canvas = engine.createObject("Canvas");
    // The canvas is 640 by 360 units on a 320 by 180 picture, so each position and size below must
    // be halved to find its pixels.
    canvas->addComponent<Canvas>()->referenceResolution = {kW * 2, kH * 2}; // drawn at half size
    // Anchors and pivot all sit in the top-left corner, so pos is the distance from that corner of
    // the canvas. Because both anchors are the same point, sizeDelta is the whole size.
    auto widget = [&](const char* name, Vec2 pos, Vec2 size) {
        Object* o = engine.createObject(name, canvas);
        auto* rt = o->addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = pos;
        rt->sizeDelta = size;
        return o;
    };
    // A white panel with rounded corners: its corner pixel stays clear, its middle is white.
    auto* panel = widget("Panel", {20, 20}, {200, 100})->addComponent<Image>();
    // Becomes 20 pixels on screen. The panel starts at (10, 10), so the arc's centre is (30, 30),
    // and pixel (11, 11) lies about 26 pixels from it, outside the rounded corner.
    panel->cornerRadius = 40;
    // A green bar filled to a quarter from the left.
    auto* bar = widget("Bar", {20, 200}, {400, 40})->addComponent<Image>();
    bar->color = {0, 1, 0, 1};
    bar->type = Image::Type::Filled;
    // The bar covers x from 10 to 210 on the picture, so a quarter ends at 60. The sample at x =
    // 20 is inside the filled part and the one at 150 outside.
    bar->setFillAmount(0.25f);
    // A disabled button greys its image.
    Object* b = widget("Button", {460, 20}, {160, 100});
    b->addComponent<Image>()->color = {1, 0, 0, 1};
    b->addComponent<Button>()->interactable = false;
    // Text in white.
    auto* label = widget("Label", {20, 260}, {600, 90})->addComponent<Text>();
    label->text = "TANKER 123";
    label->fontSize = 60;
    label->color = {1, 1, 1, 1};

    frame();
    EXPECT_GT(brightness(60, 35), 700) << "panel middle";
    EXPECT_EQ(brightness(11, 11), brightness(3, 3)) << "a rounded corner shows the background";
    EXPECT_GT(at(20, 110).g, 200) << "filled part of the bar";
    EXPECT_LT(at(150, 110).g, 100) << "unfilled part of the bar";
    // The button covers x from 230 to 310 and y from 10 to 60, and this is its middle. Red is
    // bounded on both sides: full red fails, and so does a button that has gone dark.
    const Rgb disabled = at(270, 35);
    EXPECT_LT(disabled.r, 200) << "disabled tint darkens the red";
    EXPECT_GT(disabled.r, 60);
    int lit = 0;
    // These loops cover the label's rectangle, 300 by 45 pixels. More than 300 bright pixels show
    // that text was drawn, and fewer than half of the area, 6750, that it is not a solid block.
    for (int y = 130; y < 175; ++y)
        for (int x = 10; x < 310; ++x) lit += brightness(x, y) > 600;
    EXPECT_GT(lit, 300) << "the label's glyphs";
    EXPECT_LT(lit, 300 * 45 / 2) << "glyphs, not a filled box";

    // The immediate-mode pass: rectangles in screen pixels, lower depth on top.
    engine.gui().beginFrame();
    Gui& gui = engine.gui();
    // Depth and colour are state on the Gui: they hold for the drawTexture calls that follow until
    // they are set again.
    gui.depth = 1;
    gui.color = {1, 1, 0, 1};
    gui.drawTexture({250, 120, 40, 40}, Sprite{"white"});
    gui.depth = 0;
    gui.color = {1, 0, 1, 1};
    gui.drawTexture({260, 130, 20, 20}, Sprite{"white"});
    // Calls the renderer directly instead of frame(), so no engine step comes between queueing the
    // two rectangles and drawing them.
    renderer->render(engine);
    int w, h;
    ASSERT_TRUE(renderer->readFrame(pixels, w, h));
    // The yellow square spans (250, 120) to (290, 160) and the magenta one (260, 130) to (280,
    // 150). The first sample lies in both and the second only in the yellow one. Strong blue at
    // the first therefore means magenta won.
    const Rgb top = at(270, 140), under = at(254, 124);
    EXPECT_GT(top.b, 200);
    EXPECT_GT(top.r, 200);
    EXPECT_LT(under.b, 60);
    EXPECT_GT(under.g, 200);
}

TEST_F(OffscreenRender, DrawsTheSameAfterTheContextIsLost) {
    camera({0, 1, -5}, {0, 0, 0});
    engine.createObject("Sun")->addComponent<Light>();
    mesh("Box", "cube", {0, 1, 0}, {2, 2, 2}, {0.2f, 0.8f, 0.2f, 1});
    frame();
    EXPECT_TRUE(engine.service<MeshLibrary>().get("cube").released) << "once uploaded, the GPU holds the only copy";
    const std::vector<unsigned char> before = pixels;
    renderer->contextLost();
    frame();
    EXPECT_EQ(renderer->stats().gpuRebuilds, 1);
    EXPECT_EQ(pixels, before);
}

TEST_F(OffscreenRender, AMeshThatCannotBeBuiltAgainAfterALostContextIsLeftOutAndNamed) {
    const auto dir = std::filesystem::temp_directory_path() / ("tanker_render_rebuild_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "box.json") << R"({"parts": [{"mesh": "cube", "at": [0, 0, 0]}]})";
    const std::string name = "batch:file=" + (dir / "box.json").string();
    camera({0, 1, -5}, {0, 0, 0});
    engine.createObject("Sun")->addComponent<Light>();
    mesh("Box", name, {0, 1, 0}, {2, 2, 2}, {0.2f, 0.8f, 0.2f, 1});
    frame();
    const Rgb box = at(kW / 2, kH / 2);
    EXPECT_GT(box.g, box.r + 40) << "the green box fills the middle";
    std::filesystem::remove_all(dir);
    renderer->contextLost();
    frame();
    frame();
    const Rgb without = at(kW / 2, kH / 2);
    EXPECT_FALSE(without.g > without.r + 40) << "the box is left out";
    int named = 0;
    for (const std::string& line : engine.log().lines())
        if (line.rfind("Renderer: cannot rebuild mesh " + name, 0) == 0 && line.find("box.json") != std::string::npos) ++named;
    EXPECT_EQ(named, 1) << "said once, not every frame";
}

TEST_F(OffscreenRender, ScreenshotsArePngsThatLoadBackAsSprites) {
    camera({0, 0, 0}, {0, 0, 0})->clearFlags = Camera::ClearFlags::SolidColor;
    Object* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>()->referenceResolution = {kW, kH};
    Object* left = engine.createObject("Left", canvas);
    auto* rt = left->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {0.5f, 1};
    rt->sizeDelta = {0, 0};
    left->addComponent<Image>()->color = {1, 0, 0, 1};
    frame();
    const std::string png = ::testing::TempDir() + "tanker_render_shot_" + std::to_string(::getpid()) + ".png";
    std::string error;
    ASSERT_TRUE(window->screenshot(png, error)) << error;

    // Show the screenshot full-screen instead: the left half must be red again.
    left->setActive(false);
    Object* full = engine.createObject("Full", canvas);
    auto* frt = full->addComponent<RectTransform>();
    frt->anchorMin = {0, 0};
    frt->anchorMax = {1, 1};
    frt->sizeDelta = {0, 0};
    full->addComponent<Image>()->sprite.name = png;
    frame();
    EXPECT_GT(at(40, 90).r, 240);
    EXPECT_LT(at(40, 90).g, 15);
    EXPECT_LT(at(280, 90).r, 100);

    // A picture that does not exist draws nothing and is reported once.
    full->getComponent<Image>()->sprite.name = "textures/no_such_picture.png";
    frame();
    frame();
    EXPECT_LT(at(40, 90).r, 100);
    EXPECT_EQ(engine.log().count("Missing texture \"textures/no_such_picture.png\""), 1);
}

TEST_F(OffscreenRender, TextSitsWhereItsAlignmentSays) {
    camera({0, 0, 0}, {0, 0, 0})->clearFlags = Camera::ClearFlags::SolidColor;
    Object* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>()->referenceResolution = {kW, kH};
    Object* o = engine.createObject("Label", canvas);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // The label's rectangle is the whole screen, so its alignment alone decides where the text
    // lands.
    rt->sizeDelta = {0, 0};
    auto* label = o->addComponent<Text>();
    label->text = "Hi";
    label->fontSize = 30;
    struct Case { Text::Align align; float x, y; }; // expected centre of the ink, as a share of the screen
    const Case cases[] = {{Text::Align::UpperLeft, 0.05f, 0.1f}, {Text::Align::MiddleCenter, 0.5f, 0.5f},
                          {Text::Align::LowerRight, 0.95f, 0.9f}, {Text::Align::MiddleLeft, 0.05f, 0.5f}};
    // Averages the positions of all bright pixels to find the centre of the ink. The tolerances
    // are about 19 pixels across and 18 down, enough for the margin and shape of the letters but
    // far less than the distance between two alignments.
    for (const Case& c : cases) {
        label->alignment = c.align;
        frame();
        double sx = 0, sy = 0, n = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (brightness(x, y) > 600) { sx += x; sy += y; ++n; }
        // Also guards the divisions below: with no ink at all, n would be zero.
        ASSERT_GT(n, 20) << int(c.align);
        EXPECT_NEAR(sx / n / kW, c.x, 0.06) << int(c.align);
        EXPECT_NEAR(sy / n / kH, c.y, 0.1) << int(c.align);
    }
}

TEST_F(OffscreenRender, ALargeMeshSendsOnlyThePatchesInViewAndTheGroundStaysWhole) {
    engine.createObject("Sun")->addComponent<Light>()->shadows = false;
    engine.createObject("Settings")->addComponent<RenderSettings>()->fog = false;
    Camera* cam = camera({-250, 3, -250}, {12, 45, 0});
    cam->farClipPlane = 150;
    // Grounds of 55,296 and 86,400 vertices: 2-byte indices and 4-byte ones.
    Object* before = nullptr;
    for (const char* name : {"terrain:size=600,res=96,height=0,seed=3", "terrain:size=600,res=120,height=0,seed=3"}) {
        if (before) before->setActive(false);
        Object* ground = before = mesh("Ground", name, {0, 0, 0}, {1, 1, 1}, {0.3f, 0.8f, 0.3f, 1});
        const long all = long(ground->getComponent<MeshRenderer>()->meshData().triangleCount()); // let go of once uploaded
        // In a corner, looking along the diagonal (the first rows of the mesh), then further
        // along the edge (its last rows, past the 65,536th vertex of the larger one).
        for (const float z : {-250.0f, 140.0f}) {
            SCOPED_TRACE(std::string(name) + " from z " + std::to_string(z));
            cam->transform().setPosition({-250, 3, z});
            frame();
            EXPECT_LT(renderer->stats().triangles, all / 5);
            EXPECT_GT(renderer->stats().triangles, 0);
            // Every pixel of the lower half is ground, right to the edges: no patch in view was left out.
            for (int y = kH / 2 + 10; y < kH; y += 7)
                for (int x = 0; x < kW; x += 7) {
                    const Rgb c = at(x, y);
                    ASSERT_TRUE(c.g > c.r + 40 && c.g > c.b + 40) << "not ground at " << x << "," << y;
                }
        }
    }
}

struct QualityCase { const char* quality; int framesToNewMap; bool speckDrawn; bool pastFogDrawn; bool farDetailDrawn; };
class OffscreenRenderQuality : public OffscreenRender, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(OffscreenRenderQuality, LowerQualitiesRedrawTheMapEveryFewFramesAndLeaveOutSpecksAndFog) {
    const QualityCase c = GetParam();
    engine.settings["quality"] = c.quality;
    Object* sun = engine.createObject("Sun");
    sun->transform.setEulerAngles({90, 0, 0}); // straight down
    sun->addComponent<Light>()->shadows = false;
    Object* marker = mesh("Marker", "cube", {100, 0, -100}, {10, 1, 10}, {1, 1, 0, 1}); // behind the main camera
    Camera* mini = engine.createObject("Minimap Camera")->addComponent<Camera>();
    mini->transform().setPosition({100, 50, -100});
    mini->transform().setEulerAngles({90, 0, 0});
    mini->orthographic = true;
    mini->orthographicSize = 3;
    mini->targetTexture = "minimap";
    mini->targetWidth = mini->targetHeight = 64;
    mini->clearFlags = Camera::ClearFlags::SolidColor;
    mini->backgroundColor = {0, 0, 0, 1};
    camera({0, 0, 0}, {0, 0, 0})->clearFlags = Camera::ClearFlags::SolidColor;
    // A 5 cm pebble 40 m ahead of the main camera would cover a third of a pixel.
    mesh("Pebble", "cube", {0, 0, 40}, {0.05f, 0.05f, 0.05f}, {1, 1, 1, 1});
    // A block past the default fog's end (600 m): nothing but fog colour to see of it.
    mesh("Far", "cube", {0, 0, 700}, {40, 40, 40}, {1, 1, 1, 1});
    Object* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>()->referenceResolution = {kW, kH};
    Object* img = engine.createObject("Map", canvas);
    auto* rt = img->addComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->sizeDelta = {60, 60};
    rt->anchoredPosition = {10, 10};
    img->addComponent<Image>()->sprite.name = "rt:minimap";
    frame();
    EXPECT_GT(at(40, 40).r, 150) << "the first frame draws the map";
    EXPECT_EQ(renderer->stats().meshesDrawn, 1 + int(c.speckDrawn) + int(c.pastFogDrawn)) << "the map's marker, the pebble?, the block?";
    marker->setActive(false);
    int framesUntilGone = 0;
    for (int i = 1; i <= 6 && !framesUntilGone; ++i) {
        frame();
        if (at(40, 40).r < 60) framesUntilGone = i;
    }
    EXPECT_EQ(framesUntilGone, c.framesToNewMap);
}

TEST_P(OffscreenRenderQuality, FarStreetsLeaveOutTheirSmallTrianglesOnlyAtTheLowQuality) {
    const QualityCase c = GetParam();
    engine.settings["quality"] = c.quality;
    engine.createObject("Sun")->addComponent<Light>()->shadows = false;
    engine.createObject("Settings")->addComponent<RenderSettings>()->fog = false;
    // A street 400 m long: ground in 10 m squares, and 3,000 little signs 30 cm across along it.
    MeshData street;
    for (int z = 0; z < 400; z += 10)
        for (int x = -10; x < 10; x += 10)
            street.addFlatQuad({float(x), 0, float(z)}, {float(x), 0, float(z + 10)}, {float(x + 10), 0, float(z + 10)},
                               {float(x + 10), 0, float(z)}, Color(0.4f, 0.4f, 0.4f, 1));
    const int ground = int(street.triangleCount());
    for (int i = 0; i < 3000; ++i) {
        const float z = 1 + float(i) * 0.133f, x = (i % 2 ? -3.0f : 3.0f);
        street.addFlatQuad({x, 0.5f, z}, {x, 0.8f, z}, {x + 0.3f, 0.8f, z}, {x + 0.3f, 0.5f, z}, Color(1, 1, 1, 1));
    }
    engine.service<MeshLibrary>().add("test:street", street);
    mesh("Street", "test:street", {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
    camera({0, 3, -5}, {5, 0, 0});
    Camera* map = engine.createObject("Map Camera")->addComponent<Camera>();
    map->transform().setPosition({0, 50, 20});
    map->transform().setEulerAngles({90, 0, 0});
    map->orthographic = true;
    map->orthographicSize = 20;
    map->targetTexture = "map";
    map->clearFlags = Camera::ClearFlags::SolidColor;
    frame();
    // The map shows the first 40 m: all of it at close range, but the low quality's map keeps
    // only the ground.
    const long mapSent = renderer->stats().textureTriangles;
    if (c.farDetailDrawn) EXPECT_GT(mapSent, ground / 4 + 300);
    else EXPECT_LE(mapSent, ground);
    const long sent = renderer->stats().triangles - mapSent - 1; // less the map and the sky
    const long all = long(street.triangleCount());
    if (c.farDetailDrawn) {
        EXPECT_GT(sent, all * 9 / 10);
    } else {
        // The ground whole, the signs of the first 150 m or so, none of the far ones.
        EXPECT_GT(sent, ground + 6000 / 4);
        EXPECT_LT(sent, ground + 6000 * 6 / 10);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, OffscreenRenderQuality,
                         ::testing::Values(QualityCase{"high", 1, true, true, true}, QualityCase{"medium", 2, false, true, true},
                                           QualityCase{"low", 4, false, false, false}),
                         [](const auto& info) { return std::string(info.param.quality); });

// The shadow lookup and the water's ripples are built into the mesh shader only for what uses
// them: a surface that takes no shadow stays lit beside one in shadow, and only the water
// changes as time goes on (the low quality lights water once a vertex: it mirrors, but still);
// a see-through sheet textured with a disc shows the disc and the ground round it.
// The ground that takes shadows is one large mesh reaching far past the shadowed area near the
// camera: its patches there are drawn with the lookup, the far ones without.
struct ShadingCase { const char* quality; bool ripples; };
class OffscreenRenderShading : public OffscreenRender, public ::testing::WithParamInterface<ShadingCase> {};

TEST_P(OffscreenRenderShading, ShadowsFallOnlyOnWhatTakesThemAndOnlyWaterRipples) {
    engine.settings["quality"] = GetParam().quality;
    Object* sun = engine.createObject("Sun");
    sun->transform.setEulerAngles({60, 180, 0}); // from beyond the cubes, down at 60 degrees
    sun->addComponent<Light>()->shadowStrength = 1;
    engine.createObject("Settings")->addComponent<RenderSettings>()->fog = false;
    mesh("Takes", "terrain:size=300,res=48,height=0,seed=3", {-150, 0, 10}, {1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}); // x -300..0
    mesh("Refuses", "plane", {2.5f, 0.01f, 10}, {0.5f, 1, 1}, {0.8f, 0.8f, 0.8f, 1})
        ->getComponent<MeshRenderer>()->receiveShadows = false;
    mesh("Water", "plane", {0, 0.02f, 4}, {1, 1, 0.3f}, {0.2f, 0.4f, 0.6f, 1})->getComponent<MeshRenderer>()->material.waves = 1;
    Object* disc = mesh("Disc", "plane", {0, 1.5f, 9}, {0.3f, 1, 0.3f}, {0.9f, 0.1f, 0.1f, 0.9f}); // standing between the cubes
    disc->transform.setEulerAngles({-90, 0, 0});
    disc->getComponent<MeshRenderer>()->material.texture.name = "circle";
    mesh("Left", "cube", {-2.5f, 1, 8}, {1.5f, 2, 1}, {0.9f, 0.1f, 0.1f, 1});
    mesh("Right", "cube", {2.5f, 1, 8}, {1.5f, 2, 1}, {0.9f, 0.1f, 0.1f, 1});
    camera({0, 3, 0}, {15, 0, 0});
    auto bright = [&](Vec3 p) {
        const Vec3 s = Camera::main(engine)->worldToScreenPoint(p);
        return brightness(int(s.x), kH - 1 - int(s.y));
    };
    frame();
    // Each cube's shadow falls towards the camera; beside it the same ground is lit.
    const int shadowed = bright({-2.5f, 0, 7}), litBeside = bright({-4.5f, 0, 7});
    const int refused = bright({2.5f, 0, 7}), refusedBeside = bright({4.5f, 0, 7});
    EXPECT_LT(shadowed * 10, litBeside * 7) << "no shadow on the ground that takes them";
    EXPECT_GT(refused * 10, refusedBeside * 9) << "a shadow on the ground that takes none";
    auto colour = [&](Vec3 p) {
        const Vec3 s = Camera::main(engine)->worldToScreenPoint(p);
        return at(int(s.x), kH - 1 - int(s.y));
    };
    const Rgb centre = colour({0, 1.5f, 9}), corner = colour({1.35f, 2.85f, 9});
    EXPECT_GT(centre.r, centre.g + 60) << "no disc";
    EXPECT_LT(corner.r, corner.g + 20) << "the disc's texture is not read";

    auto sums = [&] {
        long water = 0, ground = 0;
        for (float x = -0.8f; x <= 0.8f; x += 0.2f) {
            water += bright({x, 0, 4});
            ground += bright({-4.5f + x * 0.5f, 0, 7}) + bright({4.5f + x * 0.5f, 0, 7});
        }
        return std::pair<long, long>{water, ground};
    };
    const auto [water0, ground0] = sums();
    for (int i = 0; i < 45; ++i) frame();
    const auto [water1, ground1] = sums();
    if (GetParam().ripples) EXPECT_NE(water0, water1) << "the water stands still";
    EXPECT_EQ(ground0, ground1) << "the ground ripples";
}

INSTANTIATE_TEST_SUITE_P(Qualities, OffscreenRenderShading,
                         ::testing::Values(ShadingCase{"low", false}, ShadingCase{"high", true}),
                         [](const auto& info) { return std::string(info.param.quality); });

TEST_F(OffscreenRender, MultisampledFramesReachScreenshotsAndTheWindow) {
    engine.settings["msaa"] = "4";
    engine.createObject("Sun")->addComponent<Light>();
    mesh("Red", "cube", {0, 1, 8}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
    camera({0, 2, 0}, {10, 0, 0});
    frame();
    ASSERT_EQ(renderer->quality().msaaSamples, 4);
    EXPECT_GT(at(kW / 2, kH / 2).r, 120);
    EXPECT_GT(at(kW / 2, 3).b, at(kW / 2, 3).r) << "sky above";
    window->present(); // one blit from the multisampled frame; a screenshot after it still reads the frame
    const std::string png = ::testing::TempDir() + "tanker_msaa_shot_" + std::to_string(::getpid()) + ".png";
    std::string error;
    ASSERT_TRUE(window->screenshot(png, error)) << error;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readFrame(pixels, w, h));
    EXPECT_GT(at(kW / 2, kH / 2).r, 120);
}

// Phones draw with OpenGL ES 3.0: the same shaders, lit scene and interface must work there.
class OffscreenRenderGles : public OffscreenRender {
protected:
    // The only difference from the base fixture: SetUp passes it on in the window options.
    bool gles() const override { return true; }
};

TEST_F(OffscreenRenderGles, ShadersBuildAndDrawUnderOpenGlEs) {
    // A desktop context that merely accepts ES shaders would hide what a phone rejects.
    EXPECT_EQ(window->contextVersion().rfind("OpenGL ES 3.", 0), 0u) << window->contextVersion();
    Object* sun = engine.createObject("Sun");
    sun->transform.setEulerAngles({60, 0, 0});
    sun->addComponent<Light>();
    mesh("Red", "cube", {0, 1, 8}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
    camera({0, 2, 0}, {10, 0, 0});
    Object* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>()->referenceResolution = {kW, kH};
    Object* o = engine.createObject("Label", canvas);
    auto* rt = o->addComponent<RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0.3f};
    rt->sizeDelta = {0, 0};
    o->addComponent<Text>()->text = "ES";
    frame();
    for (const std::string& line : engine.log().lines()) EXPECT_EQ(line.rfind("Renderer:", 0), std::string::npos) << line;
    EXPECT_GT(at(kW / 2, 3).b, at(kW / 2, 3).r) << "sky";
    const Vec3 centre = Camera::main(engine)->worldToScreenPoint({0, 1, 7});
    const Rgb c = at(int(centre.x), kH - 1 - int(centre.y));
    EXPECT_GT(c.r, 100);
    EXPECT_LT(c.g, 60);
    int ink = 0;
    for (int y = 0; y < kH * 3 / 10; ++y)
        for (int x = 0; x < kW; ++x) ink += brightness(x, y) > 700;
    EXPECT_GT(ink, 20) << "the label";
}

// The effects layer draws: glowing sparks brighten what is behind them, soft smoke darkens the
// sky, and a skid mark darkens the ground; all of the budget at once still draws in three calls.
TEST_F(OffscreenRender, ParticlesAndSkidMarksDrawOverTheScene) {
    engine.createObject("Settings")->addComponent<RenderSettings>()->fog = false;
    mesh("Ground", "plane", {0, 0, 10}, {4, 1, 4}, {0.8f, 0.8f, 0.8f, 1});
    camera({0, 2, 0}, {10, 0, 0});
    auto* fx = engine.addModule(std::make_unique<Particles>());
    frame();
    const Vec3 groundAt = Camera::main(engine)->worldToScreenPoint({0, 0, 6});
    const int gx = int(groundAt.x), gy = kH - 1 - int(groundAt.y);
    const int groundBefore = brightness(gx, gy), skyBefore = brightness(40, 10);

    static const ParticleKind smoke{{0.1f, 0.1f, 0.1f, 0.9f}, {0.1f, 0.1f, 0.1f, 0.9f}, 3, 3, 100, 0, 0, false};
    fx->mark({0, 0, 5}, {0, 0, 7}, 1.5f, 1);
    fx->emit(smoke, Camera::main(engine)->screenToWorldPoint({40, float(kH - 1 - 10), 8}), {0, 0, 0}, 0, 1);
    frame();
    EXPECT_LT(brightness(gx, gy), groundBefore - 60) << "the mark on the ground";
    EXPECT_LT(brightness(40, 10), skyBefore - 100) << "smoke against the sky";

    fx->clear();
    frame();
    const int without = renderer->stats().drawCalls;
    static const ParticleKind spark{{1, 0.8f, 0.3f, 1}, {1, 0.8f, 0.3f, 1}, 0.6f, 0.6f, 100, 0, 0, true};
    for (int i = 0; i < Particles::kBudget + 100; ++i) fx->emit(spark, {0, 0.3f, 6}, {0, 0, 0}, 0, 1);
    EXPECT_EQ(fx->aliveCount(), Particles::kBudget) << "the budget holds";
    frame();
    EXPECT_GT(brightness(gx, gy), groundBefore + 30) << "sparks add their light";
    EXPECT_EQ(renderer->stats().drawCalls - without, 1) << "instanced: one draw for the whole budget of sparks";
}

// A window narrower than 4:3 holds the game's 4:3 screen centred between plain bars: the frame is
// drawn at the screen's size, the window shows it between the bars, and a screenshot is the
// window as shown. Here a 240x400 window: a 240x180 screen from row 110, green above red.
TEST(LetterboxedWindow, ShowsTheScreenBetweenBarsAndScreenshotsShowTheWindow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine;
    Window window;
    WindowOptions o;
    o.width = 240;
    o.height = 400;
    o.offscreen = true;
    std::string error;
    if (!window.open(o, error)) GTEST_SKIP() << "no OpenGL context here: " << error;
    Renderer* renderer = engine.addModule(std::make_unique<Renderer>(window));
    window.pollEvents(engine);
    ASSERT_EQ(engine.screenWidth, 240);
    ASSERT_EQ(engine.screenHeight, 180);
    Object* canvas = engine.createObject("Canvas");
    canvas->addComponent<Canvas>()->referenceResolution = {240, 180};
    auto half = [&](const char* name, float from, float to, Color color) {
        Object* h = engine.createObject(name, canvas);
        auto* rt = h->addComponent<RectTransform>();
        rt->anchorMin = {0, from};
        rt->anchorMax = {1, to};
        rt->sizeDelta = {0, 0};
        h->addComponent<Image>()->color = color;
    };
    half("Top", 0, 0.5f, {0, 1, 0, 1}); // the interface's y grows downwards
    half("Bottom", 0.5f, 1, {1, 0, 0, 1});
    engine.frame(1.0f / 60);
    std::vector<unsigned char> frame;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer->readFrame(frame, w, h));
    EXPECT_EQ(w, 240);
    EXPECT_EQ(h, 180);

    // What a pixel of the shown window is: a bar, the green top or the red bottom of the screen.
    auto expectRows = [](const std::string& what, auto rgbAt) {
        SCOPED_TRACE(what);
        const unsigned char* bar = ScreenArea::barRgb;
        for (const int y : {0, 109, 290, 399})
            for (const int x : {0, 120, 239}) {
                const Rgb c = rgbAt(x, y);
                EXPECT_TRUE(c.r == bar[0] && c.g == bar[1] && c.b == bar[2]) << "a bar at " << x << "," << y << ": " << c.r << " " << c.g << " " << c.b;
            }
        for (const int x : {0, 120, 239}) {
            EXPECT_GT(rgbAt(x, 110).g, 240) << x;
            EXPECT_LT(rgbAt(x, 110).r, 15) << x;
            EXPECT_GT(rgbAt(x, 289).r, 240) << x;
            EXPECT_LT(rgbAt(x, 289).g, 15) << x;
        }
    };
    renderer->presentToWindow(window.screenArea());
    std::vector<unsigned char> shown(240 * 400 * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 240, 400, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
    expectRows("the window", [&](int x, int y) {
        const size_t i = (size_t(399 - y) * 240 + size_t(x)) * 4; // its rows count from the bottom
        return Rgb{shown[i], shown[i + 1], shown[i + 2]};
    });

    const std::string png = ::testing::TempDir() + "tanker_letterboxed_shot_" + std::to_string(::getpid()) + ".png";
    ASSERT_TRUE(window.screenshot(png, error)) << error;
    SDL_Surface* loaded = IMG_Load(png.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 240);
    EXPECT_EQ(shot->h, 400);
    expectRows("the screenshot", [&](int x, int y) {
        const auto* p = static_cast<const unsigned char*>(shot->pixels) + size_t(y) * size_t(shot->pitch) + size_t(x) * 4;
        return Rgb{p[0], p[1], p[2]};
    });
    SDL_FreeSurface(shot);
}
