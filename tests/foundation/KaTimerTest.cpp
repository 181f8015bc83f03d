/*
 * Tests KaTimer against a fake clock installed through setClockSource. Every test moves g_now by
 * hand, and TearDown passes nullptr to setClockSource. Starting a timer adds it to the static
 * runningTimers list, and pausing, resetting or destroying it removes it. KaTimer::updateAll walks
 * that list and fires armed alarms through the onAlarm listeners. Elapsed time excludes paused
 * spans and never decreases. Alarms are one-shot, measured against the timer's own elapsed time,
 * and wait while the timer is stopped. Listener callbacks may re-arm their own timer or pause
 * another during updateAll.
 */
#include "foundation/KaTimer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Current fake clock reading; tests only ever move it by hand.
uint64_t g_now = 0;
uint64_t fakeClock() { return g_now; }

class KaTimerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_now = 5000000000ull; // the clock's origin lies far in the past
        KaTimer::setClockSource(&fakeClock);
    }
    void TearDown() override { KaTimer::setClockSource(nullptr); }

    // A timer counts as running only while it is in the static running list.
    static bool isRunning(KaTimer* timer) { return KaTimer::runningTimers().find(timer); }
};

// Counts alarms and can react to them.
struct Listener {
    int calls = 0;
    KaTimer* rearm = nullptr;
    KaTimer* pauseOther = nullptr;
    // Counts the call, then optionally re-arms a timer 1000 ahead and pauses another; it always
    // returns false.
    bool onAlarm()
    {
        ++calls;
        if (rearm)
            rearm->setAlarm(1000);
        if (pauseOther)
            pauseOther->pause();
        return false;
    }
};

} // namespace

TEST_F(KaTimerTest, NewTimerIsStoppedWithoutAlarm)
{
    KaTimer timer;
    EXPECT_TRUE(timer.isStopped());
    EXPECT_FALSE(timer.isAlarmArmed());
    EXPECT_FALSE(isRunning(&timer));
}

// After pause, elapsed still grows with the clock (150000 after 50000 more) until start()
// subtracts the paused span. A second start() on a running timer changes nothing.
TEST_F(KaTimerTest, PauseKeepsCountingUntilStartedAgain)
{
    KaTimer timer;
    timer.start();
    EXPECT_TRUE(isRunning(&timer));
    EXPECT_EQ(timer.timeElapsed(), 0);
    g_now += 100000;
    timer.pause();
    EXPECT_FALSE(isRunning(&timer));
    EXPECT_EQ(timer.timeElapsed(), 100000);
    g_now += 50000;
    EXPECT_EQ(timer.timeElapsed(), 150000); // the paused span still shows
    timer.start();
    EXPECT_EQ(timer.timeElapsed(), 100000); // and is taken out on start
    g_now += 7;
    EXPECT_EQ(timer.timeElapsed(), 100007);
    EXPECT_DOUBLE_EQ(timer.timeElapsedDouble(), 100007.0);
    timer.start(); // no effect on a running timer
    EXPECT_EQ(timer.timeElapsed(), 100007);
}

// reset stops the timer and zeroes both elapsed time and the mark. The 100 that passes before the
// next start() is not counted.
TEST_F(KaTimerTest, ResetRestartsFromZero)
{
    KaTimer timer;
    timer.start();
    g_now += 3000;
    timer.timeFromLastMarkAndMark();
    timer.reset();
    EXPECT_TRUE(timer.isStopped());
    g_now += 100;
    timer.start();
    EXPECT_EQ(timer.timeElapsed(), 0);
    EXPECT_DOUBLE_EQ(timer.timeFromLastMark(), 0.0); // the mark went back to 0
    g_now += 250;
    EXPECT_EQ(timer.timeElapsed(), 250);
}

TEST_F(KaTimerTest, MarksMeasureLaps)
{
    KaTimer timer;
    timer.start();
    g_now += 400;
    EXPECT_DOUBLE_EQ(timer.timeFromLastMarkAndMark(), 400.0);
    g_now += 150;
    EXPECT_DOUBLE_EQ(timer.timeFromLastMark(), 150.0);
    EXPECT_DOUBLE_EQ(timer.timeFromLastMarkAndMark(), 150.0);
    EXPECT_DOUBLE_EQ(timer.timeFromLastMarkAndMark(), 0.0);

    // A mark taken while paused lies ahead of the elapsed time after the
    // restart; the lap is then 0, not negative.
    timer.pause();
    g_now += 1000;
    timer.timeFromLastMarkAndMark();
    timer.start();
    EXPECT_DOUBLE_EQ(timer.timeFromLastMark(), 0.0);
}

TEST_F(KaTimerTest, ClockNeverGoesBackwards)
{
    KaTimer timer;
    timer.start();
    g_now += 500;
    EXPECT_EQ(timer.timeElapsed(), 500);
    // Moving the clock back 300 leaves elapsed at 500 rather than 200.
    g_now -= 300;
    EXPECT_EQ(timer.timeElapsed(), 500);
}

