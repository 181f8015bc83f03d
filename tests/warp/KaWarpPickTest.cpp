#include "WarpViewTest.h"
#include "support/LogCapture.h"
#include "ui/KaInputMgr.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace warptest;

namespace {


// An exit on cell (x, y) of face 3 cut 2 × 2.
KaWarp::ExitData exitTo(const char* linkedWarp, uint32_t x, uint32_t y, uint32_t cells = 2)
{
    KaWarp::ExitData exit;
    exit.name = "Exit_00";
    exit.pickName = KaString("3D\\") + linkedWarp;
    KaWarp::ExitBlock block;
    block.face = 3;
    block.columns = cells;
    block.rows = cells;
    block.x = x;
    block.y = y;
    exit.blocks.pushBack(block);
    return exit;
}

// "a" and "b", objects picked on cell (0, 0) of face 3; "obj" on cell (1, 0); "anim" of six
// frames picked on cell (0, 0) except frame 4, picked on cell (1, 1).
Scene pickScene()
{
    Scene scene = viewScene();
    scene.animations.push_back({"a", {{{group(3, {{0, 0}}, 20, {{0, 0}})}}}});
    scene.animations.push_back({"b", {{{group(3, {{0, 0}}, 21, {{0, 0}})}}}});
    scene.animations.push_back({"obj", {{{group(3, {{1, 0}}, 22, {{1, 0}})}}}});
    SceneAnimation anim{"anim", {}};
    for (int i = 0; i < 6; ++i) {
        const uint16_t cell = i == 4 ? 1 : 0;
        anim.frames.push_back({{group(3, {{cell, cell}}, 30 + i, {{cell, cell}})}});
    }
    scene.animations.push_back(anim);
    return scene;
}

} // namespace

// The scene looks at face 3 through the whole 64 × 64 window: cell (x, y) of its 2 × 2 pick
// grid lies under the pixels [32x, 32x + 32) × [32y, 32y + 32), y counted from the bottom.
class KaWarpPickTest : public WarpViewTest
{
protected:
    void SetUp() override
    {
        WarpViewTest::SetUp();
        input()->window = &m_window;
        input()->init();
        open(pickScene());
        frame(); // the camera's projection is the one of the last draw
        scene.objectHit.add(&hits, &SceneNames::onHit);
    }
    void TearDown() override
    {
        scene.objectHit.remove(&hits, &SceneNames::onHit);
        input()->window = nullptr;
    }

    static KaInputMgr* input() { return KaInputMgr::instance(); }
    static void pointAt(int x, int y) { input()->setMousePosition(KaVector2s32(x, y), 0); }
    void click(int x, int y)
    {
        pointAt(x, y);
        scene.onMousePress();
        scene.handleClick();
    }

    test::FakeWindow m_window;
    SceneNames hits;
};

TEST_F(KaWarpPickTest, AClickOnAPickableObjectFiresItsName)
{
    scene.putObject("obj", true);
    pointAt(48, 16);
    EXPECT_FALSE(scene.onMousePress());
    EXPECT_EQ(scene.pressedAnimation(), scene.animation("obj"));
    EXPECT_EQ(scene.pressedExit(), nullptr);
    scene.handleClick();
    EXPECT_EQ(hits.names, std::vector<std::string>{"obj"});
    EXPECT_EQ(scene.pressedAnimation(), nullptr);

    // Beside it, or while it is not pickable, nothing is hit.
    click(16, 48);
    scene.putObject("obj", false);
    click(48, 16);
    EXPECT_EQ(hits.names.size(), 1u);

    // The cursor is divided by the input scale first, each axis by its own: a full screen not
    // of the design's shape scales x and y apart.
    scene.putObject("obj", true);
    struct Scaled {
        float x, y;
        KaVector2s32 pointer;
        bool hits;
    };
    const Scaled scaled[] = {
        {2.0f, 2.0f, {96, 32}, true},   // (48, 16), on "obj"
        {0.5f, 2.0f, {24, 32}, true},   // (48, 16); y divided by x's scale is 64, off it
        {2.0f, 0.5f, {96, 20}, false},  // (48, 40), above it; y divided by x's scale is 10, on it
    };
    for (const Scaled& c : scaled) {
        SCOPED_TRACE(testing::Message() << "scale (" << c.x << ", " << c.y << ")");
        input()->setScale(KaVector3f32(c.x, c.y, 1.0f));
        hits.names.clear();
        click(c.pointer.x, c.pointer.y);
        EXPECT_EQ(hits.names, c.hits ? std::vector<std::string>{"obj"} : std::vector<std::string>{});
    }
}

// Overlapping pickable animations: the one earlier in the scene file is pressed.
TEST_F(KaWarpPickTest, TheFirstPickableAnimationInFileOrderWins)
{
    scene.putObject("b", true);
    scene.putObject("a", true);
    click(16, 16);
    EXPECT_EQ(hits.names, std::vector<std::string>{"a"});
    scene.removeObject("a");
    click(16, 16);
    EXPECT_EQ(hits.names, (std::vector<std::string>{"a", "b"}));
}

