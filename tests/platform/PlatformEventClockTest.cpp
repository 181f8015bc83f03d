#include "platform/PlatformEventClock.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The server's clock reads `base` milliseconds when the program's reads 7 s.
constexpr std::uint64_t kProgramStart = 7000000;

struct Reading {
    const char* what;
    std::uint32_t serverBase;
};

} // namespace

// Events read at once set the gap between the clocks; an event read late keeps the time it
// happened at, across the wrap of the server's 32-bit stamp as well.
TEST(PlatformEventClock, AnEventReadLateKeepsTheTimeItHappenedAt)
{
    const Reading cases[] = {{"an ordinary server clock", 123456u}, {"a server clock about to wrap", 0xFFFFFF00u}};
    for (const Reading& c : cases) {
        SCOPED_TRACE(c.what);
        PlatformEventClock clock;
        // The program time of the server's stamp `ms` after base.
        const auto at = [&](std::uint32_t ms) { return kProgramStart + std::uint64_t(ms) * 1000; };
        const auto stamp = [&](std::uint32_t ms) { return std::uint32_t(c.serverBase + ms); };
        // Read 3 ms, then 0.4 ms after it happened: the second reading is the nearer one.
        EXPECT_EQ(clock.toLocal(stamp(0), at(0) + 3000), at(0) + 3000) << "nothing known yet: read time";
        EXPECT_EQ(clock.toLocal(stamp(100), at(100) + 400), at(100) + 400);
        // Two clicks 120 ms apart in a frame that took 700 ms, read together at its end.
        EXPECT_EQ(clock.toLocal(stamp(200), at(900)), at(200) + 400);
        EXPECT_EQ(clock.toLocal(stamp(320), at(900)), at(320) + 400);
        // Past the wrap of a clock near its end (256 ms after its base), and an event from before
        // it read after one from after it.
        EXPECT_EQ(clock.toLocal(stamp(400), at(400) + 400), at(400) + 400);
        EXPECT_EQ(clock.toLocal(stamp(250), at(401)), at(250) + 400);
        // Never after the reading.
        EXPECT_LE(clock.toLocal(stamp(500), at(500)), at(500));
    }
}

TEST(PlatformEventClock, AServerClockThatJumpsStartsTheEstimateAgain)
{
    PlatformEventClock clock;
    EXPECT_EQ(clock.toLocal(50000u, kProgramStart), kProgramStart);
    // The server's clock goes back a minute: its events are not taken as a minute old.
    EXPECT_EQ(clock.toLocal(50000u - 60000u + 1000u, kProgramStart + 1000000), kProgramStart + 1000000);
    EXPECT_EQ(clock.toLocal(50000u - 60000u + 1100u, kProgramStart + 1100500), kProgramStart + 1100000);
    // It goes forward an hour: the later readings follow.
    EXPECT_EQ(clock.toLocal(50000u + 3600000u, kProgramStart + 2000000), kProgramStart + 2000000);
}
