#include "support/ThreadState.h"

#include <fstream>
#include <iterator>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace test {

namespace {

// The state letter of /proc/self/task/<id>/stat, which follows the command name in
// parentheses (a name that may itself hold parentheses); '?' when it cannot be read.
char threadState(int threadId)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(threadId) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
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

} // namespace test
