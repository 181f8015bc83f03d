#pragma once
#include <atomic>
#include <set>

namespace test {

// The calling thread's id in the kernel, for waitUntilBlocked.
int currentThreadId();

// Waits, without a time limit, until either the thread of this process with the kernel id
// threadId sleeps in the kernel (blocked on a lock, a join or a condition: state 'S' in
// /proc), or progressed turns true, which the thread sets when it got past the point where
// it should have blocked. True when the thread was seen blocked first. A thread that runs or
// waits for a processor is never taken as blocked.
bool waitUntilBlocked(int threadId, const std::atomic<bool>& progressed);

// The number of threads this process has now (the entries of /proc/self/task).
int threadCount();

// True once the process has at most count threads, which it checks for up to two seconds: a
// thread that has been joined may still be listed by the kernel for an instant.
bool threadsFallTo(int count);

// The kernel ids of this process's threads now. One thread is started and joined first: a
// sanitizer runtime that starts a thread of its own along with the process's first thread
// (ThreadSanitizer does) has then started it, so that thread is never taken for one started by
// the code under test afterwards.
std::set<int> threadIds();

// The ids of the threads that run now and did not run at the snapshot before.
std::set<int> threadsStartedSince(const std::set<int>& before);

// True once none of the threads with these ids is left, which it checks for up to two seconds.
bool threadsEnd(const std::set<int>& ids);

} // namespace test
