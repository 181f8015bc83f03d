#include "ui/KaInputMgr.h"

#include "foundation/KaCore.h"
#include "ui/KaDeviceOrientation.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaScreen.h"
#include "support/FakeClock.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A listener of the key signal.
struct KeyListener {
    bool onKey(KaKey& key)
    {
        log->push_back("key " + std::to_string(key.code));
        return false;
    }
    Log* log;
};

using Listener = test::InputListener;

// Notes each press and release (and each move, once told) with the manager's pointer position
// at that moment.
struct PlaceListener {
    void listen()
    {
        input->onMouseDown().add(this, &PlaceListener::onDown);
        input->onMouseUp().add(this, &PlaceListener::onUp);
    }
    void listenToMoves() { input->onMouseMove().add(this, &PlaceListener::onMove); }
    bool onDown(unsigned) { return note("down "); }
    bool onUp(unsigned) { return note("up "); }
    bool onMove(unsigned) { return note("move "); }
    bool note(const char* what)
    {
        const KaVector2s32 p = input->mousePosition(0);
        log->push_back(what + std::to_string(p.x) + "," + std::to_string(p.y));
        return false;
    }
    KaInputMgr* input;
    Log* log;
};

// An input manager of its own reading a fake window 800 pixels high, with the clock in the
// test's hands.
class KaInputMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KaScreen::instance()->size = KaVector3f32(600, 800, 0);
        input.window = &window;
        input.init();
    }
    void TearDown() override { KaScreen::instance()->size = KaVector3f32(); }

    // Moves and polls 10 ms later.
    void moveAndPoll(int x, int y)
    {
        window.moveTo(x, y);
        poll();
    }
    void poll()
    {
        clock.advanceMilliseconds(10);
        input.update();
    }

    test::FakeClock clock;
    test::FakeWindow window;
    KaInputMgr input;
};

// A manager whose acceleration ring a test can fill.
class SampledInput : public KaInputMgr {
public:
    void setSample(int i, int16_t x, int16_t y, int16_t z)
    {
        m_accelerationSamples[i][0] = x;
        m_accelerationSamples[i][1] = y;
        m_accelerationSamples[i][2] = z;
    }
    void setNewest(int i) { m_accelerationIndex = i; }
};

} // namespace

TEST_F(KaInputMgrTest, WindowPointsBecomeScreenPointsWithYGrowingUpward)
{
    moveAndPoll(10, 790);
    EXPECT_EQ(input.mousePosition(0), KaVector2s32(10, 10));
    EXPECT_EQ(input.rawMousePosition(0), KaVector2s32(10, 790));
    EXPECT_EQ(input.pointerCount(), 1u);

    // The manager's own transform: translate(offset) x rotate(angle) x scale.
    input.setScale(KaVector3f32(2, 0.5f, 1));
    input.setAngle(90);
    input.setOffset(100, 50);
    moveAndPoll(10, 700);
    // (10, 100) scaled to (20, 50), turned a quarter to (-50, 20), moved to (50, 70); the
    // turn is not exact in floats and the result is truncated.
    const KaVector2s32 turned = input.mousePosition(0);
    EXPECT_NEAR(turned.x, 50, 1);
    EXPECT_NEAR(turned.y, 70, 1);
    EXPECT_EQ(input.scale(), KaVector3f32(2, 0.5f, 1));
    int16_t x = 0, y = 0;
    input.mousePositionShort(x, y, 0);
    EXPECT_EQ(x, turned.x);
    EXPECT_EQ(y, turned.y);

    // Pointers the window does not have answer nothing.
    EXPECT_EQ(input.mousePosition(4), KaVector2s32());
    EXPECT_FALSE(input.isMouseDown(4));
}

