#pragma once
#include <cstdint>

// The operating system's monotonic clock and a plain sleep. Readings never go
// backwards and are unaffected by changes of the wall-clock time.
class PlatformClock {
public:
    // Microseconds since an arbitrary fixed point in the past (the same for the
    // whole run of the program); only differences between readings mean anything.
    static std::uint64_t nowMicroseconds();

    // The same clock read at the resolution of the system's tick (a few milliseconds), at a
    // fraction of the cost: for limits counted in seconds that are checked very often.
    static std::uint64_t coarseMicroseconds();

    // Suspends the calling thread for at least the given number of milliseconds.
    static void sleepMilliseconds(unsigned milliseconds);
    static void sleepMicroseconds(std::uint64_t microseconds);
};
