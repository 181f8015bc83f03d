#pragma once
#include <atomic>

namespace test {

// The calling thread's id in the kernel, for waitUntilBlocked.
int currentThreadId();

// Waits, without a time limit, until either the thread of this process with the kernel id
// threadId sleeps in the kernel (blocked on a lock, a join or a condition: state 'S' in
// /proc), or progressed turns true, which the thread sets when it got past the point where
// it should have blocked. True when the thread was seen blocked first. A thread that runs or
// waits for a processor is never taken as blocked.
bool waitUntilBlocked(int threadId, const std::atomic<bool>& progressed);

} // namespace test
