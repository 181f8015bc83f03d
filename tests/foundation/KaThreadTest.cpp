/*
 * Tests KaThread's lifecycle and KaMutex's locking using small KaThread subclasses whose run()
 * bodies expose their progress through atomics. The tests drive these threads with start,
 * requestStop, join and destruction, and use test::waitUntilBlocked with the thread id recorded by
 * the body to tell when a thread is still blocked and has not yet reached the point that sets the
 * flag. The mutex tests check that the owner can lock recursively, that other threads are excluded
 * until the last Unlock, and that Unlock throws a C string when the caller does not hold the lock.
 */
#include "foundation/KaMutex.h"
#include "foundation/KaThread.h"

#include "support/ThreadState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

// Runs until released; records whether it saw a stop request on entry.
class GateThread : public KaThread {
public:
    // Joins in the destructor so the thread ends before the atomics its body reads are destroyed.
    ~GateThread() override { join(); }

    std::atomic<bool> release{false};
    std::atomic<int> runs{0};
    std::atomic<int> stopSeenOnEntry{0};
    std::atomic<bool> running{false};

protected:
    // Records a stop request seen at entry, then spins until the test sets release.
    void run() override
    {
        if (isStopRequested())
            ++stopSeenOnEntry;
        running = true;
        while (!release.load())
            std::this_thread::yield();
        ++runs;
        running = false;
    }
};

// Loops until the base's stop request arrives.
class StoppableThread : public KaThread {
public:
    std::atomic<bool> entered{false};
    // Static so that the count can still be read after the thread object is gone.
    static std::atomic<int> finished;

protected:
    void run() override
    {
        entered = true;
        while (!isStopRequested())
            std::this_thread::yield();
        ++finished;
    }
};
std::atomic<int> StoppableThread::finished{0};

// Pauses once for `milliseconds`, keeping whether a stop request ended the pause.
class PausingThread : public KaThread {
public:
    ~PausingThread() override { join(); }
    unsigned milliseconds = 0;
    std::atomic<int> threadId{0};
    std::atomic<bool> pauseEnded{false};
    bool stopped = false;

protected:
    void run() override
    {
        // Reset at entry so that a restart starts with a fresh value.
        pauseEnded = false;
        threadId = test::currentThreadId();
        // Stores pauseUnlessStopped's result; the test expects true when a stop request cut the
        // pause short and false when the pause ran out.
        stopped = pauseUnlessStopped(milliseconds);
        pauseEnded = true;
    }
};

} // namespace

TEST(KaThreadTest, StartRunsBodyAndRestartWaitsForPreviousThread)
{
    // join() on a thread that was never started returns at once and leaves no thread held.
    GateThread t;
    EXPECT_FALSE(t.isStarted());
    t.join(); // never started: returns at once
    EXPECT_FALSE(t.holdsThread());

    t.start();
    EXPECT_TRUE(t.isStarted());
    while (!t.running.load())
        std::this_thread::yield();

    // A second start must wait for the first body to end.
    std::atomic<bool> restarted{false};
    std::atomic<int> restarterId{0};
    // The restarter calls start() while the first body still spins. The check below requires that
    // call to block until the body ends.
    std::thread restarter([&] {
        restarterId = test::currentThreadId();
        t.start();
        restarted = true;
    });
    while (restarterId.load() == 0)
        std::this_thread::yield();
    EXPECT_TRUE(test::waitUntilBlocked(restarterId.load(), restarted)) << "start() returned while the body ran";
    EXPECT_EQ(t.runs.load(), 0);
    // Releasing lets the first body finish. The second start then runs the body again, and since
    // release is already true that run ends at once, which brings runs to 2.
    t.release = true;
    restarter.join();
    EXPECT_TRUE(restarted.load());
    t.join();
    EXPECT_EQ(t.runs.load(), 2);
    // start() raised a stop for the old thread but cleared it for the new one.
    EXPECT_EQ(t.stopSeenOnEntry.load(), 0);
    EXPECT_FALSE(t.isStopRequested());
    EXPECT_FALSE(t.holdsThread());
}

