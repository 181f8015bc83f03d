#include "WarpViewTest.h"
#include "media/KaIImageCodec.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "ui/KaMainWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace warptest;

namespace {

// Microseconds of one frame at the scenes' 15 frames per second, rounded up.
const uint64_t kFrameTime = 66667;

// An animation of `frames` frames, each one block on cell (0, 0) of face 3 with a picture of
// its own and a pick cell there.
SceneAnimation numberedAnimation(const std::string& name, int frames)
{
    SceneAnimation animation{name, {}};
    for (int i = 0; i < frames; ++i)
        animation.frames.push_back({{group(3, {{0, 0}}, 10 + i, {{0, 0}})}});
    return animation;
}

// "anim" of 10 frames; "door" of two frames, the first with blocks on faces 3 and 2, the
// second with one block elsewhere on face 3; the object "obj"; "none" without frames.
Scene animatedScene()
{
    Scene scene = viewScene();
    scene.animations.push_back(numberedAnimation("anim", 10));
    scene.animations.push_back({"door",
                                {{{group(3, {{0, 0}}, kDoorTag, {{0, 0}}), group(2, {{0, 0}}, kDoorTag, {})}},
                                 {{group(3, {{1, 1}}, kKnobTag, {{1, 1}})}}}});
    scene.animations.push_back({"obj", {{{group(3, {{1, 0}}, 30, {{1, 0}})}}}});
    scene.animations.push_back({"none", {}});
    return scene;
}

bool sameColour(const test::Rgba& seen, const KaColor& want, int tolerance = 3)
{
    return test::near(seen, test::Rgba{want.r, want.g, want.b, seen.a}, tolerance);
}


} // namespace

class KaWarpSceneTest : public WarpViewTest
{
protected:
    KaWarp::AnimData& anim(const char* name) { return *scene.animation(name); }
    bool textured(const char* name, unsigned frame, unsigned block)
    {
        return anim(name).frames[frame].blocks[block].hasTexture();
    }
};

// Looking at each face in turn, every block of that face shows its own picture where the
// camera projects its centre, and the first update has read every static texture.
TEST_F(KaWarpSceneTest, DrawsEveryBlockOfTheFaceItLooksAt)
{
    open(viewScene());
    for (int face = 0; face < 6; ++face) {
        look(face);
        frame();
        int seen = 0;
        for (const KaWarpBloc& block : static_cast<const KaArray<KaWarpBloc>&>(scene.staticBlocks())) {
            EXPECT_TRUE(block.hasTexture());
            if (int(block.face()) != face)
                continue;
            ++seen;
            const KaVector3f32 at = scene.camera().projectPoint(blockCentre(block));
            const test::Rgba shown = readPixel(int(at.x), int(at.y));
            EXPECT_TRUE(sameColour(shown, cellColour(face, int(block.x()), int(block.y()))))
                << "face " << face << " block " << block.x() << "," << block.y() << " at " << at.x << "," << at.y;
        }
        EXPECT_EQ(seen, 4);
    }
}

// The planes come from the camera's rotation times its perspective matrix: looking down -z
// through 90 degrees, the sides lean at 45 degrees, the near plane is z = -0.5 and the far
// plane z = -2048.
TEST_F(KaWarpSceneTest, FrustumPlanesFollowTheCameraMatrices)
{
    open(viewScene());
    scene.update();
    const float s = std::sqrt(0.5f);
    const float expected[6][4] = {{s, 0, -s, 0}, {-s, 0, -s, 0}, {0, s, -s, 0},
                                  {0, -s, -s, 0}, {0, 0, -1, -0.5f}, {0, 0, 1, 2048.0f}};
    for (int p = 0; p < 6; ++p) {
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(scene.frustumPlanes()[p][k], expected[p][k], 2e-3f) << "plane " << p << " element " << k;
    }

    // Turned to face 4 (+x), the first plane is the one whose normal leans toward -z.
    look(4);
    scene.update();
    EXPECT_NEAR(scene.frustumPlanes()[0][0], s, 1e-4f);
    EXPECT_NEAR(scene.frustumPlanes()[0][2], s, 1e-4f);
    KaWarpBloc behind;
    behind.create(0, 0, 5, 1, 1);
    KaWarpBloc ahead;
    ahead.create(0, 0, 4, 1, 1);
    EXPECT_FALSE(scene.isInFrustum(behind));
    EXPECT_TRUE(scene.isInFrustum(ahead));
}

