// Looking around by dragging: the angle setters, drags, the slow-down after a release and the
// click threshold.
#include "GameTestSupport.h"
#include "ui/UiTestSupport.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace gametest;

namespace {

const KaColor kFaces[] = {{250, 0, 0, 255}, {0, 250, 0, 255}, {0, 0, 250, 255},
                          {250, 250, 0, 255}, {0, 250, 250, 255}, {250, 0, 250, 255}};

class GameWarpView : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        writeScene("3D/a.wp", kFaces[3], {}, eventScript("a"), {std::begin(kFaces), std::end(kFaces)});
        enterGame();
        game.ChangeWarp("3D/a.wp");
        game.currentWarp()->putObject("obj", true);
    }

    // Presses at from, moves there in steps of at most 10 units, rests still for 100 ms (so
    // nothing coasts) and releases.
    void drag(int fromX, int fromY, int toX, int toY)
    {
        press(fromX, fromY);
        const int steps = std::max(1, std::max(std::abs(toX - fromX), std::abs(toY - fromY)) / 10);
        for (int i = 1; i <= steps; ++i)
            moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
        advance(100);
        release(toX, toY);
    }

    bool objectHit() { return events().find("OnWarpObjectHit:obj") != std::string::npos; }

    // A flick from (100, 160) to (200, 160): the press, ten moves of 10 units evenly spread
    // over durationMs and the release with the last move, each recorded by the window at its
    // time. Game frames come at the given times (ms from the press; after the events of the
    // same time), then frames of 20 ms for half a second. The yaw the view ends at.
    float flickTurn(int durationMs, const std::vector<int>& frames)
    {
        game.setYaw(0.0f);
        game.setPitch(0.0f);
        PlatformWindow& platform = window()->platformWindow();
        int now = 0;
        size_t frame = 0;
        auto framesBefore = [&](int ms) {
            for (; frame < frames.size() && frames[frame] < ms; ++frame) {
                clock.advanceMilliseconds(uint64_t(frames[frame] - now));
                now = frames[frame];
                gameFrame();
            }
        };
        for (int i = 0; i <= 10; ++i) {
            const int ms = durationMs * i / 10;
            framesBefore(ms);
            clock.advanceMilliseconds(uint64_t(ms - now));
            now = ms;
            const int x = 100 + 10 * i;
            platform.postMouseMove(x, 160);
            if (i == 0)
                platform.postButton(PlatformEvent::Left, true, x, 160);
            if (i == 10)
                platform.postButton(PlatformEvent::Left, false, x, 160);
            window()->processMessage();
        }
        framesBefore(std::numeric_limits<int>::max());
        advance(500);
        EXPECT_FALSE(game.isDragging());
        return game.yaw();
    }
};

TEST_F(GameWarpView, AnglesAndSpeedsAreKeptWithinTheirRanges)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float in;
        float yaw;
        float pitch;
        float speed;
    };
    const Case cases[] = {
        {370.0f, 10.0f, 45.0f, 370.0f},     {-725.0f, -5.0f, -55.0f, -725.0f},
        {360.0f, 0.0f, 45.0f, 360.0f},      {30.0f, 30.0f, 30.0f, 30.0f},
        {-50.0f, -50.0f, -50.0f, -50.0f},   {20000.0f, 200.0f, 45.0f, 10000.0f},
        {-20000.0f, -200.0f, -55.0f, -10000.0f}, {inf, 0.0f, 0.0f, 0.0f},
        {-inf, 0.0f, 0.0f, 0.0f},           {nan, 0.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        game.setYaw(c.in);
        game.setPitch(c.in);
        game.setYawSpeed(c.in);
        game.setPitchSpeed(c.in);
        EXPECT_EQ(game.yaw(), c.yaw) << c.in;
        EXPECT_EQ(game.pitch(), c.pitch) << c.in;
        EXPECT_EQ(game.yawSpeed(), c.speed) << c.in;
        EXPECT_EQ(game.pitchSpeed(), c.speed) << c.in;
    }
}

TEST_F(GameWarpView, DraggingTurnsTheViewHalfADegreePerUnit)
{
    struct Case {
        bool inverse;
        int fromX, fromY, toX, toY;
        float yaw;
        float pitch;
    };
    const Case cases[] = {
        {false, 100, 160, 200, 160, -50.0f, 0.0f},
        {true, 100, 160, 200, 160, 50.0f, 0.0f},
        {false, 240, 100, 240, 140, 0.0f, 20.0f},
        {true, 240, 100, 240, 140, 0.0f, -20.0f},
        {false, 240, 20, 240, 300, 0.0f, 45.0f},
        {false, 240, 300, 240, 20, 0.0f, -55.0f},
    };
    for (const Case& c : cases) {
        Application::instance()->InverseLook = c.inverse;
        game.setYaw(0.0f);
        game.setPitch(0.0f);
        drag(c.fromX, c.fromY, c.toX, c.toY);
        EXPECT_FLOAT_EQ(game.yaw(), c.yaw) << c.inverse << " " << c.toX << "," << c.toY;
        EXPECT_FLOAT_EQ(game.pitch(), c.pitch) << c.inverse << " " << c.toX << "," << c.toY;
        EXPECT_FALSE(game.isDragging());
    }
    Application::instance()->InverseLook = false;
}