TEST_F(KaInputMgrTest, ThePollForwardsTheLeftButtonEdgesOnce)
{
    Log log;
    Listener listener(&log, "w");
    input.onMouseDown().add(&listener, &Listener::onDown, 1);
    input.onMouseUp().add(&listener, &Listener::onUp, 1);
    input.onMouseDownUnhandled().add(&listener, &Listener::onUnhandledDown);
    input.onMouseUpUnhandled().add(&listener, &Listener::onUnhandledUp);

    window.press();
    poll();
    EXPECT_TRUE(input.isMouseDown(0));
    // The window still shows the same edge: nothing more happens.
    poll();
    // The right button is never forwarded.
    window.setButtons(KaMainWindowBase::kLeftButton | KaMainWindowBase::kRightButton);
    poll();
    window.setButtons(KaMainWindowBase::kRightButton);
    poll();
    poll();
    EXPECT_FALSE(input.isMouseDown(0));
    EXPECT_EQ(log, (Log{"w down 0", "unhandled down", "w up 0", "unhandled up"}));
}

TEST_F(KaInputMgrTest, EveryButtonChangeBeforeAPollCountsOnceInOrderWhereItHappened)
{
    Log log;
    PlaceListener listener{&input, &log};
    listener.listen();
    poll();
    // Two clicks and a press within one frame, the pointer moving between them.
    window.moveTo(10, 790);
    window.press();
    window.moveTo(12, 788);
    window.release();
    window.moveTo(100, 700);
    window.press();
    window.release();
    window.press();
    window.moveTo(300, 300);
    poll();
    EXPECT_EQ(log, (Log{"down 10,10", "up 12,12", "down 100,100", "up 100,100", "down 100,100"}));
    EXPECT_TRUE(input.isMouseDown(0));
    EXPECT_EQ(input.mousePosition(0), KaVector2s32(300, 500)) << "the moves after the last change";
    // The changes were taken: the next poll repeats none.
    log.clear();
    poll();
    EXPECT_TRUE(log.empty());
}

TEST_F(KaInputMgrTest, EveryMoveWithTheButtonHeldComesInOrderAmongTheButtonChanges)
{
    Log log;
    PlaceListener listener{&input, &log};
    listener.listen();
    listener.listenToMoves();
    poll();
    log.clear();
    // Within one frame: a hover, a press, a drag round a corner, the release and a hover again.
    window.moveTo(5, 795);
    window.moveTo(10, 790);
    window.press();
    window.moveTo(10, 700);
    window.moveTo(100, 700);
    window.release();
    window.moveTo(300, 300);
    window.moveTo(310, 300);
    poll();
    EXPECT_EQ(log, (Log{"move 10,10", "down 10,10", "move 10,100", "move 100,100", "up 100,100", "move 310,500"}))
        << "only the last place of a hover counts";

    // A frame of 300 ms or more loses no turn of a drag either.
    window.press();
    poll();
    log.clear();
    window.moveTo(310, 200);
    window.moveTo(400, 200);
    clock.advanceMilliseconds(300);
    input.update();
    EXPECT_EQ(log, (Log{"move 310,600", "move 400,600"}));
    EXPECT_EQ(input.mousePosition(0), KaVector2s32(400, 600));
}

TEST_F(KaInputMgrTest, APollAfterAStallReadsNoMoveButEveryClick)
{
    Log log;
    PlaceListener listener{&input, &log};
    listener.listen();
    poll();
    const KaVector2s32 before = input.mousePosition(0);
    window.moveTo(40, 400);
    clock.advanceMilliseconds(300);
    input.update();
    EXPECT_EQ(input.mousePosition(0), before);
    EXPECT_TRUE(log.empty());

    // A click made while a frame took 300 ms or more.
    window.press();
    window.moveTo(42, 402);
    window.release();
    window.moveTo(60, 500);
    clock.advanceMilliseconds(450);
    input.update();
    EXPECT_EQ(log, (Log{"down 40,400", "up 42,398"}));
    EXPECT_EQ(input.mousePosition(0), KaVector2s32(42, 398)) << "the move after the click waits";
    // The next poll reads what the window still holds.
    clock.advanceMilliseconds(299);
    input.update();
    EXPECT_EQ(input.mousePosition(0), KaVector2s32(60, 300));
}