// Animation blocks are read only for the current frame and only once in view (a frame the
// update moves away from drops its textures, see AnimationsPlayTheirCyclesByTheClock).
TEST_F(KaWarpSceneTest, AnimationBlocksAreReadInViewAndDroppedWithTheirFrame)
{
    open(animatedScene());
    scene.setAnimationFrame(0, "door", false);
    scene.update();
    EXPECT_TRUE(textured("door", 0, 0));  // face 3, in view
    EXPECT_FALSE(textured("door", 0, 1)); // face 2, behind
    EXPECT_FALSE(textured("door", 1, 0));

    frame();
    EXPECT_TRUE(sameColour(readPixel(16, 16), cellColour(kDoorTag, 0, 0))) << "the animation draws over the face";
    EXPECT_TRUE(sameColour(readPixel(48, 48), cellColour(3, 1, 1)));

    look(2);
    scene.update();
    EXPECT_TRUE(textured("door", 0, 1));

    scene.setAnimationFrame(1, "door", false);
    scene.update();
    EXPECT_FALSE(textured("door", 1, 0)) << "looking away from it";
    look(3);
    frame();
    EXPECT_TRUE(textured("door", 1, 0));
    EXPECT_TRUE(sameColour(readPixel(48, 48), cellColour(kKnobTag, 0, 0)));
    EXPECT_TRUE(sameColour(readPixel(16, 16), cellColour(3, 0, 0)));

    scene.removeObject("door");
    frame();
    EXPECT_TRUE(sameColour(readPixel(48, 48), cellColour(3, 1, 1)));
}

// Ten frames at 15 frames per second: one cycle shows frames 0 to 9, stays on 9 and fires
// animationFinished once, two thirds of a second after the start; three cycles play 30 frames.
TEST_F(KaWarpSceneTest, AnimationsPlayTheirCyclesByTheClock)
{
    test::FakeClock clock;
    open(animatedScene());
    SceneNames finished;
    scene.animationFinished.add(&finished, &SceneNames::onFinished);

    struct Case {
        int loops;
        int steps;
    };
    for (const Case& c : {Case{1, 10}, Case{3, 30}}) {
        finished.names.clear();
        scene.startAnimation("anim", c.loops, true);
        for (int step = 0; step < c.steps; ++step) {
            scene.update();
            EXPECT_EQ(anim("anim").current, step % 10) << "loops " << c.loops << " step " << step;
            EXPECT_TRUE(textured("anim", unsigned(step % 10), 0));
            if (step > 0 && step % 10 != 0) {
                EXPECT_FALSE(textured("anim", unsigned(step % 10 - 1), 0)) << "the frame left keeps no texture";
            }
            EXPECT_TRUE(finished.names.empty());
            clock.advanceMicroseconds(kFrameTime);
        }
        scene.update();
        EXPECT_EQ(anim("anim").current, 9);
        EXPECT_EQ(anim("anim").loops, 0);
        EXPECT_EQ(finished.names, std::vector<std::string>{"anim"});
        clock.advanceMicroseconds(10 * kFrameTime);
        scene.update();
        EXPECT_EQ(anim("anim").current, 9) << "a finished animation stays on its last frame";
        EXPECT_EQ(finished.names.size(), 1u);
        EXPECT_TRUE(anim("anim").active);
    }

    // Endless, over a part of the frames counted from the end.
    scene.startAnimationPart("anim", -1, 2, -3, false);
    clock.advanceMicroseconds(7 * kFrameTime);
    scene.update();
    EXPECT_EQ(anim("anim").current, 4);
    EXPECT_FALSE(anim("anim").frames[0].pickMesh.isEnabled());

    // A frame set for good is never advanced; -1 is the last frame.
    scene.setAnimationFrame(-1, "anim", true);
    clock.advanceMicroseconds(25 * kFrameTime);
    scene.update();
    EXPECT_EQ(anim("anim").current, 9);
    EXPECT_EQ(anim("anim").loops, -1);
    scene.animationFinished.remove(&finished, &SceneNames::onFinished);
}

