#pragma once
#include "foundation/KaTimer.h"
#include "platform/PlatformClock.h"

#include <cstdint>

namespace test {

// Gives every KaTimer (the animations' shared clock among them) a clock that moves only when
// the test moves it, while the object lives. Its readings never fall below any earlier
// reading of the system clock or of an earlier FakeClock in the same program, so timers that
// were started before never see time go backwards.
class FakeClock {
public:
    FakeClock()
    {
        const uint64_t system = PlatformClock::nowMicroseconds();
        if (now() < system)
            now() = system;
        KaTimer::setClockSource(&read);
    }
    ~FakeClock()
    {
        step() = 0;
        KaTimer::setClockSource(nullptr);
    }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void advanceMicroseconds(uint64_t microseconds) { now() += microseconds; }
    void advanceMilliseconds(uint64_t milliseconds) { now() += milliseconds * 1000; }
    // From now on every reading first moves the clock on by that much, as if each look at it
    // took that long (0: the clock moves only when told).
    void advanceOnEveryReading(uint64_t microseconds) { step() = microseconds; }
    static uint64_t microseconds() { return now(); }

private:
    static uint64_t& now()
    {
        static uint64_t value = 0;
        return value;
    }
    static uint64_t& step()
    {
        static uint64_t value = 0;
        return value;
    }
    static uint64_t read() { return now() += step(); }
};

} // namespace test
