#include "platform/PlatformClock.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(PlatformClock, ReadingsNeverGoBackwards)
{
    std::uint64_t previous = PlatformClock::nowMicroseconds();
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t now = PlatformClock::nowMicroseconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
}

TEST(PlatformClock, SleepLastsAtLeastTheTimeAskedInMicroseconds)
{
    const std::uint64_t before = PlatformClock::nowMicroseconds();
    PlatformClock::sleepMilliseconds(20);
    const std::uint64_t slept = PlatformClock::nowMicroseconds() - before;
    EXPECT_GE(slept, 20000u);
    // A clock counting milliseconds (or nanoseconds) as microseconds would be far off.
    EXPECT_LT(slept, 2000000u);
}

TEST(PlatformClock, TheCoarseReadingIsTheSameClockInMicroseconds)
{
    std::uint64_t previous = PlatformClock::coarseMicroseconds();
    for (int i = 0; i < 10000; ++i) {
        const std::uint64_t coarse = PlatformClock::coarseMicroseconds();
        ASSERT_GE(coarse, previous);
        previous = coarse;
    }
    // The same origin and unit as the fine reading: at most a few ticks behind it.
    const std::uint64_t fine = PlatformClock::nowMicroseconds();
    const std::uint64_t coarse = PlatformClock::coarseMicroseconds();
    EXPECT_LE(coarse, fine + 1000u);
    EXPECT_LT(fine - std::min(fine, coarse), 100000u);
    const std::uint64_t before = PlatformClock::coarseMicroseconds();
    PlatformClock::sleepMilliseconds(50);
    EXPECT_GE(PlatformClock::coarseMicroseconds() - before, 40000u);
}