// A hold (a screen closed or opened by a click) keeps from what came to show the presses
// aimed at what was there: those made before the change showed, and the second click of a
// double click on it. Any other press counts, however soon after the change; releases come.
TEST_F(KaInputMgrTest, AHoldKeepsOnlyThePressesAimedAtWhatWasThereAndReleasesCome)
{
    Log log;
    PlaceListener listener{&input, &log};
    listener.listen();
    // A screen that closes on the first release (or press) after it is armed.
    struct Closer {
        KaInputMgr* input;
        Log* log;
        bool armed = false;
        bool close(unsigned)
        {
            if (armed) {
                armed = false;
                log->push_back("closed");
                input->holdPresses();
            }
            return false;
        }
    } closer{&input, &log};
    poll();

    // Two clicks within one frame; the first one's release closes the screen.
    input.onMouseUp().add(&closer, &Closer::close, -10);
    closer.armed = true;
    window.moveTo(10, 790);
    window.press();
    window.release();
    window.moveTo(20, 780);
    window.press();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"down 10,10", "up 10,10", "closed"}));
    EXPECT_FALSE(input.isMouseDown(0));

    // A new click a double click's time after the last one counts, though it comes in the
    // first frame that shows the closing.
    log.clear();
    clock.advanceMilliseconds(250);
    input.update();
    window.press();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"down 20,20", "up 20,20"}));

    // A double click whose first click closes: its second click, read after the closing
    // showed, reaches nothing, nor a third one as quick; a click a double click's time after
    // them counts.
    log.clear();
    closer.armed = true;
    window.press();
    window.release();
    poll();
    poll();
    clock.advanceMilliseconds(100);
    window.press();
    window.release();
    poll();
    clock.advanceMilliseconds(200);
    window.press();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"down 20,20", "up 20,20", "closed"}));
    clock.advanceMilliseconds(250);
    window.press();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"down 20,20", "up 20,20", "closed", "down 20,20", "up 20,20"}));
    input.onMouseUp().remove(&closer, &Closer::close);

    // The frame that shows a closing takes 600 ms: a click made meanwhile reaches nothing.
    log.clear();
    input.holdPresses();
    clock.advanceMilliseconds(300);
    window.press();
    window.release();
    clock.advanceMilliseconds(300);
    input.update();
    EXPECT_TRUE(log.empty());
    // A press a double click's time after it counts, though the frame that reads it is late.
    clock.advanceMilliseconds(250);
    window.press();
    clock.advanceMilliseconds(500);
    input.update();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"down 20,20", "up 20,20"}));

    // Closing on a press: its own release still comes, the next press does not.
    log.clear();
    clock.advanceMilliseconds(250);
    input.onMouseDown().add(&closer, &Closer::close, -10);
    closer.armed = true;
    window.press();
    window.release();
    window.press();
    poll();
    EXPECT_EQ(log, (Log{"down 20,20", "closed", "up 20,20"}));
    EXPECT_FALSE(input.isMouseDown(0));
    window.release();
    poll();
    clock.advanceMilliseconds(250);

    // Closing on a press released in a later frame: the double click's time runs from the
    // release, so a press 300 ms after the first press but 150 ms after its release is held.
    log.clear();
    closer.armed = true;
    window.press();
    poll();
    clock.advanceMilliseconds(140);
    window.release();
    poll();
    clock.advanceMilliseconds(140);
    window.press();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"down 20,20", "closed", "up 20,20"}));
    input.onMouseDown().remove(&closer, &Closer::close);
    clock.advanceMilliseconds(250);

    // Closed between two polls: what the window holds is dropped but for the releases.
    log.clear();
    window.press();
    poll();
    window.release();
    window.press();
    input.holdPresses();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"down 20,20", "up 20,20"}));
    EXPECT_FALSE(input.isMouseDown(0));
    // The next click counts once the double click's time has gone.
    log.clear();
    clock.advanceMilliseconds(250);
    window.press();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"down 20,20", "up 20,20"}));
}

