#pragma once
#include "platform/PlatformMutex.h"

#include <atomic>

// Recursive mutex: the owning thread may lock it again, and every Lock is
// matched by an Unlock on the same thread. Failures are thrown as C strings
// ("KaMutex::Lock : WaitForSingleObject error", "KaMutex::Unlock :
// ReleaseMutex error"); an Unlock by a thread that does not hold it fails.
class KaMutex {
public:
    KaMutex() = default;
    ~KaMutex() = default;
    KaMutex(const KaMutex&) = delete;
    KaMutex& operator=(const KaMutex&) = delete;

    void Lock();
    void Unlock();

    // True from a successful Lock to the next successful Unlock.
    bool isLocked() const { return m_locked.load(); }

private:
    std::atomic<bool> m_locked{false};
    PlatformMutex m_mutex;
};

// Holds a KaMutex for the lifetime of the guard.
class KaMutexLocker {
public:
    explicit KaMutexLocker(KaMutex& mutex) : m_mutex(mutex) { m_mutex.Lock(); }
    ~KaMutexLocker() { m_mutex.Unlock(); }
    KaMutexLocker(const KaMutexLocker&) = delete;
    KaMutexLocker& operator=(const KaMutexLocker&) = delete;

private:
    KaMutex& m_mutex;
};
