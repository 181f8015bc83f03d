#include "platform/PlatformFolderLock.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

// A copy has the folder alone only for a short piece of work at its start: another copy that
// starts meanwhile tries again this many times, this far apart, to share the hold.
const int kAttempts = 100;
const auto kAttemptDelay = std::chrono::milliseconds(20);

bool busy(int error)
{
    return error == EWOULDBLOCK || error == EAGAIN || error == EINTR;
}

} // namespace

PlatformFolderLock::~PlatformFolderLock() { release(); }

PlatformFolderLock::Hold PlatformFolderLock::hold(const std::string& folder, const std::function<void()>& whileAlone,
                                                  std::string& why)
{
    release();
    why.clear();
    int descriptor;
    do
        descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        why = std::strerror(errno);
        return Hold::Failed;
    }
    bool ran = false;
    std::string aloneRefused;
    int shareError = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (!ran && aloneRefused.empty()) {
            if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
                if (whileAlone)
                    whileAlone();
                ran = true;
            } else if (!busy(errno)) {
                aloneRefused = std::strerror(errno);
            }
        }
        // The hold then becomes one the other copies can share. Between the two another copy may
        // take it alone for its own start: this copy then waits for it like a copy that came later.
        if (::flock(descriptor, LOCK_SH | LOCK_NB) == 0) {
            m_descriptor = descriptor;
            if (ran)
                return Hold::Alone;
            if (!aloneRefused.empty()) {
                why = aloneRefused;
                return Hold::Failed;
            }
            return Hold::Shared;
        }
        shareError = errno;
        if (!busy(shareError))
            break;
        std::this_thread::sleep_for(kAttemptDelay);
    }
    why = busy(shareError) ? "another process keeps it to itself" : std::strerror(shareError);
    ::close(descriptor);
    return ran ? Hold::Alone : Hold::Failed;
}

void PlatformFolderLock::release()
{
    if (m_descriptor < 0)
        return;
    ::close(m_descriptor);
    m_descriptor = -1;
}
