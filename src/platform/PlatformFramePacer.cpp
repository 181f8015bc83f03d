/*
 * Compares each frame shown against one period after the last frame's time and waits off any gap;
 * the default constructor binds the system clock and sleep.
 */
#include "platform/PlatformFramePacer.h"

#include "platform/PlatformClock.h"

#include <utility>

PlatformFramePacer::PlatformFramePacer()
    : PlatformFramePacer(&PlatformClock::nowMicroseconds, &PlatformClock::sleepMicroseconds)
{
}

PlatformFramePacer::PlatformFramePacer(Clock clock, Wait wait) : m_clock(std::move(clock)), m_wait(std::move(wait))
{
    setRefreshRate(kDefaultRate);
}

void PlatformFramePacer::setRefreshRate(int hertz)
{
    m_period = 1000000u / std::uint64_t(hertz > 0 ? hertz : kDefaultRate);
}

void PlatformFramePacer::frameShown()
{
    const std::uint64_t now = m_clock();
    const std::uint64_t due = m_last + m_period;
    // At 60 Hz the period is 16666 and the margin 1041: a frame 10000 after the last waits 6666.
    if (m_started && now + m_period / 16 < due) {
        m_wait(due - now);
        m_last = due;
    } else {
        m_last = now;
    }
    m_started = true;
}
