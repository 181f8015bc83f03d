// The thread-state helper of tests/support, checked against threads whose state is known.
#include "support/ThreadState.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unistd.h>

TEST(ThreadState, ABlockedThreadIsSeenAndARunningOneIsNot)
{
    // The main thread's id is the process id, so this holds only when gtest runs the test on the
    // main thread.
    EXPECT_EQ(test::currentThreadId(), static_cast<int>(getpid())) << "the test runs on the process's main thread";

    // Blocked on a condition until released.
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    std::atomic<int> waiterId{0};
    std::atomic<bool> waiterWoke{false};
    // The waiter stores its id before taking the lock, so the main thread can spin on a nonzero
    // id; waiterWoke is set only once the wait has ended.
    std::thread waiter([&] {
        waiterId = test::currentThreadId();
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return open; });
        waiterWoke = true;
    });
    while (waiterId.load() == 0)
        std::this_thread::yield();
    EXPECT_NE(waiterId.load(), test::currentThreadId());
    EXPECT_TRUE(test::waitUntilBlocked(waiterId.load(), waiterWoke));
    {
        // open changes under the lock and the notify follows, so the waiter's predicate cannot
        // miss it and sleep on.
        std::lock_guard<std::mutex> guard(lock);
        open = true;
    }
    changed.notify_all();
    waiter.join();

    // Busy until it says it got past: never taken for blocked.
    std::atomic<int> runnerId{0};
    std::atomic<bool> runnerDone{false};
    // Yielding keeps the runner runnable throughout, so nothing it does should count as blocked
    // before runnerDone is set.
    std::thread runner([&] {
        runnerId = test::currentThreadId();
        for (int i = 0; i < 200000; ++i)
            std::this_thread::yield();
        runnerDone = true;
    });
    while (runnerId.load() == 0)
        std::this_thread::yield();
    EXPECT_FALSE(test::waitUntilBlocked(runnerId.load(), runnerDone));
    runner.join();
}

TEST(ThreadState, TheCountFollowsAThreadThatStartsAndIsJoined)
{
    const int before = test::threadCount();
    ASSERT_GE(before, 1);
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    std::thread waiter([&] {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return open; });
    });
    // The thread exists once the std::thread constructor returns, so the count has grown even
    // before it reaches its wait.
    EXPECT_EQ(test::threadCount(), before + 1);
    EXPECT_FALSE(test::threadsFallTo(before)) << "a thread still waiting is counted";
    {
        std::lock_guard<std::mutex> guard(lock);
        open = true;
    }
    changed.notify_all();
    waiter.join();
    // After join the thread has ended, so the count may fall back.
    EXPECT_TRUE(test::threadsFallTo(before));
}

TEST(ThreadState, TheThreadsStartedSinceASnapshotAreFollowedUntilTheyEnd)
{
    const std::set<int> before = test::threadIds();
    EXPECT_TRUE(test::threadsStartedSince(before).empty());
    std::mutex lock;
    std::condition_variable changed;
    bool open = false;
    std::atomic<int> waiterId{0};
    std::thread waiter([&] {
        waiterId = test::currentThreadId();
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return open; });
    });
    // The thread is in the set once constructed; the spin only waits for its id to compare
    // against.
    while (waiterId.load() == 0)
        std::this_thread::yield();
    const std::set<int> started = test::threadsStartedSince(before);
    EXPECT_EQ(started, std::set<int>{waiterId.load()});
    EXPECT_FALSE(test::threadsEnd(started)) << "a thread still waiting is there";
    {
        std::lock_guard<std::mutex> guard(lock);
        open = true;
    }
    changed.notify_all();
    waiter.join();
    EXPECT_TRUE(test::threadsEnd(started));
}
