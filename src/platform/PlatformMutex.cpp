/*
 * Wraps a recursive mutex and records which thread holds it and how deep, so that unlock can
 * refuse a thread that does not hold it.
 */
#include "platform/PlatformMutex.h"

#include <system_error>

bool PlatformMutex::lock()
{
    try {
        m_mutex.lock();
    } catch (const std::system_error&) {
        return false;
    }
    m_owner.store(std::this_thread::get_id());
    ++m_depth;
    return true;
}

bool PlatformMutex::tryLock()
{
    if (!m_mutex.try_lock())
        return false;
    m_owner.store(std::this_thread::get_id());
    ++m_depth;
    return true;
}

bool PlatformMutex::unlock()
{
    if (!heldByCurrentThread())
        return false;
    // The owner is cleared only when the outermost lock is undone; m_depth changes only while the
    // mutex is held.
    if (--m_depth == 0)
        m_owner.store(std::thread::id());
    m_mutex.unlock();
    return true;
}

bool PlatformMutex::heldByCurrentThread() const
{
    return m_owner.load() == std::this_thread::get_id();
}
