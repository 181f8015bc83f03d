#include "platform/PlatformClock.h"

#include <gtest/gtest.h>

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
