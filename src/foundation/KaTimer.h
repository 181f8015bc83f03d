#pragma once
#include "foundation/KaArray.h"
#include "foundation/KaSignal.h"

#include <cstdint>

// Microsecond stopwatch with pause and resume, a mark for lap times and a
// one-shot alarm. Running timers sit in a global list whose alarms updateAll()
// tests once a frame. While a timer is paused its elapsed time keeps growing;
// the paused span is taken out when it is started again. Main thread only.
class KaTimer {
public:
    // A reading of a monotonic clock in microseconds.
    using ClockSource = uint64_t (*)();

    KaTimer();
    virtual ~KaTimer();
    KaTimer(const KaTimer&) = delete;
    KaTimer& operator=(const KaTimer&) = delete;

    // Resumes a stopped timer; nothing when it runs.
    void start();
    // Stops a running timer; nothing when it is stopped.
    void pause();
    // Pauses and sets the elapsed time and the mark back to 0; the alarm is kept.
    void reset();

    int64_t timeElapsed();
    double timeElapsedDouble();
    // Elapsed time minus the mark (0 when the elapsed time is below the mark).
    double timeFromLastMark();
    // As timeFromLastMark, then the mark moves to the elapsed time just read.
    double timeFromLastMarkAndMark();

    // Arms the alarm delay microseconds after the current elapsed time (a
    // stopped timer counts from the time it stopped at). A delay of 0 fires at
    // the next check.
    void setAlarm(uint64_t delay);
    void clearAlarm() { m_alarmArmed = false; }
    bool isAlarmArmed() const { return m_alarmArmed; }
    // Fires the alarm signal once when a running timer's armed alarm is reached.
    void checkAlarm();

    bool isStopped() const { return m_stopped; }

    // The per-frame alarm check of every running timer.
    static void updateAll();
    // Timers that are running, in the order they were last started.
    static const KaArray<KaTimer*>& runningTimers();

    // Replaces the clock every timer reads (tests inject theirs); null restores
    // the system's monotonic clock.
    static void setClockSource(ClockSource source);
    // A reading of that clock, in microseconds.
    static uint64_t now();
    // A cheaper reading of that clock at a resolution of a few milliseconds (an injected clock
    // is read as it is): for limits of seconds checked very often. Compare it only with
    // other coarse readings.
    static uint64_t coarseNow();

    KaSignal0Param onAlarm;

private:
    uint64_t readClock();
    int64_t elapsedAt(uint64_t reading) const;
    // The elapsed time an alarm is measured against: frozen while stopped.
    int64_t alarmBase();

    uint64_t m_startOffset = 0;
    uint64_t m_pauseTick = 0;
    double m_microsecondsPerTick;
    bool m_stopped = true;
    bool m_alarmArmed = false;
    uint64_t m_alarm = 0;
    uint64_t m_mark = 0;
    uint64_t m_lastReading = 0;
};
