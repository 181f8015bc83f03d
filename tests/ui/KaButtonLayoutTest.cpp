/*
 * Tests KaButtonLayout and KaCheckboxLayout by sending mouse events through UiClickTest's window
 * helpers (moveTo, press, release, click) and checking the logged signals, the state and which
 * looks are shown. makeButton adds a 20 x 10 button to the window and connects its four signals to
 * the shared log through SignalCounter objects. Buttons added later are the nearer ones in these
 * tests. The fixture keeps its widgets in deques so that references already handed out stay valid,
 * and TearDown detaches the window's children before the members are destroyed.
 */
#include "ui/KaButtonLayout.h"
#include "ui/KaCheckboxLayout.h"

#include "ui/KaInputMgrWrapper.h"
#include "ui/UiClickTest.h"
#include "ui/UiTestSupport.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// A look layout of the given pixel size.
struct Look : KaLayout {
    // A plain layout of the given size, used as an up, down, disabled or hit-zone look.
    Look(float w, float h) { setSize(KaVector3f32(w, h, 0)); }
};

// Button and check-box layouts in the 64 x 48 window, clicked through the window's events. A
// 20 x 10 layout at the default position covers the screen points 22 to 42 by 19 to 29.
class KaButtonLayoutTest : public UiClickTest {
protected:
    void SetUp() override
    {
        UiClickTest::SetUp();
        // Away from the widgets, so that reaching them is a move.
        moveTo(1, 1);
    }

    void TearDown() override
    {
        // Detaching here leaves the window holding no pointer to the buttons and looks that are
        // destroyed with the fixture's members afterwards.
        window()->removeChildren();
        UiClickTest::TearDown();
    }

    // A button in the window of its 20 x 10 up layout's size, logging its signals as
    // "<name> <signal>"; it lives as long as the test.
    KaButtonLayout& makeButton(const std::string& name)
    {
        // A deque's emplace_back keeps references to earlier elements valid, so a button reference
        // returned earlier survives later makeButton calls.
        KaButtonLayout& button = m_buttons.emplace_back();
        button.setUpLayout(&m_ups.emplace_back(20, 10));
        window()->addChild(&button);
        watch(button.onDown, name + " down");
        watch(button.onUp, name + " up");
        watch(button.onRollover, name + " rollover");
        watch(button.onClicked, name + " click");
        return button;
    }

    void watch(KaSignal0Param& signal, const std::string& entry)
    {
        m_counters.emplace_back(new test::SignalCounter(signal));
        // The entry is captured by value because the parameter reference does not outlive this
        // call.
        m_counters.back()->action = [this, entry] { log.push_back(entry); };
    }

    Log log;
    // In this order, so that the counters go before the buttons and the buttons before their looks.
    std::deque<Look> m_ups;
    std::deque<KaButtonLayout> m_buttons;
    std::vector<std::unique_ptr<test::SignalCounter>> m_counters;
};

TEST_F(KaButtonLayoutTest, APressAndAReleaseInsideClickOnce)
{
    KaButtonLayout& button = makeButton("b");
    EXPECT_EQ(button.size().x, 20) << "a default button takes its up layout's size";
    EXPECT_EQ(button.size().y, 10);
    // (32, 24) is the centre of the 22 to 42 by 19 to 29 rectangle.
    press(32, 24);
    EXPECT_EQ(button.state(), KaButtonLayout::Down);
    release(32, 24);
    // The rollover comes from the pointer entering before the press.
    EXPECT_EQ(log, (Log{"b rollover", "b down", "b up", "b click"}));
}

TEST_F(KaButtonLayoutTest, LeavingWhileHeldCancelsTheClick)
{
    KaButtonLayout& button = makeButton("b");
    press(32, 24);
    moveTo(5, 5);
    // Leaving while held sends the button back to Up, which logs "b up" but no click.
    EXPECT_EQ(button.state(), KaButtonLayout::Up);
    release(5, 5);
    EXPECT_EQ(log, (Log{"b rollover", "b down", "b up"}));
    // Pressed outside, released inside: no click either.
    log.clear();
    press(5, 5);
    release(32, 24);
    // Only clicks are counted, since the other signals around this press may vary.
    EXPECT_EQ(std::count(log.begin(), log.end(), "b click"), 0);
}

