#pragma once

#include "foundation/KaList.h"
#include "foundation/KaSignal.h"

class KaTimer;

// Base of everything that changes with time under the one shared animation clock. A playing
// animation sits in the global running list; updateAll(), once a frame, reads the clock once
// and hands the time (milliseconds) to every running animation, the most recently started
// first. onStop fires whenever a running animation stops (at its end, on stop() and when it is
// destroyed); onFinished fires after onStop when a derived class reaches its end. Main thread
// only.
class KaAnimation {
public:
    KaAnimation();
    virtual ~KaAnimation();
    KaAnimation(const KaAnimation&) = delete;
    KaAnimation& operator=(const KaAnimation&) = delete;

    // Starts the animation and records the clock as its start time; nothing when it runs.
    virtual void play();
    // Takes a running animation out of the list and fires onStop; nothing when it is idle.
    virtual void stop();
    // Advances the animation to time, the shared clock in milliseconds.
    virtual void update(double time) = 0;

    bool isRunning() const { return m_running; }
    // The shared clock, in milliseconds, when play() last started the animation.
    double startTime() const { return m_startTime; }

    // Updates every running animation with one reading of the shared clock.
    static void updateAll();
    // The shared clock in milliseconds; 0 before any animation exists.
    static double clockMilliseconds();
    // Running animations, the most recently started first.
    static const KaList<KaAnimation*>& runningAnimations();

    KaSignal0Param onStop;
    KaSignal0Param onFinished;

protected:
    // Ends the animation: stop(), then onFinished.
    void finish();
    // Whether the animation has something to act on; play() logs once when it has not.
    virtual bool hasTarget() const { return true; }

private:
    void leaveRunningList();

    bool m_running = false;
    double m_startTime = 0.0;
};
