/*
 * A fixture window is created in windowed mode at 200 × 150, and its queue is drained. Events
 * posted through postMouseMove, postButton and post travel the system queue and come back from
 * takeTurnEvents, one turn per call. A press or a release ends a turn, so a press and its release
 * posted together arrive on two turns. While no button is held, moves merge into the last one.
 * While a button is held, every move is kept in order. The remaining tests cover sizes, destroy
 * and recreate, fullscreen, and icons.
 */
#include "platform/PlatformWindow.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace {

// A hidden windowed window of 200 x 150 with nothing left in the event queue.
class PlatformWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.create("events", 200, 150, false)) << PlatformWindow::lastError();
        // One call hands out only one turn, so the loop repeats until a call returns nothing. This
        // clears whatever creating the window queued.
        while (!window.takeTurnEvents().empty()) {
        }
    }
    PlatformWindow window;
};

// Reducing events to their kinds lets one assertion check both the order and the count.
std::vector<PlatformEvent::Type> typesOf(const std::vector<PlatformEvent>& events)
{
    std::vector<PlatformEvent::Type> types;
    for (const PlatformEvent& e : events)
        types.push_back(e.type);
    return types;
}

} // namespace

TEST_F(PlatformWindowTest, ClientSizeTitleAndDesktop)
{
    EXPECT_EQ(window.clientSize(), (PlatformSize{200, 150}));
    EXPECT_EQ(window.drawableSize(), (PlatformSize{200, 150}));
    EXPECT_FALSE(window.isFullscreen());
    EXPECT_TRUE(window.setTitle("Orvendel"));
    const PlatformSize desktop = window.desktopSize();
    EXPECT_GT(desktop.width, 0);
    EXPECT_GT(desktop.height, 0);
    // The new size is read back at once, with no event turn in between.
    window.setClientSize(320, 240);
    EXPECT_EQ(window.clientSize(), (PlatformSize{320, 240}));
    EXPECT_NE(window.nativeHandle(), nullptr);
}

TEST_F(PlatformWindowTest, DestroyIsIdempotentAndAWindowCanBeMadeAgain)
{
    // destroy returns true only for a window that exists. Afterwards, setTitle fails and the size
    // reads 0 × 0.
    EXPECT_TRUE(window.destroy());
    EXPECT_FALSE(window.exists());
    EXPECT_FALSE(window.destroy());
    EXPECT_FALSE(window.setTitle("gone"));
    EXPECT_EQ(window.clientSize(), (PlatformSize{0, 0}));
    // The same object can create a window again after destroy.
    ASSERT_TRUE(window.create("again", 64, 32, false));
    EXPECT_EQ(window.clientSize(), (PlatformSize{64, 32}));
}

TEST_F(PlatformWindowTest, FullScreenCoversTheDesktopWithoutAModeChange)
{
    PlatformWindow full;
    ASSERT_TRUE(full.create("full", 640, 480, true)) << PlatformWindow::lastError();
    EXPECT_TRUE(full.isFullscreen());
    // The 640 × 480 request is not used as a display mode: the client size takes the desktop's.
    EXPECT_EQ(full.clientSize(), full.desktopSize());
}

TEST_F(PlatformWindowTest, PressAndReleaseInOneFrameArriveOnTwoTurns)
{
    window.postMouseMove(10, 10);
    window.postMouseMove(20, 30);
    window.postButton(PlatformEvent::Left, true, 20, 30);
    window.postButton(PlatformEvent::Left, false, 21, 31);

    // Turn one is the merged move at (20, 30), ending at the press. The release at (21, 31) waits
    // for turn two, and turn three is empty.
    const std::vector<PlatformEvent> first = window.takeTurnEvents();
    ASSERT_EQ(typesOf(first), (std::vector<PlatformEvent::Type>{PlatformEvent::MouseMove, PlatformEvent::ButtonDown}));
    EXPECT_EQ(first[0].x, 20);  // the two moves merged into the last one
    EXPECT_EQ(first[0].y, 30);
    EXPECT_EQ(first[1].button, PlatformEvent::Left);

    const std::vector<PlatformEvent> second = window.takeTurnEvents();
    ASSERT_EQ(typesOf(second), (std::vector<PlatformEvent::Type>{PlatformEvent::ButtonUp}));
    EXPECT_EQ(second[0].button, PlatformEvent::Left);
    EXPECT_EQ(second[0].x, 21);
    EXPECT_EQ(second[0].y, 31);

    EXPECT_TRUE(window.takeTurnEvents().empty());
}