TEST_F(KaButtonLayoutTest, TheNearerButtonTakesThePressUnlessItLetsItThrough)
{
    makeButton("back");
    KaButtonLayout& front = makeButton("front");
    // front was added last and takes the press alone.
    click(32, 24);
    EXPECT_EQ(log, (Log{"front rollover", "front down", "front up", "front click"}));

    log.clear();
    // With pass-through on, the press also reaches back, and each of the two buttons clicks once.
    front.clickPassThrough = true;
    click(32, 24);
    EXPECT_EQ(std::count(log.begin(), log.end(), "front click"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "back click"), 1);
}

TEST_F(KaButtonLayoutTest, OnlyTheNearerOfStackedButtonsTakesTheRolloverLook)
{
    KaButtonLayout& back = makeButton("back");
    KaButtonLayout& front = makeButton("front");
    // (30, 24) lies inside both buttons.
    moveTo(30, 24);
    EXPECT_EQ(front.state(), KaButtonLayout::Rollover);
    EXPECT_EQ(back.state(), KaButtonLayout::Up);
    moveTo(5, 5);
    EXPECT_EQ(front.state(), KaButtonLayout::Up);
}

TEST_F(KaButtonLayoutTest, DisablingShowsTheDisabledLookSilentlyAndSwallowsPresses)
{
    KaButtonLayout& button = makeButton("b");
    Look down(20, 10);
    Look disabled(20, 10);
    button.setDownLayout(&down);
    button.setDisabledLayout(&disabled);
    press(32, 24);
    EXPECT_TRUE(down.isVisible());
    // While pressed, the down look replaces m_ups[0], this button's up look.
    EXPECT_FALSE(m_ups[0].isVisible());
    log.clear();
    button.setEnable(false);
    EXPECT_EQ(button.state(), KaButtonLayout::Disabled);
    EXPECT_TRUE(disabled.isVisible());
    EXPECT_FALSE(down.isVisible());
    EXPECT_TRUE(log.empty()) << "no state signal";

    test::InputListener behind(&log, "behind");
    // A mouse-down listener that logs any press reaching it; the empty log afterwards shows that
    // the disabled button kept the presses.
    KaInputMgrWrapper::instance()->onMouseDown().add(&behind, &test::InputListener::onDown, -1000.0f);
    release(32, 24);
    click(32, 24);
    // Disconnected before behind goes out of scope.
    KaInputMgrWrapper::instance()->onMouseDown().remove(&behind, &test::InputListener::onDown);
    EXPECT_TRUE(log.empty()) << "a disabled button swallows the press and never changes";
    EXPECT_EQ(button.state(), KaButtonLayout::Disabled);
}

TEST_F(KaButtonLayoutTest, AButtonDisabledOrHiddenWhileHeldClicksAgainLater)
{
    KaButtonLayout& button = makeButton("b");
    press(32, 24);
    button.setEnable(false);
    release(32, 24);
    button.setEnable(true);
    log.clear();
    click(32, 24);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b click"), 1);

    press(32, 24);
    button.setVisible(false);
    release(32, 24);
    button.setVisible(true);
    // Hiding while held makes the release forget the pointer, so no pointer is left tracked.
    EXPECT_EQ(button.trackedPointerCount(), 0u);
    log.clear();
    click(32, 24);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b click"), 1);

    // Hidden through its parent: the release still forgets the pointer.
    KaLayout parent;
    // A Percent parent of 1 by 1, under which the later click at (32, 24) still lands on the
    // button.
    parent.setSizeType(KaLayout::Percent);
    parent.setSize(KaVector3f32(1, 1, 0));
    window()->removeChild(&button);
    window()->addChild(&parent);
    parent.addChild(&button);
    press(32, 24);
    parent.setVisible(false);
    release(32, 24);
    parent.setVisible(true);
    log.clear();
    click(32, 24);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b click"), 1);
}

