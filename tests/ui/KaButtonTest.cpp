#include "ui/KaButton.h"

#include "ui/KaScreen.h"
#include "support/FakeClock.h"
#include "ui/UiTestSupport.h"
#include "ui/UiWindowTest.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A button that logs its signals.
struct LoggedButton : KaButton {
    LoggedButton(Log* log, const std::string& name, float x, float y, float w, float h, float z = 0)
    {
        setSize(KaVector3f32(w, h, 0));
        setPosition(KaVector3f32(x, y, z));
        onPressed.add(this, &LoggedButton::pressedEvent);
        onReleased.add(this, &LoggedButton::releasedEvent);
        onClick.add(this, &LoggedButton::clickEvent);
        onDropped.add(this, &LoggedButton::droppedEvent);
        m_log = log;
        m_name = name;
    }
    bool pressedEvent() { return note("pressed"); }
    bool releasedEvent() { return note("released"); }
    bool clickEvent() { return note("click"); }
    bool droppedEvent() { return note("dropped"); }
    bool note(const char* what)
    {
        m_log->push_back(m_name + " " + what);
        return false;
    }
    Log* m_log;
    std::string m_name;
};

// Logs the presses and releases no callback consumed.
struct Unhandled {
    explicit Unhandled(Log* log) : listener(log, "")
    {
        input()->onMouseDownUnhandled().add(&listener, &test::InputListener::onUnhandledDown);
        input()->onMouseUpUnhandled().add(&listener, &test::InputListener::onUnhandledUp);
    }
    ~Unhandled()
    {
        input()->onMouseDownUnhandled().remove(&listener, &test::InputListener::onUnhandledDown);
        input()->onMouseUpUnhandled().remove(&listener, &test::InputListener::onUnhandledUp);
    }
    static KaInputMgr* input() { return KaSingleton<KaInputMgr>::instance(); }
    test::InputListener listener;
};

// Buttons in screen units with y growing upward, driven through the input manager from a fake
// window 200 x 100 with identity mappings: the window point (x, y) is the screen point
// (x, 100 - y).
class KaButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KaScreen::instance()->size = KaVector3f32(200, 100, 0);
        manager()->window = &window;
        manager()->init();
        // The singleton may have polled long ago: the first poll would read nothing.
        manager()->update();
        KaInputMgrWrapper::instance()->setScale(KaVector3f32(1, 1, 1));
        KaInputMgrWrapper::instance()->setOffset(0, 0);
        KaInputMgrWrapper::instance()->setAngle(0);
    }
    void TearDown() override
    {
        manager()->window = nullptr;
        KaScreen::instance()->size = KaVector3f32();
    }
    static KaInputMgr* manager() { return KaSingleton<KaInputMgr>::instance(); }

    // Moves the pointer to the screen point (x, y) and polls.
    void moveTo(int x, int y)
    {
        window.moveTo(x, 100 - y);
        poll();
    }
    void press(int x, int y)
    {
        window.moveTo(x, 100 - y);
        window.press();
        poll();
    }
    void release(int x, int y)
    {
        window.moveTo(x, 100 - y);
        window.release();
        poll();
    }
    void poll()
    {
        clock.advanceMilliseconds(16);
        manager()->update();
    }

    test::FakeClock clock;
    test::FakeWindow window;
    Log log;
};

} // namespace

TEST_F(KaButtonTest, APressAndAReleaseInsideClick)
{
    LoggedButton button(&log, "b", 10, 10, 50, 20);
    button.setEnable(true);
    EXPECT_TRUE(button.isEnabled());
    press(20, 15);
    EXPECT_TRUE(button.isPressed());
    // Moving 25 units while held, still inside, does not cancel the click.
    moveTo(45, 25);
    release(45, 25);
    EXPECT_EQ(log, (Log{"b pressed", "b released", "b click"}));
    EXPECT_FALSE(button.isPressed());
}

TEST_F(KaButtonTest, TheNearestButtonTakesThePressUnlessItLetsItThrough)
{
    Unhandled unhandled(&log);
    LoggedButton back(&log, "back", 0, 0, 100, 50, 1);
    LoggedButton front(&log, "front", 20, 10, 40, 20, 2);
    back.setEnable(true);
    front.setEnable(true);
    press(30, 20);
    release(30, 20);
    EXPECT_EQ(log, (Log{"front pressed", "front released", "front click"}));

    log.clear();
    front.clickPassThrough = true;
    press(30, 20);
    release(30, 20);
    // The release catchers run first, in the order the buttons were enabled.
    EXPECT_EQ(log, (Log{"front pressed", "back pressed", "back released", "front released", "front click",
                        "back click"}));

    // Outside the front button only the back one answers.
    log.clear();
    press(80, 40);
    release(80, 40);
    EXPECT_EQ(log, (Log{"back pressed", "back released", "back click"}));
}

