#include "ui/KaHurriedClickGuard.h"

#include "ui/KaInputMgr.h"

#include <cfloat>

KaHurriedClickGuard::KaHurriedClickGuard()
{
    m_timer.onAlarm.add(this, &KaHurriedClickGuard::onAlarm, 0.0f);
    // Before every widget and the owner itself, so that the owner has uncovered the place when
    // a press made after the moment reaches it.
    KaInputMgr::instance()->onMouseDown().add(this, &KaHurriedClickGuard::onPress, FLT_MAX);
}

KaHurriedClickGuard::~KaHurriedClickGuard()
{
    m_timer.onAlarm.remove(this, &KaHurriedClickGuard::onAlarm);
    KaInputMgr::instance()->onMouseDown().remove(this, &KaHurriedClickGuard::onPress);
}

void KaHurriedClickGuard::start(uint64_t microseconds, Shown shown)
{
    const KaInputMgr* input = KaInputMgr::instance();
    m_standing = true;
    m_microseconds = microseconds;
    m_countPoll = input->pollCount() + (shown == ShownByThisFrame ? 1 : 0);
    m_counting = false;
    m_timer.reset();
    m_timer.start();
    if (shown == ShownByFrameBefore)
        countFrom(input->lastPollTime());
    else
        m_timer.setAlarm(0);
}

void KaHurriedClickGuard::stop()
{
    m_standing = false;
    m_counting = false;
    m_timer.clearAlarm();
    m_timer.pause();
}

void KaHurriedClickGuard::countFrom(uint64_t pollTime)
{
    m_counting = true;
    m_end = pollTime + m_microseconds;
    const uint64_t now = KaTimer::now();
    m_timer.setAlarm(m_end > now ? m_end - now : 0);
}

bool KaHurriedClickGuard::onAlarm()
{
    const KaInputMgr* input = KaInputMgr::instance();
    if (!m_counting) {
        // Until the frame that draws the change has been followed by a poll, nothing is counted.
        if (input->pollCount() < m_countPoll)
            m_timer.setAlarm(0);
        else
            countFrom(input->lastPollTime());
        return false;
    }
    // The guard stays until a poll has read every press made while it stood.
    if (input->eventTime() < m_end) {
        m_timer.setAlarm(0);
        return false;
    }
    stop();
    onEnded.call();
    return false;
}

bool KaHurriedClickGuard::onPress(unsigned)
{
    if (m_standing && m_counting && KaInputMgr::instance()->eventTime() >= m_end) {
        stop();
        onEnded.call();
    }
    return false;
}