// The release tests the frame shown at the release: a press on frame 3 followed by a release
// on frame 4 hits only where frame 4 is picked.
TEST_F(KaWarpPickTest, TheReleaseTestsTheFrameShownThen)
{
    scene.setAnimationFrame(3, "anim", true);
    pointAt(16, 16);
    scene.onMousePress();
    scene.setAnimationFrame(4, "anim", true);
    scene.handleClick();
    EXPECT_TRUE(hits.names.empty());

    scene.setAnimationFrame(3, "anim", true);
    pointAt(16, 16);
    scene.onMousePress();
    scene.setAnimationFrame(4, "anim", true);
    pointAt(48, 48);
    scene.handleClick();
    EXPECT_EQ(hits.names, std::vector<std::string>{"anim"});
}

// Exits fire "3D\" and the linked scene's name; of two overlapping exits the later one is
// pressed; a pickable animation goes before any exit.
TEST_F(KaWarpPickTest, ExitsFireTheirLinkedSceneAndTheLaterOneWins)
{
    scene.addExit(exitTo("Warp_A", 1, 1));
    scene.addExit(exitTo("Warp_B", 1, 1));
    scene.addExit(exitTo("Warp_C", 0, 0));
    ASSERT_EQ(scene.exits().count(), 3u);
    std::vector<std::string> linked;
    for (const KaPath& path : scene.linkedWarpPaths())
        linked.push_back(path.c_str());
    EXPECT_EQ(linked, (std::vector<std::string>{"3D/Warp_A", "3D/Warp_B", "3D/Warp_C"}));
    ASSERT_NE(scene.findExit("Warp_A", false), nullptr);
    EXPECT_EQ(scene.findExit("Warp_A", false)->pickName, "3D\\Warp_A");
    EXPECT_EQ(scene.findExit("3D\\Warp_B", true), &*++scene.exits().begin());
    EXPECT_EQ(scene.findExit("Warp_A", true), nullptr);

    pointAt(48, 48);
    scene.onMousePress();
    ASSERT_NE(scene.pressedExit(), nullptr);
    EXPECT_EQ(scene.pressedExit()->name(), "3D\\Warp_B");
    scene.handleClick();
    EXPECT_EQ(hits.names, std::vector<std::string>{"3D\\Warp_B"});

    // A release fires only the exit that was pressed.
    struct Miss {
        int pressX, pressY, releaseX, releaseY;
        const char* what;
    };
    const Miss misses[] = {
        {48, 48, 48, 16, "pressed on an exit, released on nothing"},
        {48, 48, 16, 16, "pressed on an exit, released on another"},
        {48, 16, 16, 16, "pressed on nothing, released on an exit"},
    };
    for (const Miss& m : misses) {
        pointAt(m.pressX, m.pressY);
        scene.onMousePress();
        pointAt(m.releaseX, m.releaseY);
        scene.handleClick();
        EXPECT_EQ(hits.names.size(), 1u) << m.what;
    }

    click(16, 16);
    EXPECT_EQ(hits.names.back(), "3D\\Warp_C");
    scene.putObject("a", true);
    click(16, 16);
    EXPECT_EQ(hits.names.back(), "a");
}

// An exit on a grid without cells has nothing to pick, rather than quads at infinity.
TEST_F(KaWarpPickTest, AnExitWithoutCellsIsNeverHit)
{
    scene.addExit(exitTo("Nowhere", 0, 0, 0));
    KaVector3f32 a, b, c;
    scene.exitPickMeshes().begin().operator*()->getTriangle(0, a, b, c);
    EXPECT_TRUE(a == KaVector3f32() && b == KaVector3f32() && c == KaVector3f32());
    for (int x : {8, 40})
        click(x, 8);
    EXPECT_TRUE(hits.names.empty());
}

// objectHit's handlers may unload the scene or load another one.
TEST_F(KaWarpPickTest, HitHandlersMayReplaceTheScene)
{
    Scene other = viewScene();
    const std::string otherPath = folder.write("other.wp", encode(other));
    scene.addExit(exitTo("Warp_A", 0, 0));
    hits.action = [&] { scene.unload(); };
    click(16, 16);
    EXPECT_FALSE(scene.isLoaded());
    EXPECT_EQ(scene.exits().count(), 0u);
    EXPECT_EQ(scene.exitPickMeshes().count(), 0u);
    EXPECT_EQ(scene.linkedWarpPaths().count(), 0u);

    scene.load(folder.file("scene.wp").c_str());
    scene.putObject("a", true);
    hits.action = [&] { scene.load(otherPath.c_str()); };
    click(16, 16);
    EXPECT_EQ(hits.names, (std::vector<std::string>{"3D\\Warp_A", "a"}));
    EXPECT_FALSE(scene.hasAnimation("a"));
    frame();
}

// Presses reach an active scene through the input manager's unhandled presses only.
TEST_F(KaWarpPickTest, OnlyAnActiveSceneTakesUnhandledPresses)
{
    scene.putObject("obj", true);
    pointAt(48, 16);
    input()->onMouseDownUnhandled().call();
    EXPECT_EQ(scene.pressedAnimation(), scene.animation("obj"));
    scene.handleClick();

    scene.setActive(false, false);
    input()->onMouseDownUnhandled().call();
    EXPECT_EQ(scene.pressedAnimation(), nullptr);
    scene.setActive(true, false);
    scene.setActive(true, false); // no second handler
    input()->onMouseDownUnhandled().call();
    EXPECT_EQ(scene.pressedAnimation(), scene.animation("obj"));
}