TEST_F(PlatformWindowTest, MovesAfterTheLastButtonWaitForTheNextTurnAndKeepTheirOrder)
{
    window.postButton(PlatformEvent::Right, true, 5, 6);
    // Coordinates outside the window are handed out as posted, not clamped.
    window.postMouseMove(-4, 7);    // outside the window while the button is held
    window.postMouseMove(250, 160);
    window.postButton(PlatformEvent::Right, false, 250, 160);
    window.postMouseMove(99, 98);
    window.postMouseMove(98, 97);

    // The press ends the first turn on its own.
    const std::vector<PlatformEvent> first = window.takeTurnEvents();
    ASSERT_EQ(typesOf(first), (std::vector<PlatformEvent::Type>{PlatformEvent::ButtonDown}));
    EXPECT_EQ(first[0].button, PlatformEvent::Right);
    EXPECT_EQ(first[0].x, 5);

    // With the button held every move comes, in order: a drag keeps its path.
    const std::vector<PlatformEvent> second = window.takeTurnEvents();
    // This turn holds both moves in order and ends at the release. The moves after the release
    // wait for the next turn.
    ASSERT_EQ(typesOf(second), (std::vector<PlatformEvent::Type>{PlatformEvent::MouseMove, PlatformEvent::MouseMove,
                                                                 PlatformEvent::ButtonUp}));
    EXPECT_EQ(second[0].x, -4);
    EXPECT_EQ(second[0].y, 7);
    EXPECT_EQ(second[1].x, 250);
    EXPECT_EQ(second[1].y, 160);

    // Released, the moves merge again.
    const std::vector<PlatformEvent> third = window.takeTurnEvents();
    // The moves (99, 98) and (98, 97) merge into the last, (98, 97).
    ASSERT_EQ(typesOf(third), (std::vector<PlatformEvent::Type>{PlatformEvent::MouseMove}));
    EXPECT_EQ(third[0].x, 98);
}

TEST_F(PlatformWindowTest, QuitAndResizeAreHandedOut)
{
    window.postQuit();
    const std::vector<PlatformEvent> events = window.takeTurnEvents();
    EXPECT_EQ(typesOf(events), (std::vector<PlatformEvent::Type>{PlatformEvent::Quit}));

    window.setClientSize(300, 200);
    bool resized = false;
    // A resize may bring other events with it, so the loop looks for SizeChanged instead of
    // comparing the whole list.
    for (const PlatformEvent& e : window.takeTurnEvents())
        if (e.type == PlatformEvent::SizeChanged) {
            resized = true;
            EXPECT_EQ(e.width, 300);
            EXPECT_EQ(e.height, 200);
        }
    EXPECT_TRUE(resized);
}

TEST_F(PlatformWindowTest, EveryKindOfEventTravelsThroughTheSystemQueue)
{
    const PlatformEvent::Type kinds[] = {PlatformEvent::FocusLost, PlatformEvent::Minimized, PlatformEvent::Restored,
                                         PlatformEvent::FocusGained, PlatformEvent::Exposed, PlatformEvent::SizeChanged};
    for (PlatformEvent::Type kind : kinds) {
        PlatformEvent event;
        event.type = kind;
        event.width = 111;
        event.height = 77;
        // Each of the six kinds is posted once, and all carry the same width and height.
        window.post(event);
    }
    const std::vector<PlatformEvent> events = window.takeTurnEvents();
    // None of these kinds are merged or dropped, and they keep the order they were posted in.
    ASSERT_EQ(typesOf(events), std::vector<PlatformEvent::Type>(std::begin(kinds), std::end(kinds)));
    // The last event is the SizeChanged one, whose width and height must survive the trip through
    // the queue.
    EXPECT_EQ(events.back().width, 111);
    EXPECT_EQ(events.back().height, 77);
}

TEST_F(PlatformWindowTest, IconFromPixelsInEitherRowOrder)
{
    // These are 2 × 2 RGBA pixels, 16 bytes. The last argument of setIcon chooses the row order.
    const unsigned char pixels[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    EXPECT_TRUE(window.setIcon(pixels, 2, 2, false));
    EXPECT_TRUE(window.setIcon(pixels, 2, 2, true));
    // Null pixels and a zero width are both refused.
    EXPECT_FALSE(window.setIcon(nullptr, 2, 2, false));
    EXPECT_FALSE(window.setIcon(pixels, 0, 2, false));
}
