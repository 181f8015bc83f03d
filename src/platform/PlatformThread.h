#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>

// An operating-system thread that runs the subclass's run() once per start().
// The owner joins the thread before the subclass is destroyed; the destructor
// only joins as a last resort so that a forgotten join never aborts the program.
class PlatformThread {
public:
    PlatformThread() = default;
    virtual ~PlatformThread();
    PlatformThread(const PlatformThread&) = delete;
    PlatformThread& operator=(const PlatformThread&) = delete;

    // Waits for a thread started earlier, then runs run() on a new thread.
    // Returns false (and holds no thread) when the system refuses a new thread.
    bool start();

    // Waits without time limit until the thread held has returned from run(),
    // then holds none. Does nothing when no thread is held or when called from
    // the thread itself.
    void join();

    // True from a successful start() until the next join(), even after run() returned.
    bool holdsThread() const { return m_thread.joinable(); }
    // Ends the pause the thread is in (sleepUnlessWoken) at once, and its later pauses too,
    // until the next start().
    void wake();

protected:
    // The thread's body.
    virtual void run() = 0;
    // For run(): waits up to `milliseconds`, or less when wake() is called; true when woken.
    bool sleepUnlessWoken(unsigned milliseconds);

private:
    std::thread m_thread;
    std::mutex m_wakeLock;
    std::condition_variable m_wakeChanged;
    bool m_woken = false;
};
