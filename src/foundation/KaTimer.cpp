/*
 * Stopwatches counting clock readings from a start offset that each restart moves forward by the
 * span spent paused. Readings come from one replaceable clock function and are kept from going
 * back per timer; running timers sit in one shared list, joined by start() and left by pause() or
 * destruction, which updateAll() walks to fire alarms.
 */
#include "foundation/KaTimer.h"

#include "platform/PlatformClock.h"

namespace {

// Never destroyed, so timers that outlive static destruction can still leave it.
KaArray<KaTimer*>& runningList()
{
    static KaArray<KaTimer*>* list = new KaArray<KaTimer*>;
    return *list;
}

KaTimer::ClockSource g_clock = &PlatformClock::nowMicroseconds;

double lapTime(int64_t elapsed, uint64_t mark)
{
    return elapsed > int64_t(mark) ? double(elapsed - int64_t(mark)) : 0.0;
}

} // namespace

KaTimer::KaTimer() : m_microsecondsPerTick(1.0)
{
}

KaTimer::~KaTimer()
{
    if (!m_stopped)
        runningList().remove(this);
}

void KaTimer::setClockSource(ClockSource source)
{
    g_clock = source ? source : &PlatformClock::nowMicroseconds;
}

uint64_t KaTimer::now()
{
    return g_clock();
}

uint64_t KaTimer::coarseNow()
{
    return g_clock == &PlatformClock::nowMicroseconds ? PlatformClock::coarseMicroseconds() : g_clock();
}

const KaArray<KaTimer*>& KaTimer::runningTimers()
{
    return runningList();
}

uint64_t KaTimer::readClock()
{
    const uint64_t reading = g_clock();
    // A clock that steps back gives this timer's last reading again, so its elapsed time never
    // shrinks.
    if (reading < m_lastReading)
        return m_lastReading;
    m_lastReading = reading;
    return reading;
}

int64_t KaTimer::elapsedAt(uint64_t reading) const
{
    return int64_t(double(reading - m_startOffset) * m_microsecondsPerTick);
}

void KaTimer::start()
{
    if (!m_stopped)
        return;
    const uint64_t reading = readClock();
    m_stopped = false;
    // The paused span joins the offset: started at 1000, paused at 1500 and started at 2000 gives
    // an offset of 1500, so at 2100 the elapsed time is 600. A fresh or reset timer has both at 0,
    // so the offset becomes the reading and the count starts at 0.
    m_startOffset += reading - m_pauseTick;
    runningList().append(this);
}

void KaTimer::pause()
{
    if (m_stopped)
        return;
    m_pauseTick = readClock();
    m_stopped = true;
    runningList().remove(this);
}

void KaTimer::reset()
{
    pause();
    m_startOffset = 0;
    m_pauseTick = 0;
    m_mark = 0;
}

int64_t KaTimer::timeElapsed()
{
    return elapsedAt(readClock());
}

double KaTimer::timeElapsedDouble()
{
    return double(timeElapsed());
}

double KaTimer::timeFromLastMark()
{
    return lapTime(timeElapsed(), m_mark);
}

double KaTimer::timeFromLastMarkAndMark()
{
    const int64_t elapsed = timeElapsed();
    const double lap = lapTime(elapsed, m_mark);
    m_mark = uint64_t(elapsed);
    return lap;
}

int64_t KaTimer::alarmBase()
{
    return m_stopped ? elapsedAt(m_pauseTick) : timeElapsed();
}

void KaTimer::setAlarm(uint64_t delay)
{
    m_alarm = uint64_t(alarmBase()) + delay;
    m_alarmArmed = true;
}

void KaTimer::checkAlarm()
{
    if (m_stopped || !m_alarmArmed)
        return;
    if (uint64_t(timeElapsed()) < m_alarm)
        return;
    // Disarmed before the signal, so a callback may arm the alarm again.
    m_alarmArmed = false;
    onAlarm.call();
}

void KaTimer::updateAll()
{
    // The count is read again on every turn: an alarm callback may start,
    // pause or destroy timers.
    KaArray<KaTimer*>& list = runningList();
    for (unsigned i = 0; i < list.count(); ++i)
        list[i]->checkAlarm();
}
