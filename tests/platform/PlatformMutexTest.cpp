/*
 * These tests check PlatformMutex as a recursive lock that only its owning thread can release.
 * Every lock has to be matched by an unlock before another thread's tryLock succeeds. An unlock by
 * a thread that holds nothing returns false.
 */
#include "platform/PlatformMutex.h"

#include <gtest/gtest.h>

#include <thread>

TEST(PlatformMutex, IsRecursiveForTheOwningThread)
{
    PlatformMutex mutex;
    ASSERT_TRUE(mutex.lock());
    ASSERT_TRUE(mutex.lock());
    EXPECT_TRUE(mutex.heldByCurrentThread());
    EXPECT_TRUE(mutex.unlock());
    // One unlock after two locks still leaves the mutex held.
    EXPECT_TRUE(mutex.heldByCurrentThread());

    bool otherGotIt = true;
    std::thread other([&] { otherGotIt = mutex.tryLock(); });
    other.join();
    EXPECT_FALSE(otherGotIt);

    EXPECT_TRUE(mutex.unlock());
    EXPECT_FALSE(mutex.heldByCurrentThread());
    std::thread again([&] {
        otherGotIt = mutex.tryLock();
        if (otherGotIt)
            mutex.unlock();
    });
    again.join();
    EXPECT_TRUE(otherGotIt);
}

TEST(PlatformMutex, UnlockByAThreadThatDoesNotHoldItFails)
{
    PlatformMutex mutex;
    EXPECT_FALSE(mutex.unlock());
    ASSERT_TRUE(mutex.lock());
    bool otherUnlocked = true;
    std::thread other([&] { otherUnlocked = mutex.unlock(); });
    other.join();
    EXPECT_FALSE(otherUnlocked);
    EXPECT_TRUE(mutex.heldByCurrentThread());
    EXPECT_TRUE(mutex.unlock());
    // Once the count is back to zero, a further unlock fails.
    EXPECT_FALSE(mutex.unlock());
}

TEST(PlatformMutex, KeepsCountersConsistentUnderContention)
{
    PlatformMutex mutex;
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            ASSERT_TRUE(mutex.lock());
            ASSERT_TRUE(mutex.lock());
            ++counter;
            ASSERT_TRUE(mutex.unlock());
            ASSERT_TRUE(mutex.unlock());
        }
    };
    std::thread a(work), b(work), c(work);
    a.join();
    b.join();
    c.join();
    // 3 threads × 20000 increments = 60000. Any lost increment would leave a smaller number.
    EXPECT_EQ(counter, 60000);
}
