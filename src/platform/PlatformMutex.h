#pragma once
#include <atomic>
#include <mutex>
#include <thread>

// A mutex the owning thread may lock several times; it is released when every
// lock has been matched by an unlock. Failures are reported, never thrown.
class PlatformMutex {
public:
    PlatformMutex() = default;
    PlatformMutex(const PlatformMutex&) = delete;
    PlatformMutex& operator=(const PlatformMutex&) = delete;

    // Waits without time limit for the mutex. False when the system reports a
    // failure (the mutex is then not held).
    bool lock();

    // Takes the mutex only when that needs no wait.
    bool tryLock();

    // Releases one lock. False, with nothing changed, when the calling thread
    // does not hold the mutex.
    bool unlock();

    // True when the calling thread holds the mutex.
    bool heldByCurrentThread() const;

private:
    std::recursive_mutex m_mutex;
    std::atomic<std::thread::id> m_owner{};
    unsigned m_depth = 0;
};
