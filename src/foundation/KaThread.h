#pragma once
#include "foundation/KaMutex.h"
#include "platform/PlatformThread.h"

// Worker thread whose body is the subclass's run(). start() first waits for a
// thread started earlier; the base destructor requests a stop and joins a
// thread still held, but owners stop their run loop and join before their
// subclass part is destroyed, since run() belongs to it.
class KaThread {
public:
    KaThread();
    virtual ~KaThread();
    KaThread(const KaThread&) = delete;
    KaThread& operator=(const KaThread&) = delete;

    // Runs run() on a new thread. A failure to create it is logged, not thrown.
    void start();
    // Asks run() to stop, and ends a pause it is in (pauseUnlessStopped) at once.
    void requestStop();
    void setStarted();
    // Waits without time limit for the thread held, then forgets it; does
    // nothing when none is held.
    void join();

    bool isStarted();
    bool isStopRequested();
    bool holdsThread() const { return m_thread.holdsThread(); }

protected:
    // The thread's body.
    virtual void run() = 0;
    // For run(): waits up to `milliseconds`, or less when a stop is requested meanwhile (or was
    // already); true when a stop request ended the wait.
    bool pauseUnlessStopped(unsigned milliseconds);

private:
    class Runner : public PlatformThread {
    public:
        explicit Runner(KaThread& owner) : m_owner(owner) {}
        bool pause(unsigned milliseconds) { return sleepUnlessWoken(milliseconds); }

    protected:
        void run() override { m_owner.run(); }

    private:
        KaThread& m_owner;
    };

    void setStop(bool stop);

    KaMutex m_mutex;
    Runner m_thread;
    bool m_started = false;
    bool m_stop = false;
};