// A screen that opens on its own (a line spoken when the last ended, a notice) holds only
// what was pressed before it showed: a click made once it shows reaches it at once.
TEST_F(KaInputMgrTest, AfterAHoldNoClickAskedForAClickOnWhatCameCountsAtOnce)
{
    Log log;
    PlaceListener listener{&input, &log};
    listener.listen();
    window.moveTo(20, 780);
    window.press();
    window.release();
    poll();
    clock.advanceMilliseconds(1000);
    log.clear();

    input.holdPresses();
    poll();
    window.press();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"down 20,20", "up 20,20"}));
}

TEST_F(KaInputMgrTest, TheNearestCallbackThatConsumesStopsTheOthers)
{
    Log log;
    Listener nearButton(&log, "near", true), farButton(&log, "far", true);
    input.onMouseDown().add(&farButton, &Listener::onDown, 1);
    input.onMouseDown().add(&nearButton, &Listener::onDown, 2);
    input.onMouseDownUnhandled().add(&nearButton, &Listener::onUnhandledDown);
    window.press();
    poll();
    EXPECT_EQ(log, (Log{"near down 0"}));

    log.clear();
    nearButton.consumes = false;
    farButton.consumes = false;
    window.release();
    poll();
    window.press();
    poll();
    EXPECT_EQ(log, (Log{"near down 0", "far down 0", "unhandled down"}));
}

TEST_F(KaInputMgrTest, MovesReportThePreviousPositionExceptRightAfterARelease)
{
    Log log;
    Listener listener(&log, "w");
    input.onMouseMove().add(&listener, &Listener::onMove);
    moveAndPoll(10, 790);
    moveAndPoll(20, 780);
    EXPECT_EQ(input.previousMousePosition(0), KaVector2s32(10, 10));
    // The same position again is no move.
    poll();
    EXPECT_EQ(log.size(), 2u);

    window.press();
    poll();
    window.release();
    poll();
    moveAndPoll(50, 700);
    EXPECT_EQ(input.previousMousePosition(0), KaVector2s32(50, 100)) << "no jump after a release";
    moveAndPoll(60, 700);
    EXPECT_EQ(input.previousMousePosition(0), KaVector2s32(50, 100));
    EXPECT_EQ(log.size(), 4u) << "every move is reported, with or without a button";
}

TEST_F(KaInputMgrTest, ASimulatedPressSwallowsTheNextRealChange)
{
    Log log;
    Listener listener(&log, "w");
    input.onMouseDown().add(&listener, &Listener::onDown);
    input.onMouseUp().add(&listener, &Listener::onUp);

    // Button up: the press is delivered at once; the real press only clears the flag and
    // the real release after it is delivered.
    input.simulateMouseDown(true, 0);
    EXPECT_EQ(log, (Log{"w down 0"}));
    window.press();
    poll();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"w down 0", "w up 0"}));

    // Button held: nothing fires; the real release is swallowed and the manager keeps the
    // button down until the following real press and release.
    log.clear();
    window.press();
    poll();
    log.clear();
    input.simulateMouseDown(true, 0);
    window.release();
    poll();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(input.isMouseDown(0));
    window.press();
    poll();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"w up 0"}));
    EXPECT_FALSE(input.isMouseDown(0));
}

TEST_F(KaInputMgrTest, TheSpeedFollowsTheLastTwentiethOfASecond)
{
    for (int i = 1; i <= 10; ++i)
        moveAndPoll(100 + 10 * i, 400);
    KaVector2s32 speed = input.mouseSpeed();
    EXPECT_NEAR(speed.x, 1000, 1);
    EXPECT_EQ(speed.y, 0);
    clock.advanceMilliseconds(50);
    EXPECT_EQ(input.mouseSpeed(), KaVector2s32(0, 0));
}

