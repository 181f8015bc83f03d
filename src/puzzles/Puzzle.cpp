/*
 * Gives each puzzle an open flag and a queue of scene-script calls. reportOutcome appends a call
 * and arms the member timer, and runOutcomes, bound to that timer's alarm for the puzzle's whole
 * lifetime, drains the queue into the game's script. setOpen holds presses and tells the dialog
 * box whenever the flag really changes.
 */
#include "puzzles/Puzzle.h"

#include "foundation/KaLog.h"
#include "game/Application.h"
#include "game/GameWarp.h"
#include "ui/KaInputMgr.h"
#include "warp/KaWarp.h"

Puzzle::Puzzle(const char* className) : m_className(className)
{
    m_outcomeTimer.onAlarm.add(this, &Puzzle::runOutcomes);
}

Puzzle::~Puzzle()
{
    m_outcomeTimer.onAlarm.remove(this, &Puzzle::runOutcomes);
}

bool Puzzle::mayWake()
{
    if (!m_open)
        return true;
    logMessage("[%s::WakeUp] The puzzle is open already; nothing is done.\n", m_className);
    return false;
}

void Puzzle::reportOutcome(const char* function, const KaVariant& argument)
{
    m_outcomes.emplace_back(KaString(function), argument);
    m_outcomeTimer.start();
    // An alarm of 0 makes the queued calls run at the timer's next check, not inside the handler
    // that reported them.
    m_outcomeTimer.setAlarm(0);
}

bool Puzzle::runOutcomes()
{
    // A function may post again (through a puzzle it opens): that call waits for the next check.
    std::vector<std::pair<KaString, KaVariant>> calls;
    calls.swap(m_outcomes);
    KaLuaScript& script = game().script();
    for (const auto& call : calls) {
        // An Empty variant means no argument, so the function is called bare.
        if (call.second.type() == KaVariant::Empty)
            script.Execute(call.first);
        else
            script.Execute(call.first, call.second);
    }
    return false;
}

GameWarp& Puzzle::game()
{
    return Application::instance()->game();
}

void Puzzle::setOpen(bool open)
{
    // Setting the same state again returns here, so presses are held and the dialog is told only
    // on a real change.
    if (m_open == open)
        return;
    KaInputMgr::instance()->holdPresses();
    m_open = open;
    // Every puzzle is drawn under the spoken lines' box.
    if (open)
        game().dialog().screenOpenedUnder();
    else
        game().dialog().screenClosedUnder();
}

void Puzzle::showUnderDialog(KaLayout* screen)
{
    Application::instance()->rootLayout().addChildBefore(screen, &game().dialog());
}

void Puzzle::setSceneActive(bool active)
{
    if (KaWarp* scene = game().currentWarp())
        scene->setActive(active, false);
}
