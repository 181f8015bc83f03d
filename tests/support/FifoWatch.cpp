#include "support/FifoWatch.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace test {

FifoWatch::FifoWatch(const std::string& path) : m_path(path)
{
    struct stat status;
    if (::mkfifo(path.c_str(), 0644) != 0 || ::stat(path.c_str(), &status) != 0) {
        throw std::runtime_error("cannot make a FIFO at " + path + ": " + std::strerror(errno));
    }
    m_inode = status.st_ino;
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &m_savedPipeAction);
    m_thread = std::thread(&FifoWatch::watch, this);
}

FifoWatch::~FifoWatch()
{
    m_stop = true;
    m_thread.join();
    ::sigaction(SIGPIPE, &m_savedPipeAction, nullptr);
}

int FifoWatch::openOurs(int flags) const
{
    const int descriptor = ::open(m_path.c_str(), flags | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISFIFO(status.st_mode) || status.st_ino != m_inode) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

void FifoWatch::watch()
{
    // The read end kept while a writer is there, drained at every turn.
    int draining = -1;
    char buffer[65536];
    while (!m_stop.load()) {
        if (draining >= 0) {
            const ssize_t count = ::read(draining, buffer, sizeof buffer);
            // No bytes and no writer left: the writer has gone.
            if (count == 0) {
                ::close(draining);
                draining = -1;
            }
        } else {
            // A write end opens without waiting only when a reader is there (or waits in its open,
            // which this open ends); closing it gives that reader the end of the file.
            const int writer = openOurs(O_WRONLY);
            if (writer >= 0) {
                m_opened = true;
                ::close(writer);
            }
            // A read end always opens, and ends the wait of a writer in its open; a read that
            // would wait, or finds bytes, says a writer is there.
            const int reader = openOurs(O_RDONLY);
            if (reader >= 0) {
                const ssize_t count = ::read(reader, buffer, sizeof buffer);
                if (count > 0 || (count < 0 && errno == EAGAIN)) {
                    m_opened = true;
                    draining = reader;
                } else {
                    ::close(reader);
                }
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (draining >= 0)
        ::close(draining);
}

} // namespace test
