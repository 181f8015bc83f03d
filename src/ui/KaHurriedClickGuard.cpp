#include "ui/KaHurriedClickGuard.h"

#include "ui/KaInputMgr.h"

KaHurriedClickGuard::KaHurriedClickGuard()
{
    m_timer.onAlarm.add(this, &KaHurriedClickGuard::onAlarm, 0.0f);
}

KaHurriedClickGuard::~KaHurriedClickGuard()
{
    m_timer.onAlarm.remove(this, &KaHurriedClickGuard::onAlarm);
}

void KaHurriedClickGuard::start(uint64_t microseconds)
{
    m_standing = true;
    m_end = KaTimer::now() + microseconds;
    m_timer.reset();
    m_timer.start();
    m_timer.setAlarm(microseconds);
}

void KaHurriedClickGuard::stop()
{
    m_standing = false;
    m_timer.clearAlarm();
    m_timer.pause();
}

bool KaHurriedClickGuard::onAlarm()
{
    // The guard stays until a poll has read every press made while it stood.
    if (KaInputMgr::instance()->eventTime() < m_end) {
        m_timer.setAlarm(0);
        return false;
    }
    stop();
    onEnded.call();
    return false;
}