// The speed comes from the times the moves were made at, not from the polls that read them: a
// poll late after a burst of moves neither stretches nor squeezes it, and many moves at one
// instant make one step.
TEST_F(KaInputMgrTest, TheSpeedReadsEachMoveAtItsTimeHoweverThePollsFell)
{
    struct Case {
        const char* name;
        std::vector<int> polls; // ms after the press; one more comes after the last burst
    };
    const Case cases[] = {
        {"a poll after each burst", {10, 20, 30, 40, 50, 60, 70, 80, 90}},
        {"polls between the bursts", {25, 47, 93}},
        {"one poll after a long gap", {15}},
        {"no poll until the end", {}},
    };
    for (const Case& c : cases) {
        input.init();
        moveAndPoll(100, 400);
        window.press();
        poll();
        size_t next = 0;
        // A drag at 3000 units a second: every 10 ms a burst of thirty moves of one unit.
        for (int ms = 1; ms <= 100; ++ms) {
            clock.advanceMilliseconds(1);
            if (ms % 10 == 0) {
                for (int i = 0; i < 30; ++i)
                    window.moveTo(window.pointerPosition(0).x + 1, 400);
            }
            if (next < c.polls.size() && ms == c.polls[next]) {
                input.update();
                ++next;
            }
        }
        input.update();
        const KaVector2s32 speed = input.mouseSpeed();
        EXPECT_NEAR(speed.x, 3000, 1) << c.name;
        EXPECT_EQ(speed.y, 0) << c.name;
        window.release();
        poll();
    }
}

// A quick move that ends in a press is no part of the drag that follows: a click right after a
// flick of the pointer has no speed, and the drag's speed counts only its own moves.
TEST_F(KaInputMgrTest, TheSpeedStartsAgainAtEachPress)
{
    for (int i = 1; i <= 10; ++i)
        moveAndPoll(100 + 10 * i, 400);
    ASSERT_NE(input.mouseSpeed(), KaVector2s32(0, 0));
    window.press();
    poll();
    EXPECT_EQ(input.mouseSpeed(), KaVector2s32(0, 0));
    // Back by 30 units since the press, the pointer resting at the press before it: 600 units
    // a second over the last 0.05 s.
    for (int i = 1; i <= 3; ++i)
        moveAndPoll(200 - 10 * i, 400);
    const KaVector2s32 speed = input.mouseSpeed();
    EXPECT_NEAR(speed.x, -600, 1) << "the moves before the press are not counted";
    EXPECT_EQ(speed.y, 0);
}

// Set up again (each window test sets up the one manager of the process), the manager starts as
// a new one: no button down, no speed from the moves before, no release recorded before, no
// hold of presses from a screen closed before, and the first move's time counts from the set-up.
TEST_F(KaInputMgrTest, SetUpAgainTheManagerForgetsWhatCameBefore)
{
    Log log;
    Listener listener(&log, "w");
    input.onMouseDown().add(&listener, &Listener::onDown, 1);
    input.onMouseUp().add(&listener, &Listener::onUp, 1);
    for (int i = 1; i <= 10; ++i)
        moveAndPoll(100 + 10 * i, 400);
    window.press();
    poll();
    moveAndPoll(210, 400);
    // A hold the poll after it showed, and another one since, which holds the presses until
    // the next poll.
    input.holdPresses();
    poll();
    input.holdPresses();
    // Released in the window, not yet polled.
    window.release();
    ASSERT_TRUE(input.isMouseDown(0));
    ASSERT_NE(input.mouseSpeed(), KaVector2s32(0, 0));
    clock.advanceMilliseconds(40);
    log.clear();

    input.init();
    EXPECT_FALSE(input.isMouseDown(0));
    EXPECT_EQ(input.mouseSpeed(), KaVector2s32(0, 0));
    EXPECT_EQ(input.mousePosition(0), KaVector2s32(0, 0));
    // One move of 300 units to the right, 100 ms after the set-up: 3000 units a second.
    window.moveTo(300, 800);
    clock.advanceMilliseconds(100);
    input.update();
    EXPECT_TRUE(log.empty()) << "the release recorded before belonged to the manager before";
    const KaVector2s32 speed = input.mouseSpeed();
    EXPECT_NEAR(speed.x, 3000, 1);
    EXPECT_EQ(speed.y, 0);
    // A click within a double click's time of the closings before reaches its listeners.
    window.press();
    window.release();
    poll();
    EXPECT_EQ(log, (Log{"w down 0", "w up 0"}));
    input.onMouseDown().remove(&listener, &Listener::onDown);
    input.onMouseUp().remove(&listener, &Listener::onUp);
}

