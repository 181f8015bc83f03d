#include "ui/KaAnimation.h"

#include "foundation/KaLog.h"
#include "foundation/KaTimer.h"

namespace {

// Neither is ever destroyed, so animations with static storage may still leave the list and
// read the clock while the program exits.
KaList<KaAnimation*>& runningList()
{
    static KaList<KaAnimation*>* list = new KaList<KaAnimation*>;
    return *list;
}

KaTimer* g_clock = nullptr;

double readClock()
{
    return double(uint64_t(g_clock->timeElapsed())) / 1000.0;
}

} // namespace

KaAnimation::KaAnimation()
{
    if (!g_clock)
        g_clock = new KaTimer;
}

KaAnimation::~KaAnimation()
{
    leaveRunningList();
}

void KaAnimation::play()
{
    if (g_clock->isStopped())
        g_clock->start();
    if (m_running)
        return;
    if (!hasTarget())
        logMessage("[KaAnimation::play] Animation played without a target: it changes nothing.\n");
    runningList().pushFront(this);
    m_running = true;
    m_startTime = readClock();
}

void KaAnimation::stop()
{
    leaveRunningList();
}

void KaAnimation::leaveRunningList()
{
    if (!m_running)
        return;
    runningList().remove(this);
    m_running = false;
    onStop.call();
}

void KaAnimation::finish()
{
    stop();
    onFinished.call();
}

void KaAnimation::updateAll()
{
    if (!g_clock)
        return;
    if (g_clock->isStopped())
        g_clock->start();
    const double now = readClock();
    // The list moves the iterator off an animation erased under it (one that stops or is
    // destroyed inside its update), so the walk goes on with the next one.
    KaList<KaAnimation*>& list = runningList();
    for (KaList<KaAnimation*>::iterator it = list.begin(); it != list.end(); ++it)
        (*it)->update(now);
}

double KaAnimation::clockMilliseconds()
{
    return g_clock ? readClock() : 0.0;
}

const KaList<KaAnimation*>& KaAnimation::runningAnimations()
{
    return runningList();
}