// An alarm fires once and is then disarmed, so later updates do not fire it again.
TEST_F(KaTimerTest, AlarmOfZeroFiresOnceAtNextCheck)
{
    KaTimer timer;
    Listener listener;
    timer.onAlarm.add(&listener, &Listener::onAlarm);
    timer.start();
    timer.setAlarm(0); // elapsed is still exactly 0
    EXPECT_TRUE(timer.isAlarmArmed());
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 1);
    EXPECT_FALSE(timer.isAlarmArmed());
    g_now += 1000000;
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 1);
}

TEST_F(KaTimerTest, AlarmFiresWhenReachedAndMayRearm)
{
    KaTimer timer;
    Listener listener;
    listener.rearm = &timer;
    timer.onAlarm.add(&listener, &Listener::onAlarm);
    timer.start();
    // The alarm fires at elapsed 2000 exactly, not at 1999. The callback re-arms it 1000 ahead of
    // elapsed 2000, so the next alarm falls at 3000.
    timer.setAlarm(2000);
    g_now += 1999;
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 0);
    g_now += 1;
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 1);
    g_now += 999;
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 1);
    g_now += 1;
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 2);
}

TEST_F(KaTimerTest, AlarmOfStoppedTimerCountsFromItsOwnTime)
{
    KaTimer timer;
    Listener listener;
    timer.onAlarm.add(&listener, &Listener::onAlarm);
    timer.setAlarm(500); // never started: 500 us after elapsed 0, not after the clock's origin
    g_now += 10000;
    KaTimer::updateAll();
    // checkAlarm on a stopped timer also leaves the alarm waiting.
    timer.checkAlarm();
    EXPECT_EQ(listener.calls, 0); // a stopped timer's alarm waits
    timer.start();
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 0);
    g_now += 499;
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 0);
    g_now += 1;
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 1);

    // Paused at 500: an alarm of 100 falls due at elapsed 600 after the restart.
    timer.pause();
    g_now += 50000;
    timer.setAlarm(100);
    timer.start();
    g_now += 99;
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 1);
    g_now += 1;
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 2);
}

TEST_F(KaTimerTest, ClearAlarmDisarms)
{
    KaTimer timer;
    Listener listener;
    timer.onAlarm.add(&listener, &Listener::onAlarm);
    timer.start();
    timer.setAlarm(10);
    timer.clearAlarm();
    g_now += 100;
    KaTimer::updateAll();
    EXPECT_EQ(listener.calls, 0);
}

TEST_F(KaTimerTest, RunningListFollowsStartPauseAndDestruction)
{
    // Measured against the running count at entry, so timers left over from elsewhere do not
    // matter.
    const unsigned before = KaTimer::runningTimers().count();
    auto a = std::make_unique<KaTimer>();
    KaTimer b;
    a->start();
    b.start();
    EXPECT_EQ(KaTimer::runningTimers().count(), before + 2);
    EXPECT_EQ(KaTimer::runningTimers()[before], a.get()); // in start order
    a.reset();
    EXPECT_EQ(KaTimer::runningTimers().count(), before + 1);
    b.pause();
    b.start();
    // Pausing removes b and starting it again puts it at the end of the list.
    EXPECT_EQ(KaTimer::runningTimers()[KaTimer::runningTimers().count() - 1], &b);
    KaTimer* raw = new KaTimer;
    raw->start();
    // Destroying a running timer removes it from the list.
    delete raw;
    EXPECT_FALSE(isRunning(raw));
    EXPECT_EQ(KaTimer::runningTimers().count(), before + 1);
}

TEST_F(KaTimerTest, AlarmCallbackMayPauseAnotherTimer)
{
    KaTimer first;
    KaTimer second;
    Listener firstListener;
    Listener secondListener;
    firstListener.pauseOther = &second;
    first.onAlarm.add(&firstListener, &Listener::onAlarm);
    second.onAlarm.add(&secondListener, &Listener::onAlarm);
    first.start();
    second.start();
    first.setAlarm(0);
    second.setAlarm(0);
    // updateAll visits timers in start order. first's callback pauses second before second's turn,
    // so second's armed alarm waits until it is started again.
    KaTimer::updateAll();
    EXPECT_EQ(firstListener.calls, 1);
    EXPECT_EQ(secondListener.calls, 0); // paused before its turn
    second.start();
    KaTimer::updateAll();
    EXPECT_EQ(secondListener.calls, 1);
}

// Not part of the fixture, so no fake clock is installed. Over 1000 reads of the real clock,
// elapsed must never decrease.
TEST(KaTimerClockTest, SystemClockIsMonotonic)
{
    KaTimer timer;
    timer.start();
    int64_t previous = timer.timeElapsed();
    EXPECT_GE(previous, 0);
    for (int i = 0; i < 1000; ++i) {
        const int64_t now = timer.timeElapsed();
        EXPECT_GE(now, previous);
        previous = now;
    }
}
