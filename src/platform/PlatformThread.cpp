#include "platform/PlatformThread.h"

#include <system_error>

PlatformThread::~PlatformThread()
{
    join();
}

bool PlatformThread::start()
{
    join();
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