TEST(KaThreadTest, DestructorStopsAndJoinsARunningThread)
{
    StoppableThread::finished = 0;
    {
        // No destructor is declared here, so stopping and joining the running thread falls to
        // KaThread's destructor.
        StoppableThread t;
        t.start();
        while (!t.entered.load())
            std::this_thread::yield();
    }
    // Had the thread been left running, std::thread would have aborted the test.
    EXPECT_EQ(StoppableThread::finished.load(), 1);
}

// requestStop works on a thread that was never started. Destroying it must not block, because the
// destructor's join() returns at once when nothing was started.
TEST(KaThreadTest, RequestStopAndNeverStartedDestruction)
{
    {
        GateThread idle; // constructed and destroyed without a thread
        EXPECT_FALSE(idle.isStopRequested());
        idle.requestStop();
        EXPECT_TRUE(idle.isStopRequested());
    }
    SUCCEED();
}

TEST(KaThreadTest, AStopRequestEndsThePauseAtOnceAndAStartClearsIt)
{
    PausingThread t;
    // A pause that the stop request failed to end would last a minute.
    t.milliseconds = 60000;
    t.start();
    while (t.threadId.load() == 0)
        std::this_thread::yield();
    // Requires the thread to be inside its pause before the stop request is sent.
    ASSERT_TRUE(test::waitUntilBlocked(t.threadId.load(), t.pauseEnded)) << "the thread did not pause";
    t.requestStop();
    t.join();
    EXPECT_TRUE(t.stopped);

    // The earlier stop request must not carry over: start clears it, so a 1 ms pause runs out and
    // returns false.
    t.milliseconds = 1;
    t.start();
    t.join();
    EXPECT_FALSE(t.stopped);
}

// The owner locks twice. After one Unlock the other thread must still be blocked, and only the
// second Unlock lets it in.
TEST(KaMutexTest, RecursiveForTheOwnerAndExclusiveForOthers)
{
    KaMutex m;
    EXPECT_FALSE(m.isLocked());
    m.Lock();
    m.Lock();
    EXPECT_TRUE(m.isLocked());

    std::atomic<bool> otherGotIt{false};
    std::atomic<int> otherId{0};
    std::thread other([&] {
        otherId = test::currentThreadId();
        m.Lock();
        otherGotIt = true;
        m.Unlock();
    });
    m.Unlock();
    while (otherId.load() == 0)
        std::this_thread::yield();
    EXPECT_TRUE(test::waitUntilBlocked(otherId.load(), otherGotIt)) << "taken while still held once";
    m.Unlock();
    other.join();
    EXPECT_TRUE(otherGotIt.load());
    EXPECT_FALSE(m.isLocked());
}

TEST(KaMutexTest, UnlockWithoutHoldingThrowsTheCString)
{
    KaMutex m;
    try {
        m.Unlock();
        FAIL() << "no throw";
    } catch (const char* text) {
        EXPECT_STREQ(text, "KaMutex::Unlock : ReleaseMutex error");
    }

    // An Unlock from a thread that does not own the lock also throws, and the lock stays held by
    // its owner.
    m.Lock();
    const char* thrownElsewhere = nullptr;
    std::thread other([&] {
        try {
            m.Unlock();
        } catch (const char* text) {
            thrownElsewhere = text;
        }
    });
    other.join();
    ASSERT_NE(thrownElsewhere, nullptr);
    EXPECT_STREQ(thrownElsewhere, "KaMutex::Unlock : ReleaseMutex error");
    EXPECT_TRUE(m.isLocked());
    m.Unlock();
}

TEST(KaMutexTest, GuardsACounterAcrossThreads)
{
    KaMutex m;
    int counter = 0;
    // Each increment runs under a KaMutexLocker; any lost update would leave the total below 2 ×
    // 10000.
    auto work = [&] {
        for (int i = 0; i < 10000; ++i) {
            KaMutexLocker lock(m);
            ++counter;
        }
    };
    std::thread a(work);
    std::thread b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 20000);
}
