#include "platform/PlatformFramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// One second of a main loop on a simulated clock: each frame takes `work` microseconds to
// draw (`slowFrame`, the tenth, 50 ms), the swap then waits for the next retrace of a display
// refreshing every `retrace` microseconds (0: it returns at once), and the pacer is told.
// Its waits move the clock on by what they were asked plus `lateWake`.
struct Loop {
    int statedRate;
    uint64_t work;
    uint64_t retrace;
    uint64_t lateWake;
    bool slowFrame;
};

struct Swaps {
    std::vector<uint64_t> swaps;
    int waits = 0;
};

Swaps simulate(const Loop& loop)
{
    uint64_t now = 5000000;
    const uint64_t end = now + 1000000;
    Swaps run;
    PlatformFramePacer pacer([&] { return now; },
                             [&](uint64_t microseconds) {
                                 now += microseconds + loop.lateWake;
                                 ++run.waits;
                             });
    pacer.setRefreshRate(loop.statedRate);
    while (now < end) {
        now += run.swaps.size() == 10 && loop.slowFrame ? 50000 : loop.work;
        if (loop.retrace)
            now = (now / loop.retrace + 1) * loop.retrace;
        run.swaps.push_back(now);
        pacer.frameShown();
    }
    return run;
}

// How many swaps come sooner than `gap` after the one before, after the first frame (which has
// no time before it to be paced from).
int quickSwaps(const std::vector<uint64_t>& swaps, uint64_t gap)
{
    int quick = 0;
    for (size_t i = 2; i < swaps.size(); ++i)
        quick += swaps[i] - swaps[i - 1] < gap;
    return quick;
}

} // namespace

TEST(PlatformFramePacer, FramesDrawnFasterThanTheDisplayAreHeldToItsRate)
{
    struct Case {
        const char* what;
        Loop loop;
        size_t fewest;
        size_t most;
        int quick;
    };
    const Case cases[] = {
        {"60 Hz, 2 ms frames", {60, 2000, 0, 0, false}, 59, 61, 0},
        {"unknown rate: 60 Hz", {0, 2000, 0, 0, false}, 59, 61, 0},
        {"144 Hz, 1 ms frames", {144, 1000, 0, 0, false}, 143, 145, 0},
        {"frames just under the period", {60, 16000, 0, 0, false}, 59, 63, 0},
        // Each wait ending 3 ms late would bring the rate down to 51 if each frame's time were
        // counted from the end of the wait.
        {"waits that end late", {60, 2000, 0, 3000, false}, 59, 61, 0},
        // The frame after the slow one is drawn at once; a burst of quick frames making up for
        // the slow one would follow it.
        {"one slow frame", {60, 2000, 0, 0, true}, 56, 59, 1},
    };
    for (const Case& c : cases) {
        const Swaps run = simulate(c.loop);
        EXPECT_GE(run.swaps.size(), c.fewest) << c.what;
        EXPECT_LE(run.swaps.size(), c.most) << c.what;
        const uint64_t period = 1000000 / uint64_t(c.loop.statedRate > 0 ? c.loop.statedRate : 60);
        EXPECT_LE(quickSwaps(run.swaps, period - period / 16), c.quick) << c.what;
    }
}

TEST(PlatformFramePacer, NeverWaitsWhenTheSwapWaitsOrTheFrameIsLate)
{
    struct Case {
        const char* what;
        Loop loop;
    };
    const Case cases[] = {
        {"vsync at the stated rate", {60, 2000, 16667, 0, false}},
        {"vsync a little faster than stated", {60, 2000, 16620, 0, false}},
        {"vsync slower than stated", {60, 2000, 16683, 0, false}},
        {"vsync with frames longer than a period", {60, 20000, 16667, 0, true}},
        {"frames slower than the display", {60, 25000, 0, 0, false}},
    };
    for (const Case& c : cases) {
        const Swaps run = simulate(c.loop);
        EXPECT_EQ(run.waits, 0) << c.what;
        // Nothing is lost either: every retrace (or every frame) that can be shown is.
        const uint64_t frame = c.loop.retrace ? (c.loop.work + c.loop.retrace - 1) / c.loop.retrace * c.loop.retrace
                                              : c.loop.work;
        EXPECT_GE(run.swaps.size(), 1000000 / frame - (c.loop.slowFrame ? 3 : 1)) << c.what;
    }
}

TEST(PlatformFramePacer, ThePeriodFollowsTheStatedRate)
{
    struct Case {
        int hertz;
        uint64_t period;
    };
    const Case cases[] = {{60, 16666}, {75, 13333}, {144, 6944}, {0, 16666}, {-5, 16666}};
    PlatformFramePacer pacer([] { return uint64_t(0); }, [](uint64_t) {});
    for (const Case& c : cases) {
        pacer.setRefreshRate(c.hertz);
        EXPECT_EQ(pacer.periodMicroseconds(), c.period) << c.hertz;
    }
}
