/*
 * Counts drawn frame time toward a wait, capping each frame.
 */
#include "ui/KaDrawnWait.h"

#include <algorithm>

void KaDrawnWait::start(double milliseconds)
{
    stop();
    m_wait = milliseconds;
    m_drawn = 0.0;
    play();
    m_lastTime = startTime();
}

void KaDrawnWait::update(double time)
{
    // A clock put back counts nothing.
    const double step = std::max(0.0, time - m_lastTime);
    m_lastTime = time;
    if (m_held)
        return;
    // Example: a 250 ms stall adds only 100.
    m_drawn += std::min(step, kLongestFrameMilliseconds);
    if (m_drawn >= m_wait)
        finish();
}
