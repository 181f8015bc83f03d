/*
 * Reads the monotonic clock through std::chrono::steady_clock and, where CLOCK_MONOTONIC_COARSE
 * exists, a cheaper coarse clock; sleeps go through std::this_thread.
 */
#include "platform/PlatformClock.h"

#include <chrono>
#include <thread>
#include <time.h>

std::uint64_t PlatformClock::nowMicroseconds()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

std::uint64_t PlatformClock::coarseMicroseconds()
{
#ifdef CLOCK_MONOTONIC_COARSE
    timespec reading;
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &reading) == 0)
        return std::uint64_t(reading.tv_sec) * 1000000u + std::uint64_t(reading.tv_nsec) / 1000u;
#endif
    // Used when the coarse clock is not defined or cannot be read.
    return nowMicroseconds();
}

void PlatformClock::sleepMilliseconds(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void PlatformClock::sleepMicroseconds(std::uint64_t microseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}