TEST_F(GameWarpView, TurningTheViewShowsTheFaceOnThatSide)
{
    struct Case {
        float yaw;
        float pitch;
        int face;
    };
    const Case cases[] = {{0, 0, 3}, {-90, 0, 4}, {90, 0, 5}, {180, 0, 2}, {0, 45, 0}, {0, -55, 1}};
    for (const Case& c : cases) {
        game.setYaw(c.yaw);
        game.setPitch(c.pitch);
        gameFrame();
        const KaColor& expected = kFaces[c.face];
        EXPECT_EQ(pixel(240, 160), rgba(expected.r, expected.g, expected.b)) << c.yaw << "/" << c.pitch;
    }
}

TEST_F(GameWarpView, AReleaseCloserThanTwentyUnitsToItsPressIsAClick)
{
    struct Case {
        int dx, dy;
        bool click;
    };
    const Case cases[] = {{0, 0, true}, {19, 0, true}, {20, 0, false}, {0, 19, true},
                          {12, 15, true}, {12, 16, false}};
    for (const Case& c : cases) {
        game.setYaw(0.0f);
        game.setPitch(0.0f);
        game.context().setGlobal("events", "");
        drag(110, 60, 110 + c.dx, 60 + c.dy);
        EXPECT_EQ(objectHit(), c.click) << c.dx << "," << c.dy;
    }
}

TEST_F(GameWarpView, AFlickKeepsTurningAndComesToRestAfter400Milliseconds)
{
    struct Case {
        bool inverse;
        float direction;
    };
    for (const Case& c : {Case{false, -1.0f}, Case{true, 1.0f}}) {
        Application::instance()->InverseLook = c.inverse;
        game.setYaw(0.0f);
        press(100, 160);
        for (int x = 110; x <= 200; x += 10) {
            clock.advanceMilliseconds(10);
            moveTo(x, 160);
        }
        release(200, 160);
        const float released = game.yaw();
        // The yaw moves against its speed: the speed's sign follows the drag.
        EXPECT_LT(c.direction * game.yawSpeed(), -1.0f);
        advance(200);
        const float coasting = game.yaw();
        EXPECT_GT(c.direction * (coasting - released), 1.0f) << "still turning the same way";
        advance(220);
        EXPECT_EQ(game.yawSpeed(), 0.0f);
        EXPECT_EQ(game.pitchSpeed(), 0.0f);
        const float rest = game.yaw();
        advance(200);
        EXPECT_EQ(game.yaw(), rest);
    }
    Application::instance()->InverseLook = false;
}

// The view turns by the drag and coasts on by an amount set by the flick alone: frames that
// come late, unevenly, or once for the whole flick (the press and the release within one frame)
// change nothing, and no flick is lost.
TEST_F(GameWarpView, TheSameFlickTurnsTheViewAlikeHoweverTheFramesFell)
{
    std::vector<int> even;
    for (int ms = 5; ms < 600; ms += 10)
        even.push_back(ms);
    const std::vector<int> uneven[] = {
        {3, 4, 47, 130, 131, 132, 390},
        {250},          // the first frame long after the release
        {60, 61, 1000}, // one frame over the release and the whole coasting
        {},             // no frame before the coasting has ended
    };
    for (int duration : {100, 30, 0}) {
        const float reference = flickTurn(duration, even);
        // 50 degrees of drag; then the last 0.05 s of the flick sets the speed the view
        // coasts on with. Made all at once, the flick is one jump of the pointer, which has no
        // speed: the view stays where the drag left it.
        if (duration > 0) {
            EXPECT_LT(reference, -60.0f) << duration;
        } else {
            EXPECT_EQ(reference, -50.0f);
        }
        for (const std::vector<int>& frames : uneven)
            EXPECT_NEAR(flickTurn(duration, frames), reference, 0.05f) << duration << " ms, frames " << frames.size();
    }
    // 1000 units a second at the release of the slowest flick: 500 degrees a second, slowing
    // to rest in 0.4 s with 0.2867 of that speed on average.
    EXPECT_NEAR(flickTurn(100, even), -50.0f - 500.0f * 0.4f * 0.28667f, 0.1f);
}