TEST_F(KaButtonTest, LeavingWhileHeldReleasesTheLookAndCancelsTheClick)
{
    LoggedButton button(&log, "b", 10, 10, 50, 20);
    button.setEnable(true);
    press(20, 20);
    moveTo(100, 80);
    release(100, 80);
    EXPECT_EQ(log, (Log{"b pressed", "b released"}));

    // Out and back in: pressed again, and the release inside clicks once.
    log.clear();
    press(20, 20);
    moveTo(100, 80);
    moveTo(30, 20);
    release(30, 20);
    EXPECT_EQ(log, (Log{"b pressed", "b released", "b pressed", "b released", "b click"}));
}

TEST_F(KaButtonTest, AReleaseThatEndsNoPressIsSwallowedWithoutAClick)
{
    Unhandled unhandled(&log);
    LoggedButton button(&log, "b", 10, 10, 50, 20);
    LoggedButton behind(&log, "behind", 0, 0, 100, 50, -1);
    button.setEnable(true);
    behind.setEnable(true);
    press(80, 40);
    log.clear();
    release(20, 20);
    EXPECT_EQ(log, (Log{"behind released"})) << "no click, and nothing behind the button hears it";
}

TEST_F(KaButtonTest, EdgesAreInsideOnTheLeftAndBottomOnly)
{
    LoggedButton button(&log, "b", 10, 10, 50, 20);
    struct Case {
        int x, y;
        bool inside;
    };
    const Case cases[] = {{10, 10, true}, {59, 29, true}, {60, 15, false}, {30, 30, false}, {9, 15, false},
                          {30, 9, false}};
    for (const Case& c : cases)
        EXPECT_EQ(button.isMouseIn(KaVector2s32(c.x, c.y)), c.inside) << c.x << "," << c.y;
    // Turned buttons test in their own space.
    button.setRotation(90);
    button.setRotationCenter(0, 0, 0);
    EXPECT_TRUE(button.isMouseIn(KaVector2s32(0, 40)));
    EXPECT_FALSE(button.isMouseIn(KaVector2s32(20, 15)));
    // A button of no size contains nothing.
    button.setSize(KaVector3f32(0, 0, 0));
    EXPECT_FALSE(button.isMouseIn(KaVector2s32(10, 10)));
}

TEST_F(KaButtonTest, AFlatScaleWithoutDepthHitsLikeTheSameScaleWithDepth)
{
    // The GUI files give a "scale" without z as a z scale of 0.
    LoggedButton flat(&log, "flat", 10, 10, 50, 20);
    LoggedButton deep(&log, "deep", 10, 10, 50, 20);
    flat.setScale(KaVector3f32(2, 3, 0));
    deep.setScale(KaVector3f32(2, 3, 1));
    int inside = 0;
    for (int y = 0; y < 120; y += 5) {
        for (int x = 0; x < 160; x += 5) {
            const bool expected = deep.isMouseIn(KaVector2s32(x, y));
            EXPECT_EQ(flat.isMouseIn(KaVector2s32(x, y)), expected) << x << "," << y;
            inside += expected;
        }
    }
    EXPECT_GT(inside, 10 * 4) << "the scaled area holds more than the 10 x 4 points of the unscaled one";
    flat.setScale(KaVector3f32(0, 2, 1));
    EXPECT_FALSE(flat.isMouseIn(KaVector2s32(10, 15))) << "a button flattened to a line contains nothing";
}

TEST_F(KaButtonTest, DisablingWhilePressedReleasesAndADisabledButtonIgnoresTheMouse)
{
    Unhandled unhandled(&log);
    LoggedButton button(&log, "b", 10, 10, 50, 20);
    button.setEnable(true);
    press(20, 20);
    button.setEnable(false);
    release(20, 20);
    EXPECT_EQ(log, (Log{"b pressed", "b released", "unhandled up"}));
    log.clear();
    press(20, 20);
    moveTo(25, 20);
    release(20, 20);
    EXPECT_EQ(log, (Log{"unhandled down", "unhandled up"}));
    EXPECT_FALSE(button.isPressed());
}

