#include "platform/PlatformThread.h"

#include "support/ThreadState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Counts its runs and remembers on which thread the last one ran.
class CountingThread : public PlatformThread {
public:
    ~CountingThread() override { join(); }
    std::atomic<int> runs{0};
    std::thread::id ranOn;

protected:
    void run() override
    {
        ranOn = std::this_thread::get_id();
        ++runs;
    }
};

// Runs until released, so a test can observe a thread that is still busy.
class GatedThread : public PlatformThread {
public:
    ~GatedThread() override
    {
        release();
        join();
    }
    void release()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    std::atomic<int> finished{0};

protected:
    void run() override
    {
        std::unique_lock<std::mutex> guard(m_lock);
        m_changed.wait(guard, [this] { return m_open; });
        ++finished;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_open = false;
};

// Pauses twice for `milliseconds` each, keeping whether each pause was woken.
class PausingThread : public PlatformThread {
public:
    ~PausingThread() override
    {
        wake();
        join();
    }
    unsigned milliseconds = 0;
    std::atomic<int> threadId{0};
    std::atomic<bool> pausesEnded{false};
    bool woken[2] = {false, false};

protected:
    void run() override
    {
        pausesEnded = false;
        threadId = test::currentThreadId();
        woken[0] = sleepUnlessWoken(milliseconds);
        woken[1] = sleepUnlessWoken(milliseconds);
        pausesEnded = true;
    }
};

} // namespace

TEST(PlatformThread, RunsTheBodyOnAnotherThreadAndJoins)
{
    CountingThread thread;
    EXPECT_FALSE(thread.holdsThread());
    ASSERT_TRUE(thread.start());
    EXPECT_TRUE(thread.holdsThread());
    thread.join();
    EXPECT_FALSE(thread.holdsThread());
    EXPECT_EQ(thread.runs.load(), 1);
    EXPECT_NE(thread.ranOn, std::this_thread::get_id());
}

TEST(PlatformThread, JoinWithoutStartReturnsAtOnce)
{
    CountingThread thread;
    thread.join();
    thread.join();
    EXPECT_EQ(thread.runs.load(), 0);
}

TEST(PlatformThread, StartingAgainWaitsForThePreviousRun)
{
    GatedThread thread;
    ASSERT_TRUE(thread.start());
    // The first run ends only once this thread is seen waiting inside the second start().
    const int starterId = test::currentThreadId();
    std::atomic<bool> callingStart{false};
    std::atomic<bool> restarted{false};
    bool waited = false;
    std::thread releaser([&] {
        while (!callingStart.load())
            std::this_thread::yield();
        waited = test::waitUntilBlocked(starterId, restarted);
        thread.release();
    });
    callingStart = true;
    EXPECT_TRUE(thread.start());
    restarted = true;
    releaser.join();
    EXPECT_TRUE(waited) << "start() returned while the first run was still going";
    EXPECT_GE(thread.finished.load(), 1);
    thread.join();
    EXPECT_EQ(thread.finished.load(), 2);
}

TEST(PlatformThread, StartingAgainAfterTheRunEndedRunsAgain)
{
    CountingThread thread;
    ASSERT_TRUE(thread.start());
    ASSERT_TRUE(thread.start());
    ASSERT_TRUE(thread.start());
    thread.join();
    EXPECT_EQ(thread.runs.load(), 3);
}

TEST(PlatformThread, WakeEndsThePauseUnderWayAndTheLaterOnesOfTheRun)
{
    PausingThread thread;
    // A pause that wake() failed to end would last a minute.
    thread.milliseconds = 60000;
    ASSERT_TRUE(thread.start());
    while (thread.threadId.load() == 0)
        std::this_thread::yield();
    ASSERT_TRUE(test::waitUntilBlocked(thread.threadId.load(), thread.pausesEnded)) << "the thread did not pause";
    thread.wake();
    thread.join();
    EXPECT_TRUE(thread.woken[0]);
    EXPECT_TRUE(thread.woken[1]);

    // A new run starts unwoken: its short pauses last their time.
    thread.milliseconds = 1;
    ASSERT_TRUE(thread.start());
    thread.join();
    EXPECT_FALSE(thread.woken[0]);
    EXPECT_FALSE(thread.woken[1]);
}
