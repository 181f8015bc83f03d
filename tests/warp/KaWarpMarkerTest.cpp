#include "WarpViewTest.h"
#include "foundation/KaDeferredDeletion.h"
#include "support/LogCapture.h"
#include "ui/KaInputMgr.h"
#include "ui/UiTestSupport.h"
#include "warp/KaSceneWarp.h"
#include "warp/KaWarpMarker.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

using namespace warptest;

namespace {


// Runs the test inside a folder, as the game runs inside its data folder.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder)
    {
        char here[4096];
        m_previous = getcwd(here, sizeof here) ? here : ".";
        EXPECT_EQ(chdir(folder.c_str()), 0);
    }
    ~WorkingFolder() { EXPECT_EQ(chdir(m_previous.c_str()), 0); }

private:
    std::string m_previous;
};

// "anim" picked on cell (0, 0) of face 3; the object "obj" on cell (1, 1).
Scene markedScene()
{
    Scene scene = viewScene();
    scene.animations.push_back({"anim", {{{group(3, {{0, 0}}, 21, {{0, 0}})}}, {{group(3, {{0, 0}}, 22, {{0, 0}})}}}});
    scene.animations.push_back({"obj", {{{group(3, {{1, 1}}, 23, {{1, 1}})}}}});
    return scene;
}

const char* kDescription =
    "<animation name=\"anim\" fps=\"15\"><marker x=\"0\" y=\"0\" z=\"500\"/><marker x=\"0\" y=\"0\" z=\"-500\"/></animation>\n"
    "<object name=\"obj\"><marker x=\"250\" y=\"250\" z=\"500\"/></object>\n"
    "<exit linkedWarp=\"Warp_A\" nbWarpBlock=\"2\"><marker x=\"-250\" y=\"250\" z=\"500\"/>"
    "<camera angleX=\"0\" angleY=\"0\"/><block face=\"3\" offsetX=\"1\" offsetY=\"0\"/></exit>\n";

} // namespace

// The marked scene and its description, read inside a data folder that holds the marker
// pictures: 8-frame strips of 16 × 16 frames.
class KaWarpMarkerTest : public WarpViewTest
{
protected:
    void SetUp() override
    {
        WarpViewTest::SetUp();
        for (const char* picture : {"Marker_0", "Marker_0_over", "Marker_2", "Marker_2_over"})
            folder.write(std::string("2D/Menus/InGame/") + picture + ".png", cellPng(40, 16, 128, 16));
        input()->window = &m_window;
        input()->init();
        open(markedScene());
        KaSceneWarp description;
        description.load(folder.write("scene.xml", kDescription).c_str(), &scene);
        scene.objectHit.add(&hits, &SceneNames::onHit);
        frame();
    }
    void TearDown() override
    {
        scene.objectHit.remove(&hits, &SceneNames::onHit);
        input()->window = nullptr;
        deleteDeferredObjects();
    }

    static KaInputMgr* input() { return KaInputMgr::instance(); }
    KaWarp::MarkerDisplay& display(unsigned index) { return *scene.markers()[index]->display(); }
    bool shown(unsigned index) { return display(index).button.upSprite.visible && display(index).button.button.isEnabled(); }

    test::FakeWindow m_window;
    WorkingFolder m_here{folder.path()};
    SceneNames hits;
};

// "SetMarker" loads the numbered pictures, plays the up picture as an 8-frame strip and
// shows the marker while markers are enabled; -1 hides it again.
TEST_F(KaWarpMarkerTest, SetMarkerLoadsItsPictureAndFollowsTheEnabledFlag)
{
    ASSERT_EQ(scene.markers().count(), 4u);
    scene.setMarker("anim", 2, 1);
    KaWarp::MarkerDisplay& second = display(1);
    EXPECT_TRUE(second.visible);
    EXPECT_FALSE(shown(1)) << "markers are disabled";
    EXPECT_EQ(second.button.upSprite.size(), KaVector3f32(16, 16, 0));
    EXPECT_EQ(second.button.button.size().x, 16.0f);
    EXPECT_EQ(second.button.button.size().y, 16.0f);
    EXPECT_EQ(scene.markers()[1]->name(), "anim");

    scene.setMarkersEnabled(true);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(shown(0)) << "never given a picture";
    scene.setMarker("anim", -1, 1);
    EXPECT_FALSE(second.visible);
    EXPECT_FALSE(shown(1));

    // The exit's marker is named after its pick name.
    scene.setMarker("Warp_A", 2, 0);
    EXPECT_TRUE(shown(3));
    EXPECT_EQ(scene.markers()[3]->name(), "3D\\Warp_A");

    // Indices outside the animation's markers change nothing.
    for (int index : {2, -1, 1 << 30}) {
        test::LogCapture log;
        scene.setMarker("anim", 2, index);
        EXPECT_EQ(log.text(), "[KaWarp::setMarker] The animation anim has no marker " + std::to_string(index) + ".\n");
    }
    scene.setMarker("nothing", 2, 0);
    EXPECT_FALSE(shown(0));
    EXPECT_FALSE(shown(1));
}

