#include "platform/PlatformLogFile.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

PlatformLogFile::~PlatformLogFile()
{
    close();
}

bool PlatformLogFile::open(const std::string& path)
{
    if (isOpen() || path.empty())
        return false;
    const int file = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0)
        return false;
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOutput = ::dup(STDOUT_FILENO);
    m_savedErrors = ::dup(STDERR_FILENO);
    if (m_savedOutput < 0 || m_savedErrors < 0 || ::dup2(file, STDOUT_FILENO) < 0
        || ::dup2(file, STDERR_FILENO) < 0) {
        ::close(file);
        close();
        return false;
    }
    ::close(file);
    return true;
}

void PlatformLogFile::close()
{
    std::fflush(stdout);
    std::fflush(stderr);
    if (m_savedOutput >= 0) {
        ::dup2(m_savedOutput, STDOUT_FILENO);
        ::close(m_savedOutput);
    }
    if (m_savedErrors >= 0) {
        ::dup2(m_savedErrors, STDERR_FILENO);
        ::close(m_savedErrors);
    }
    m_savedOutput = -1;
    m_savedErrors = -1;
}