TEST_F(KaInputMgrTest, ALockedManagerIgnoresEveryChange)
{
    Log log;
    Listener listener(&log, "w");
    KeyListener keys{&log};
    input.onMouseDown().add(&listener, &Listener::onDown);
    input.onKey().add(&keys, &KeyListener::onKey);
    input.setLocked(true);
    moveAndPoll(10, 10);
    window.press();
    poll();
    input.setKeyState(3, true);
    input.setKeyState(3, false);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(input.mousePosition(0), KaVector2s32());
    input.setLocked(false);

    // Keys report when they go up; keys beyond 15 do not exist.
    input.setKeyState(3, true);
    input.setKeyState(3, true);
    input.setKeyState(3, false);
    input.setKeyState(16, true);
    input.setKeyState(16, false);
    input.setMousePosition16(-1, 7, 5);
    EXPECT_EQ(input.mousePosition(0), KaVector2s32(65535, 7));
    EXPECT_EQ(log, (Log{"key 3"}));
}

TEST(KaInputMgr, AccelerationAveragesTheNewestSamples)
{
    SampledInput input;
    for (int i = 0; i < 100; ++i)
        input.setSample(i, int16_t(i), int16_t(2 * i), -3);
    input.setNewest(9);
    const KaVector3f32 two = input.averageAcceleration(2);
    EXPECT_FLOAT_EQ(two.x, 8.5f);
    EXPECT_FLOAT_EQ(two.y, 17.0f);
    // Asked for more than the ring holds: the whole ring.
    EXPECT_FLOAT_EQ(input.averageAcceleration(500).x, 49.5f);
    EXPECT_EQ(input.averageAcceleration(0), KaVector3f32());
    int16_t x = 0, y = 0, z = 0;
    input.acceleration(x, y, z);
    EXPECT_EQ(x, 9);
    EXPECT_EQ(y, 18);
    EXPECT_EQ(z, -3);
}

// The wrapper reads the manager singleton through its own transform.
class KaInputMgrWrapperTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KaScreen::instance()->size = KaVector3f32(960, 640, 0);
        manager()->window = &window;
        manager()->init();
        // The singleton may have polled long ago: the first poll would read nothing.
        manager()->update();
        wrapper()->setScale(KaVector3f32(480.0f / 960, 320.0f / 640, 0));
        wrapper()->setAngle(0);
        wrapper()->setOffset(0, 0);
    }
    void TearDown() override
    {
        manager()->window = nullptr;
        KaScreen::instance()->size = KaVector3f32();
        KaSingleton<KaDeviceOrientation>::instance()->upsideDown = false;
        KaCore::instance()->setOrientationLocked(true);
    }
    static KaInputMgr* manager() { return KaSingleton<KaInputMgr>::instance(); }
    static KaInputMgrWrapper* wrapper() { return KaInputMgrWrapper::instance(); }
    void moveAndPoll(int x, int y)
    {
        window.moveTo(x, y);
        clock.advanceMilliseconds(10);
        manager()->update();
    }

    test::FakeClock clock;
    test::FakeWindow window;
};

