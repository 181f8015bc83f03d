#pragma once
#include <cstdint>
#include <functional>

// Keeps the frames of the main loop to the display's refresh rate where showing a frame does
// not wait for the display (no vertical sync, or a driver that ignores it): told each time a
// frame was shown, it waits until the next frame's time when that frame came early, and
// returns at once when the swap already waited or the frame took longer than a refresh period.
// Early frames are held to a regular grid of periods, so waking late from a wait does not slow
// the rate down; a frame later than its time starts the grid again from itself, so no burst of
// quick frames follows a slow one. The clock and the wait are the system's unless given.
class PlatformFramePacer {
public:
    // Microseconds of a monotonic clock; waits that many microseconds.
    using Clock = std::function<std::uint64_t()>;
    using Wait = std::function<void(std::uint64_t)>;

    static constexpr int kDefaultRate = 60;

    PlatformFramePacer();
    PlatformFramePacer(Clock clock, Wait wait);

    // Frames a second of the display; 0 or less (unknown) paces at kDefaultRate.
    void setRefreshRate(int hertz);
    std::uint64_t periodMicroseconds() const { return m_period; }

    // Right after a frame was shown: waits until one period after the previous frame's time
    // when the frame came early by more than a sixteenth of a period, the margin that tells a
    // swap that returned early from one that waited for a display slightly faster than its
    // stated rate.
    void frameShown();

private:
    Clock m_clock;
    Wait m_wait;
    std::uint64_t m_period = 0;
    // When the last frame counts as shown; meaningful once m_started.
    std::uint64_t m_last = 0;
    bool m_started = false;
};
