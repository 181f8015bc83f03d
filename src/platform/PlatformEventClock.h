#pragma once
#include <cstdint>

// Maps the times a display server stamps on its input events (milliseconds of a clock of its
// own, 32 bits that wrap after 49 days) onto the program's monotonic clock (microseconds), so
// that an event keeps the time it happened at however late the program reads it. The gap
// between the two clocks is taken as the smallest seen between an event's stamp and the moment
// it was read: events read at once give it within a millisecond. A stamp that would lie more
// than kMaxLatency before or after its reading (a server clock that jumped) starts the estimate
// again, and counts as read at once.
class PlatformEventClock {
public:
    static constexpr std::uint64_t kMaxLatency = 10000000;

    // The program's time of an event stamped serverMilliseconds and read at readAt (the
    // program's clock); never after readAt.
    std::uint64_t toLocal(std::uint32_t serverMilliseconds, std::uint64_t readAt);

private:
    bool m_started = false;
    // The newest stamp seen, and how many times the server's clock had wrapped at it.
    std::uint32_t m_lastStamp = 0;
    std::uint64_t m_wraps = 0;
    // The program's clock minus the server's, in microseconds.
    std::int64_t m_offset = 0;
};