TEST_F(KaInputMgrWrapperTest, PositionsComeOutInLogicalScreenUnits)
{
    moveAndPoll(480, 320);
    EXPECT_EQ(wrapper()->mousePosition(0), KaVector2s32(240, 160));
    moveAndPoll(960, 0);
    EXPECT_EQ(wrapper()->mousePosition(0), KaVector2s32(480, 320));
    EXPECT_EQ(wrapper()->previousMousePosition(0), KaVector2s32(240, 160));
    EXPECT_EQ(wrapper()->rawMousePosition(0), KaVector2s32(960, 0));
    EXPECT_EQ(manager()->mousePosition(0), KaVector2s32(960, 640)) << "the manager keeps its own units";
    int16_t x = 0, y = 0;
    wrapper()->mousePositionShort(x, y, 0);
    EXPECT_EQ(x, 480);
    EXPECT_EQ(y, 320);
    wrapper()->mousePositionShort2(x, y, 0);
    EXPECT_EQ(y, 320);

    // Turned a quarter and moved, as a portrait mapping would.
    wrapper()->setAngle(90);
    wrapper()->setOffset(480, 0);
    const KaVector2s32 portrait = wrapper()->mousePosition(0);
    EXPECT_NEAR(portrait.x, 480 - 320, 1);
    EXPECT_NEAR(portrait.y, 480, 1);
}

TEST_F(KaInputMgrWrapperTest, UpsideDownTurnsHalfAboutTheScreenCentreUnlessLocked)
{
    wrapper()->setScale(KaVector3f32(1, 1, 1));
    moveAndPoll(100, 600);
    KaSingleton<KaDeviceOrientation>::instance()->upsideDown = true;
    EXPECT_EQ(wrapper()->mousePosition(0), KaVector2s32(100, 40)) << "locked: upright";
    KaCore::instance()->setOrientationLocked(false);
    EXPECT_EQ(wrapper()->mousePosition(0), KaVector2s32(860, 600));
}

TEST_F(KaInputMgrWrapperTest, ListsAndButtonStateAreTheManagers)
{
    Log log;
    Listener listener(&log, "w");
    wrapper()->onMouseDown().add(&listener, &Listener::onDown);
    wrapper()->onMouseUp().add(&listener, &Listener::onUp);
    wrapper()->onMouseMove().add(&listener, &Listener::onMove);
    EXPECT_EQ(&wrapper()->onMouseDown(), &manager()->onMouseDown());
    EXPECT_EQ(&wrapper()->onMouseMoved(), &manager()->onMouseMoved());
    EXPECT_NE(&wrapper()->onMouseDownUnhandled(), &manager()->onMouseDownUnhandled());

    moveAndPoll(10, 10);
    window.press();
    clock.advanceMilliseconds(10);
    manager()->update();
    EXPECT_TRUE(wrapper()->isMouseDown(0));
    window.release();
    clock.advanceMilliseconds(10);
    manager()->update();
    EXPECT_EQ(log, (Log{"w move 0", "w down 0", "w up 0"}));
    wrapper()->onMouseDown().remove(&listener, &Listener::onDown);
    wrapper()->onMouseUp().remove(&listener, &Listener::onUp);
    wrapper()->onMouseMove().remove(&listener, &Listener::onMove);
}

TEST_F(KaInputMgrWrapperTest, TheSpeedIsTurnedAndScaledButNotMoved)
{
    for (int i = 1; i <= 10; ++i)
        moveAndPoll(100 + 10 * i, 400);
    wrapper()->setOffset(1000, 1000);
    KaVector2s32 speed = wrapper()->mouseSpeed();
    EXPECT_NEAR(speed.x, 500, 1);
    EXPECT_EQ(speed.y, 0);
    wrapper()->setAngle(90);
    speed = wrapper()->mouseSpeed();
    EXPECT_EQ(speed.x, 0);
    EXPECT_NEAR(speed.y, 500, 1);
}
