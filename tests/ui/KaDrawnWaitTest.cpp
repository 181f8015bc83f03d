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

} // namespace