TEST_F(KaButtonLayoutTest, AHitZoneReplacesTheButtonsRectangle)
{
    KaButtonLayout& button = makeButton("b");
    Look zone(4, 4);
    zone.setPositionType(KaLayout::Pixel);
    // Only the zone counts: (40, 24) lies in the button's own rectangle yet gives no click, while
    // (24, 24) does.
    zone.setPosition(KaVector3f32(-8, 0, 0));
    button.setHitZone(&zone);
    click(40, 24);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b click"), 0);
    click(24, 24);
    EXPECT_EQ(std::count(log.begin(), log.end(), "b click"), 1);
}

using KaCheckboxLayoutTest = KaButtonLayoutTest;

struct StateLog {
    // Stores the state as an int so it compares directly with a std::vector<int>.
    bool note(KaCheckboxLayout::State s)
    {
        states.push_back(int(s));
        return false;
    }
    std::vector<int> states;
};

TEST_F(KaCheckboxLayoutTest, AClickTogglesAndReportsTheNewStateTwice)
{
    KaCheckboxLayout box;
    Look unactive(20, 10);
    Look active(20, 10);
    box.setUnactiveLayout(&unactive);
    window()->addChild(&box);
    EXPECT_EQ(box.size().x, 20);
    StateLog states;
    box.onStateChanged.add(&states, &StateLog::note);

    // Without an active layout the unactive one stays shown.
    click(32, 24);
    EXPECT_EQ(box.state(), KaCheckboxLayout::active);
    // The signal fires twice per toggle; after the first click to active both reports carry 0.
    EXPECT_EQ(states.states, (std::vector<int>{0, 0}));
    EXPECT_TRUE(unactive.isVisible());

    box.setActiveLayout(&active);
    EXPECT_TRUE(active.isVisible());
    EXPECT_FALSE(unactive.isVisible());
    click(32, 24);
    EXPECT_EQ(box.state(), KaCheckboxLayout::unactive);
    // Toggling back to unactive adds two reports of 1.
    EXPECT_EQ(states.states, (std::vector<int>{0, 0, 1, 1}));
    EXPECT_TRUE(unactive.isVisible());
    EXPECT_FALSE(active.isVisible());

    // A press outside released inside toggles nothing.
    press(5, 5);
    release(32, 24);
    EXPECT_EQ(box.state(), KaCheckboxLayout::unactive);
    // states is declared after box and destroyed before it, so the listener is removed here.
    box.onStateChanged.remove(&states, &StateLog::note);
}

TEST_F(KaCheckboxLayoutTest, ABoxDisabledOrHiddenWhileHeldDoesNotToggleAndClicksAgainLater)
{
    KaCheckboxLayout box;
    Look unactive(20, 10);
    box.setUnactiveLayout(&unactive);
    window()->addChild(&box);
    press(32, 24);
    // Disabling while held makes the release toggle nothing.
    box.setState(KaCheckboxLayout::unactiveDisabled);
    release(32, 24);
    EXPECT_EQ(box.state(), KaCheckboxLayout::unactiveDisabled);
    click(32, 24);
    EXPECT_EQ(box.state(), KaCheckboxLayout::unactiveDisabled) << "a disabled box takes no click";
    box.setState(KaCheckboxLayout::unactive);
    click(32, 24);
    EXPECT_EQ(box.state(), KaCheckboxLayout::active);

    press(32, 24);
    box.setVisible(false);
    release(32, 24);
    box.setVisible(true);
    // Hiding while held leaves no pointer tracked.
    EXPECT_EQ(box.trackedPointerCount(), 0u);
    click(32, 24);
    // The click toggles from active to unactive, which shows the box takes clicks again.
    EXPECT_EQ(box.state(), KaCheckboxLayout::unactive);
}

} // namespace