// Markers follow the projection as written: a point behind the eye projects to a depth of 1
// and more at the place of its opposite point, which is where the marker shows; a point in
// front of the eye projects below 1 and its marker goes off the screen. Descriptions are
// therefore authored with the opposite point.
TEST_F(KaWarpMarkerTest, MarkersShowAtTheProjectionOfTheirOppositePoint)
{
    scene.setMarkersEnabled(true);
    scene.setMarker("anim", 2, 0);
    scene.setMarker("anim", 2, 1);
    scene.setMarker("obj", 2, 0);
    frame();
    // Behind the eye at (0, 0, 500): the centre of the 64 × 64 window.
    const float sx = 480.0f / 64.0f;
    const float sy = 320.0f / 64.0f;
    EXPECT_EQ(display(0).button.button.position().z, -999.0f);
    EXPECT_NEAR(display(0).button.upSprite.position().x, sx * (32 - 8), 0.01f);
    EXPECT_NEAR(display(0).button.upSprite.position().y, sy * (32 - 8), 0.01f);
    EXPECT_EQ(display(0).button.upSprite.scale(), KaVector3f32(sx, sy, 1.0f));
    // In front of the eye: off the screen.
    EXPECT_EQ(display(1).button.upSprite.position(), KaVector3f32(-16, -16, -999));
    // (250, 250, 500) lands on (-250, -250, -500): a quarter of the window from its corner.
    EXPECT_NEAR(display(2).button.upSprite.position().x, sx * (16 - 8), 0.1f);
    EXPECT_NEAR(display(2).button.upSprite.position().y, sy * (16 - 8), 0.1f);
}

// Whatever the window size, the middle of the drawn picture lies on the projected point: the
// scale that keeps the picture's size in window pixels must not move it off that point.
TEST_F(KaWarpMarkerTest, MarkerPictureIsCentredOnTheProjectedPointAtEveryWindowSize)
{
    scene.setMarkersEnabled(true);
    scene.setMarker("obj", 2, 0);
    struct Window { float width, height; };
    for (const Window window : {Window{960, 640}, Window{800, 600}}) {
        SCOPED_TRACE(testing::Message() << window.width << "x" << window.height);
        scene.setViewportSize(KaVector3f32(window.width, window.height, 0.0f));
        frame();
        const KaVector3f32 projected = scene.camera().projectPoint(display(2).position);
        ASSERT_GE(projected.z, 1.0f);
        KaSprite& picture = display(2).button.upSprite;
        const KaVector3f32 half(picture.size().x / 2.0f, picture.size().y / 2.0f, 0.0f);
        const KaVector3f32 middle = picture.worldTransformationMatrix().transform(half);
        // Logical units back to window pixels.
        EXPECT_NEAR(middle.x * window.width / 480.0f, projected.x, 1.0f);
        EXPECT_NEAR(middle.y * window.height / 320.0f, projected.y, 1.0f);
    }
}

// A marker's click fires objectHit with the marker's name; pressing an animation or an exit
// stops their markers' buttons from reacting until they are reset.
TEST_F(KaWarpMarkerTest, ClicksOnMarkersAndPressesOnTheirOwners)
{
    scene.setMarkersEnabled(true);
    scene.setMarker("Warp_A", 2, 0);
    scene.setMarker("anim", 2, 0);
    display(3).button.button.onClick.call();
    EXPECT_EQ(hits.names, std::vector<std::string>{"3D\\Warp_A"});

    scene.putObject("obj", true);
    scene.setAnimationFrame(0, "anim", true);
    input()->setMousePosition(KaVector2s32(16, 16), 0);
    scene.onMousePress();
    EXPECT_EQ(scene.pressedAnimation(), scene.animation("anim"));
    EXPECT_FALSE(display(0).button.button.isActive());
    EXPECT_FALSE(display(1).button.button.isActive());
    EXPECT_TRUE(display(2).button.button.isActive()) << "bound to another object";
    input()->setMousePosition(KaVector2s32(48, 16), 0);
    scene.onMousePress();
    EXPECT_NE(scene.pressedExit(), nullptr);
    EXPECT_FALSE(display(3).button.button.isActive());
    scene.resetMarkerButtons();
    EXPECT_TRUE(display(0).button.button.isActive());
    EXPECT_TRUE(display(3).button.button.isActive());
}

// A handler of a marker's click may drop the markers or unload the scene: the markers go at
// the end of the frame, after the click has been dispatched.
TEST_F(KaWarpMarkerTest, MarkerHandlersMayDropTheMarkers)
{
    scene.setMarkersEnabled(true);
    scene.setMarker("Warp_A", 2, 0);
    KaButton& button = display(3).button.button;
    hits.action = [&] { scene.setActive(false, true); };
    button.onClick.call();
    EXPECT_EQ(scene.markers().count(), 0u);
    EXPECT_EQ(hits.names.size(), 1u);
    deleteDeferredObjects();

    scene.setActive(true, false);
    KaSceneWarp description;
    description.load(folder.file("scene.xml").c_str(), &scene);
    ASSERT_EQ(scene.markers().count(), 4u);
    scene.setMarker("Warp_A", 2, 0);
    hits.action = [&] { scene.unload(); };
    display(3).button.button.onClick.call();
    EXPECT_EQ(scene.markers().count(), 0u);
    EXPECT_EQ(hits.names.size(), 2u);
}

// The scene's colour fades its markers: alpha 0 to 255 becomes opacity 0 to 1.
TEST_F(KaWarpMarkerTest, TheSceneColourFadesTheMarkers)
{
    scene.setColor(KaColor(255, 255, 255, 51));
    EXPECT_FLOAT_EQ(display(0).button.upSprite.opacity(), 0.2f);
    scene.setMarkersOpacity(0.5f);
    EXPECT_FLOAT_EQ(display(3).button.upSprite.opacity(), 0.5f);
}
