/*
 * Inspects this process's threads through Linux's /proc/self/task, where each entry is named by a
 * kernel thread id. waitUntilBlocked reads one thread's state letter. The snapshot helpers compare
 * the sets of ids taken before and after the code under test. The waiting helpers poll every
 * millisecond for up to two seconds.
 */
#include "support/ThreadState.h"

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace test {

namespace {

// The state letter of /proc/self/task/<id>/stat, which follows the command name in
// parentheses (a name that may itself hold parentheses); '?' when it cannot be read. Read with
// plain system calls: the thread may end between the open and the read, which then fails, and a
// file stream would throw from inside its buffer.
char threadState(int threadId)
{
    const std::string path = "/proc/self/task/" + std::to_string(threadId) + "/stat";
    const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return '?';
    // Only the start of the stat line is needed, since the state letter comes right after the
    // command name, so one read into a small buffer is enough.
    char buffer[512];
    const ssize_t length = ::read(file, buffer, sizeof buffer);
    ::close(file);
    if (length <= 0)
        return '?';
    const std::string text(buffer, static_cast<size_t>(length));
    // The last ')' is used because the name may itself contain ')'. Example: "12 (a) b) S 1 ..."
    // gives its last ')' before " S", so the state is 'S'.
    const std::string::size_type close = text.rfind(')');
    if (close == std::string::npos || close + 2 >= text.size())
        return '?';
    return text[close + 2];
}

} // namespace

int currentThreadId()
{
    return static_cast<int>(syscall(SYS_gettid));
}

bool waitUntilBlocked(int threadId, const std::atomic<bool>& progressed)
{
    for (;;) {
        if (progressed.load())
            return false;
        if (threadState(threadId) == 'S')
            return !progressed.load();
        std::this_thread::yield();
    }
}

int threadCount()
{
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(tasks)) {
        // This skips the "." and ".." entries; every other entry is one thread.
        if (entry->d_name[0] != '.')
            ++count;
    }
    ::closedir(tasks);
    return count;
}

namespace {

std::set<int> listThreads()
{
    std::set<int> ids;
    DIR* tasks = ::opendir("/proc/self/task");
    if (!tasks)
        return ids;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] != '.')
            ids.insert(std::atoi(entry->d_name));
    }
    ::closedir(tasks);
    return ids;
}

} // namespace

std::set<int> threadIds()
{
    std::thread([] {}).join();
    return listThreads();
}

std::set<int> threadsStartedSince(const std::set<int>& before)
{
    std::set<int> started;
    for (int id : listThreads()) {
        if (before.count(id) == 0)
            started.insert(id);
    }
    return started;
}

bool threadsEnd(const std::set<int>& ids)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        bool anyLeft = false;
        for (int id : listThreads())
            anyLeft = anyLeft || ids.count(id) != 0;
        if (!anyLeft)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        // Polling is needed because the kernel may still list a thread for a short time after it
        // has been joined.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool threadsFallTo(int count)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        if (threadCount() <= count)
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace test