// A drag whose path came in one jump (pressed, moved and released at once, or released a
// moment after the jump, as a remote or scripted drag makes it) turns the view by the drag
// alone: the view does not fly on, round to near where it started.
TEST_F(GameWarpView, ADragMadeInOneJumpTurnsTheViewByTheDragAlone)
{
    PlatformWindow& platform = window()->platformWindow();
    struct Case {
        int units;
        int releaseAfterMs;
    };
    for (const Case c : {Case{200, 0}, Case{200, 20}, Case{-150, 5}}) {
        SCOPED_TRACE(c.units);
        game.setYaw(0.0f);
        game.setPitch(0.0f);
        pause();
        platform.postMouseMove(240, 160);
        platform.postButton(PlatformEvent::Left, true, 240, 160);
        platform.postMouseMove(240 + c.units, 160);
        window()->processMessage();
        clock.advanceMilliseconds(uint64_t(c.releaseAfterMs));
        platform.postButton(PlatformEvent::Left, false, 240 + c.units, 160);
        window()->processMessage();
        advance(500);
        EXPECT_FALSE(game.isDragging());
        EXPECT_EQ(game.yaw(), -0.5f * float(c.units));
    }
}

// A quick move of the pointer ending in a click (a hand flicking to an object and clicking it at
// once) clicks it and leaves the view where it was.
TEST_F(GameWarpView, AClickRightAfterAQuickMoveLeavesTheViewStill)
{
    game.setYaw(0.0f);
    game.setPitch(0.0f);
    moveTo(300, 160);
    for (int x = 280; x >= 120; x -= 40) {
        clock.advanceMilliseconds(5);
        moveTo(x, 60);
    }
    press(110, 60);
    release(110, 60);
    advance(400);
    EXPECT_TRUE(objectHit());
    EXPECT_EQ(game.yaw(), 0.0f);
    EXPECT_EQ(game.pitch(), 0.0f);
}

TEST_F(GameWarpView, APressStopsTheCoastingAtOnce)
{
    press(100, 160);
    for (int x = 110; x <= 200; x += 10) {
        clock.advanceMilliseconds(10);
        moveTo(x, 160);
    }
    release(200, 160);
    const float released = game.yaw();
    advance(60);
    ASSERT_NE(game.yaw(), released) << "the view coasts after the flick";
    ASSERT_NE(game.yawSpeed(), 0.0f);
    press(200, 160);
    const float held = game.yaw();
    advance(200);
    EXPECT_EQ(game.yaw(), held);
    release(200, 160);
}

TEST_F(GameWarpView, AReleaseTakenByAWidgetStillEndsTheDrag)
{
    press(100, 160);
    ASSERT_TRUE(game.isDragging());
    // The release never reaches the look callbacks: the button is seen up at the next frame.
    KaInputMgrWrapper::instance()->onMouseUp().remove(&game, &GameWarp::onLookRelease);
    release(150, 160);
    EXPECT_FALSE(game.isDragging());
    KaInputMgrWrapper::instance()->onMouseUp().add(&game, &GameWarp::onLookRelease, -1000.0f);
}

TEST_F(GameWarpView, AReleaseWhosePressAScreenTookClicksNothingUnderIt)
{
    std::vector<std::string> log;
    // A screen above the scene that takes presses and releases while it is up.
    test::InputListener screen(&log, "screen", true);
    KaInputMgrWrapper* input = KaInputMgrWrapper::instance();
    // A press on the object whose release a screen opened in between took.
    press(110, 60);
    input->onMouseUp().add(&screen, &test::InputListener::onUp, 1000.0f);
    release(110, 60);
    input->onMouseUp().remove(&screen, &test::InputListener::onUp);
    // A press the screen takes; the screen goes before the release.
    input->onMouseDown().add(&screen, &test::InputListener::onDown, 1000.0f);
    press(110, 60);
    input->onMouseDown().remove(&screen, &test::InputListener::onDown);
    release(110, 60);
    EXPECT_EQ(log, (std::vector<std::string>{"screen up 0", "screen down 0"}));
    EXPECT_FALSE(objectHit());
    // The next whole click on the object is one.
    click(110, 60);
    EXPECT_TRUE(objectHit());
}

TEST_F(GameWarpView, TheViewStaysStillWhileTheGameIsNotRunning)
{
    // The same drag turns a running game's view.
    drag(100, 160, 200, 160);
    ASSERT_FLOAT_EQ(game.yaw(), -50.0f);
    game.setYaw(0.0f);
    game.setRunning(false);
    drag(100, 160, 200, 160);
    EXPECT_EQ(game.yaw(), 0.0f);
    game.setRunning(true);
    // A view coasting when the game stops stays where it was, then and after.
    press(100, 160);
    for (int x = 110; x <= 200; x += 10) {
        clock.advanceMilliseconds(10);
        moveTo(x, 160);
    }
    release(200, 160);
    advance(60);
    ASSERT_NE(game.yawSpeed(), 0.0f);
    game.setRunning(false);
    gameFrame();
    const float stopped = game.yaw();
    advance(400);
    game.setRunning(true);
    advance(100);
    EXPECT_EQ(game.yaw(), stopped);
}

} // namespace
