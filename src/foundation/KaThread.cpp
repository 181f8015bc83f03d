/*
 * Wraps m_thread with a mutex-guarded stop flag and a started flag. start first requests a stop
 * and joins any previous run, then clears the flag and launches again, and records the start only
 * when the launch succeeds. requestStop sets the flag and then calls wake on m_thread.
 */
#include "foundation/KaThread.h"

#include "foundation/KaLog.h"

KaThread::KaThread() : m_thread(*this)
{
}

KaThread::~KaThread()
{
    requestStop();
    m_thread.join();
}

void KaThread::setStop(bool stop)
{
    KaMutexLocker lock(m_mutex);
    m_stop = stop;
}

void KaThread::start()
{
    requestStop();
    m_thread.join();
    setStop(false);
    if (!m_thread.start()) {
        logMessage("ERROR; return code from CreateThread() is %d\n", 0);
        return;
    }
    setStarted();
}

void KaThread::requestStop()
{
    setStop(true);
    m_thread.wake();
}

bool KaThread::pauseUnlessStopped(unsigned milliseconds)
{
    return m_thread.pause(milliseconds);
}

void KaThread::setStarted()
{
    KaMutexLocker lock(m_mutex);
    m_started = true;
}

void KaThread::join()
{
    m_thread.join();
}

bool KaThread::isStarted()
{
    KaMutexLocker lock(m_mutex);
    return m_started;
}

bool KaThread::isStopRequested()
{
    KaMutexLocker lock(m_mutex);
    return m_stop;
}