// A scene cut before its pictures: each picture that fails is read and logged once, however
// often its animation comes back to it; its blocks show the empty texture.
TEST_F(KaWarpSceneTest, APictureThatCannotBeReadIsLoggedOnceNotAtEachCycle)
{
    test::FakeClock clock;
    // Pictures of the format whose errors are the scene's own log lines (the PNG reader's go to
    // its library's output).
    Scene written = animatedScene();
    written.format = "jpeg";
    const std::string bytes = encode(written);
    const uint32_t dataBase = readLittleEndian32(reinterpret_cast<const unsigned char*>(bytes.data()) + 6);
    scene.load(folder.write("cut.wp", bytes.substr(0, dataBase)).c_str());
    ASSERT_TRUE(scene.isLoaded());
    scene.setViewportSize(KaVector3f32(64, 64, 0));
    scene.setFieldOfView(90.0f);
    scene.setActive(true, false);

    std::string firstCycle;
    {
        test::LogCapture log;
        scene.startAnimation("anim", 3, true);
        for (int step = 0; step < 10; ++step) {
            scene.update();
            EXPECT_TRUE(textured("anim", unsigned(step), 0)) << "frame " << step << " holds the empty texture";
            clock.advanceMicroseconds(kFrameTime);
        }
        firstCycle = log.text();
    }
    EXPECT_NE(firstCycle, "") << "the unreadable pictures are logged";
    std::string laterCycles;
    {
        test::LogCapture log;
        for (int step = 0; step < 25; ++step) {
            scene.update();
            clock.advanceMicroseconds(kFrameTime);
        }
        laterCycles = log.text();
    }
    EXPECT_EQ(laterCycles, "") << "the same pictures are not read again";
    EXPECT_TRUE(textured("anim", unsigned(anim("anim").current), 0));

    // A scene loaded afresh reads its pictures again.
    scene.load(folder.write("cut-again.wp", bytes.substr(0, dataBase)).c_str());
    scene.setActive(true, false);
    test::LogCapture log;
    scene.startAnimation("anim", 1, true);
    scene.update();
    EXPECT_NE(log.text(), "");
}

// Ranges outside the frames, empty ranges and animations without frames are refused with a
// log line: nothing divides by zero or reads a frame that is not there.
TEST_F(KaWarpSceneTest, RangesOutsideTheFramesAreRefused)
{
    test::FakeClock clock;
    open(animatedScene());
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"empty range", [&] { scene.startAnimationPart("anim", -1, 5, 5, true); }},
        {"reversed range", [&] { scene.startAnimationPart("anim", 1, 8, -3, true); }},
        {"negative first", [&] { scene.startAnimationPart("anim", 1, -1, 4, true); }},
        {"last past the end", [&] { scene.startAnimationPart("anim", 1, 0, 11, true); }},
        {"frame past the end", [&] { scene.setAnimationFrame(10, "anim", true); }},
        {"frame before the start", [&] { scene.setAnimationFrame(-11, "anim", true); }},
        {"no frames", [&] { scene.startAnimation("none", -1, true); }},
        {"no frames to set", [&] { scene.setAnimationFrame(-1, "none", true); }},
    };
    for (const auto& c : cases) {
        test::LogCapture log;
        c.second();
        EXPECT_NE(log.text().find("are not a range of the animation"), std::string::npos) << c.first;
        EXPECT_TRUE(scene.activeAnimations().count() == 0) << c.first;
        clock.advanceMicroseconds(kFrameTime);
        scene.update();
        frame();
    }
    EXPECT_EQ(anim("anim").current, 0);
    EXPECT_FALSE(anim("none").active);
}

TEST_F(KaWarpSceneTest, ObjectsAndTheDrawingList)
{
    open(animatedScene());
    scene.putObject("obj", true);
    EXPECT_TRUE(anim("obj").active);
    EXPECT_TRUE(anim("obj").frames[0].pickMesh.isEnabled());
    {
        test::LogCapture log;
        scene.putObject("anim", true);
        scene.putObject("nothing", true);
        scene.removeObject("nothing");
        scene.startAnimation("nothing", 1, true);
        EXPECT_EQ(log.text(), "Impossible de trouver l'objet anim dans le Warp.\n"
                              "Impossible de trouver l'objet nothing dans le Warp.\n"
                              "Impossible de trouver l'objet nothing dans le Warp.\n"
                              "Impossible de trouver l'animation nothing dans le Warp.\n");
    }
    EXPECT_FALSE(anim("anim").active);
    ASSERT_EQ(scene.activeAnimations().count(), 1u);

    // Removing the first of three puts the third in its place.
    scene.startAnimation("anim", 0, false);
    scene.setAnimationFrame(0, "door", false);
    scene.putObject("obj", true); // already drawn: not added twice
    ASSERT_EQ(scene.activeAnimations().count(), 3u);
    scene.removeObject("obj");
    EXPECT_FALSE(anim("obj").active);
    EXPECT_FALSE(anim("obj").frames[0].pickMesh.isEnabled());
    ASSERT_EQ(scene.activeAnimations().count(), 2u);
    EXPECT_EQ(scene.activeAnimations()[0], &anim("door"));
    EXPECT_EQ(scene.activeAnimations()[1], &anim("anim"));

    // loops 0 keeps the frame.
    scene.update();
    EXPECT_EQ(anim("anim").current, 0);

    scene.stopAll();
    EXPECT_EQ(scene.activeAnimations().count(), 0u);
    EXPECT_FALSE(anim("door").active);
}

