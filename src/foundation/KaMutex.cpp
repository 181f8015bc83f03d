/*
 * Wraps PlatformMutex: failures throw C strings, and m_locked records state after each successful
 * call.
 */
#include "foundation/KaMutex.h"

void KaMutex::Lock()
{
    if (!m_mutex.lock())
        throw "KaMutex::Lock : WaitForSingleObject error";
    m_locked.store(true);
}

void KaMutex::Unlock()
{
    if (!m_mutex.unlock())
        throw "KaMutex::Unlock : ReleaseMutex error";
    m_locked.store(false);
}
