#include "ui/KaDrawnWait.h"

#include "AnimationTestSupport.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class KaDrawnWaitTest : public test::AnimationTest {
protected:
    // Runs the frames (their lengths in milliseconds) after a wait of milliseconds starts; the
    // frame that ended it, counted from 1, or 0 when none did.
    int endingFrame(double milliseconds, const std::vector<uint64_t>& frames)
    {
        test::SignalCounter finished(wait.onFinished);
        wait.start(milliseconds);
        for (size_t i = 0; i < frames.size(); ++i) {
            frame(frames[i]);
            if (finished.count > 0)
                return finished.count == 1 ? int(i + 1) : -1;
        }
        return 0;
    }

    KaDrawnWait wait;
};

TEST_F(KaDrawnWaitTest, EndsOnceTheFramesHaveShownItsTimeALateFrameCountingAsOneLongFrame)
{
    struct Case {
        const char* what;
        double wait;
        std::vector<uint64_t> frames;
        int endingFrame;
    };
    const Case cases[] = {
        {"steady frames", 100, {20, 20, 20, 20, 20, 20}, 5},
        {"a stall counts as one long frame", 300, {20, 5000, 100, 60, 20, 20}, 5},
        {"a wait of nothing ends at the next frame", 0, {0}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(endingFrame(c.wait, c.frames), c.endingFrame) << c.what;
}

TEST_F(KaDrawnWaitTest, StartingAgainCountsFromTheNewStart)
{
    EXPECT_EQ(endingFrame(100, {60}), 0);
    EXPECT_EQ(wait.drawnMilliseconds(), 60.0);
    EXPECT_EQ(endingFrame(100, {60, 60}), 2) << "the first start's 60 ms are forgotten";
}

// Frames drawn while the wait is held (what it waits on hidden) count nothing, those before and
// after do; a hold set before the start holds the new wait too.
TEST_F(KaDrawnWaitTest, FramesDrawnWhileHeldCountNothing)
{
    wait.setHeld(true);
    EXPECT_EQ(endingFrame(100, {60, 60, 60}), 0) << "held from its start";
    EXPECT_EQ(wait.drawnMilliseconds(), 0.0);
    wait.setHeld(false);
    frame(60);
    EXPECT_EQ(wait.drawnMilliseconds(), 60.0) << "the frame after the hold counts from the last one held";
    wait.setHeld(true);
    frame(60);
    frame(60);
    EXPECT_EQ(wait.drawnMilliseconds(), 60.0);
    wait.setHeld(false);
    test::SignalCounter finished(wait.onFinished);
    frame(20);
    EXPECT_EQ(finished.count, 0);
    frame(20);
    EXPECT_EQ(finished.count, 1) << "the frames shown add up to the wait";
}

} // namespace