// Handlers of animationFinished may unload the scene or load another one: the update does
// not touch the animations after them.
TEST_F(KaWarpSceneTest, FinishedHandlersMayReplaceTheScene)
{
    test::FakeClock clock;
    Scene other = viewScene();
    other.animations.push_back(numberedAnimation("x", 3));
    const std::string otherPath = folder.write("other.wp", encode(other));
    open(animatedScene());
    SceneNames finished;
    scene.animationFinished.add(&finished, &SceneNames::onFinished);

    finished.action = [&] { scene.unload(); };
    scene.startAnimation("anim", 1, true);
    scene.startAnimation("door", 1, true);
    clock.advanceMicroseconds(20 * kFrameTime);
    scene.update();
    EXPECT_EQ(finished.names, (std::vector<std::string>{"anim", "door"}));
    EXPECT_FALSE(scene.isLoaded());

    scene.load(folder.file("scene.wp").c_str());
    finished.names.clear();
    finished.action = [&] { scene.load(otherPath.c_str()); };
    scene.startAnimation("anim", 1, true);
    scene.startAnimation("door", 1, true);
    clock.advanceMicroseconds(20 * kFrameTime);
    scene.update();
    EXPECT_EQ(finished.names, (std::vector<std::string>{"anim", "door"}));
    EXPECT_TRUE(scene.hasAnimation("x"));
    frame();
    scene.animationFinished.remove(&finished, &SceneNames::onFinished);
}

// An inactive scene neither reads textures nor moves its animations; a transparent or flat
// scene draws nothing but still updates.
TEST_F(KaWarpSceneTest, InactiveTransparentAndFlatScenes)
{
    test::FakeClock clock;
    open(animatedScene());
    scene.startAnimation("anim", -1, false);
    scene.setActive(false, false);
    clock.advanceMicroseconds(3 * kFrameTime);
    frame();
    EXPECT_FALSE(scene.staticBlocks()[0].hasTexture());
    EXPECT_EQ(anim("anim").current, 0);
    EXPECT_TRUE(sameColour(readPixel(16, 16), KaColor(0, 0, 0, 255)));

    scene.setActive(true, false);
    scene.setColor(KaColor(255, 255, 255, 0));
    frame();
    EXPECT_TRUE(scene.staticBlocks()[0].hasTexture());
    EXPECT_EQ(anim("anim").current, 3);
    EXPECT_TRUE(sameColour(readPixel(16, 16), KaColor(0, 0, 0, 255)));

    scene.setColor(KaColor(255, 255, 255, 255));
    scene.setScale(KaVector3f32(1, 0, 1));
    frame();
    EXPECT_TRUE(sameColour(readPixel(48, 48), KaColor(0, 0, 0, 255)));
    scene.setScale(KaVector3f32(1, 1, 1));
    frame();
    EXPECT_TRUE(sameColour(readPixel(48, 48), cellColour(3, 1, 1)));
}

// A render leaves both matrix stacks, the matrix mode, depth and texturing as it found them.
TEST_F(KaWarpSceneTest, RenderRestoresTheState)
{
    open(animatedScene());
    scene.setAnimationFrame(0, "door", false);
    GLint projection = 0, modelview = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview);
    frame();
    GLint after = 0;
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &after);
    EXPECT_EQ(after, projection);
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, modelview);
    EXPECT_EQ(renderer()->matrixMode(), int(KaRenderer::ModelView));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(renderer()->isTextureEnabled());
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The camera covers the main window's surface, truncated to whole pixels, with planes 1 and
// 4096, oriented by the scene's own rotation; the field of view is given in degrees.
TEST_F(KaWarpSceneTest, CameraFollowsTheWindowAndTheSceneRotation)
{
    KaMainWindow::instance()->setSize(KaVector3f32(100.7f, 50.2f, 0.0f));
    scene.setRotation(KaQuaternion(0, 0, 2, 0));
    scene.camera().fov = 0.5f;
    scene.updateCamera();
    KaCamera& camera = scene.camera();
    EXPECT_EQ(camera.kind, int(KaCamera::Perspective));
    EXPECT_EQ(camera.viewportWidth, 100u);
    EXPECT_EQ(camera.viewportHeight, 50u);
    EXPECT_EQ(camera.nearPlane, 1.0f);
    EXPECT_EQ(camera.farPlane, 4096.0f);
    EXPECT_EQ(camera.fov, 0.5f);
    EXPECT_EQ(camera.orientation, KaQuaternion(0, 0, 1, 0));
    scene.setFieldOfView(45.0f);
    EXPECT_FLOAT_EQ(camera.fov, 0.7853982f);
}
