/*
 * Wraps a std::thread that runs run(). A mutex-guarded flag and condition variable let wake() cut
 * short sleepUnlessWoken.
 */
#include "platform/PlatformThread.h"

#include <system_error>

PlatformThread::~PlatformThread()
{
    join();
}

bool PlatformThread::start()
{
    // Assigning to a joinable std::thread would call std::terminate, so any earlier thread is
    // joined first.
    join();
    {
        std::lock_guard<std::mutex> guard(m_wakeLock);
        m_woken = false;
    }
    try {
        m_thread = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

void PlatformThread::join()
{
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

void PlatformThread::wake()
{
    std::lock_guard<std::mutex> guard(m_wakeLock);
    m_woken = true;
    m_wakeChanged.notify_all();
}

bool PlatformThread::sleepUnlessWoken(unsigned milliseconds)
{
    std::unique_lock<std::mutex> guard(m_wakeLock);
    // The predicate counts a wake that came before the wait began and ignores spurious wakeups.
    return m_wakeChanged.wait_for(guard, std::chrono::milliseconds(milliseconds), [this] { return m_woken; });
}