TEST_F(KaButtonTest, AnInactiveButtonSwallowsWithoutReacting)
{
    Unhandled unhandled(&log);
    LoggedButton button(&log, "b", 10, 10, 50, 20);
    button.setEnable(true);
    button.setActive(false);
    // The press over it is swallowed; the release is let through.
    press(20, 20);
    release(20, 20);
    EXPECT_EQ(log, (Log{"unhandled up"}));
    log.clear();
    button.setActive(true);
    press(20, 20);
    button.setActive(false);
    EXPECT_EQ(log, (Log{"b pressed", "b released"}));
}

TEST_F(KaButtonTest, MovingAnEnabledButtonRegistersItAtItsNewDepth)
{
    LoggedButton low(&log, "low", 0, 0, 100, 50, 1);
    LoggedButton high(&log, "high", 0, 0, 100, 50, 2);
    low.setEnable(true);
    high.setEnable(true);
    low.setPosition(KaVector3f32(0, 0, 3));
    press(50, 25);
    release(50, 25);
    EXPECT_EQ(log, (Log{"low pressed", "low released", "low click"}));
}

TEST_F(KaButtonTest, AMovableButtonFollowsThePointerAndGoesHomeWhenDropped)
{
    LoggedButton button(&log, "b", 10, 10, 20, 20);
    button.movable = true;
    button.setEnable(true);
    press(15, 15);
    moveTo(55, 35);
    EXPECT_EQ(button.position(), KaVector3f32(50, 30, 0));
    release(55, 35);
    EXPECT_EQ(log, (Log{"b pressed", "b released", "b click", "b dropped"}));
    EXPECT_EQ(button.position(), KaVector3f32(10, 10, 0)) << "back where the press took it";
}

TEST_F(KaButtonTest, TrackingOutsideRecordsEveryPress)
{
    LoggedButton button(&log, "b", 10, 10, 50, 20);
    button.trackOutside = true;
    button.setEnable(true);
    press(100, 80);
    // The pointer held outside comes in: the button shows pressed.
    moveTo(20, 20);
    EXPECT_TRUE(button.isPressed());
    release(20, 20);
    EXPECT_EQ(log, (Log{"b pressed", "b released", "b click"}));
}

TEST_F(KaButtonTest, ADeletedButtonLeavesNoCallbackBehind)
{
    const unsigned moves = KaInputMgrWrapper::instance()->onMouseMove().count();
    const unsigned downs = KaInputMgrWrapper::instance()->onMouseDown().count();
    {
        LoggedButton button(&log, "b", 10, 10, 50, 20);
        button.setEnable(true);
        EXPECT_EQ(KaInputMgrWrapper::instance()->onMouseMove().count(), moves + 1);
        EXPECT_EQ(KaInputMgrWrapper::instance()->onMouseDown().count(), downs + 1);
    }
    EXPECT_EQ(KaInputMgrWrapper::instance()->onMouseMove().count(), moves);
    EXPECT_EQ(KaInputMgrWrapper::instance()->onMouseDown().count(), downs);
    EXPECT_EQ(KaInputMgrWrapper::instance()->onMouseUp().count(), 0u);
    press(20, 20);
    release(20, 20);
    EXPECT_TRUE(log.empty());
}

// The whole road of a click: system events, the window procedure, the poll, the button.
using KaButtonThroughTheWindow = UiWindowTest;

TEST_F(KaButtonThroughTheWindow, AClickPostedToTheWindowReachesTheButton)
{
    test::FakeClock clock;
    Log log;
    LoggedButton button(&log, "b", 10, 10, 20, 20);
    button.setEnable(true);
    PlatformWindow& system = window()->platformWindow();

    // Window pixel (15, kHeight - 15) is the screen point (15, 15); a quick press and release
    // queued in one frame still make a click, both edges reaching the button in order.
    system.postMouseMove(15, kHeight - 15);
    system.postButton(PlatformEvent::Left, true, 15, kHeight - 15);
    system.postButton(PlatformEvent::Left, false, 15, kHeight - 15);
    for (int turn = 0; turn < 3; ++turn) {
        window()->processMessage();
        clock.advanceMilliseconds(16);
        KaSingleton<KaInputMgr>::instance()->update();
    }
    EXPECT_EQ(log, (Log{"b pressed", "b released", "b click"}));
}
