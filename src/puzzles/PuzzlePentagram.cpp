/*
 * Drives the pentagram screen. WakeUp looks up the layouts, the buttons and the single rotation
 * animation, gives each quadrant a random starting count and connects the handlers. Each button
 * handler calls turn, which plays startTurn at once or queues the quadrant while the animation
 * runs. checkSolved runs when the animation finishes: it plays the oldest queued turn or, with
 * none left, tests whether every count is a multiple of 5. close and releaseGuiObjects disconnect
 * the handlers and forget the pointers, and run on quit, on a win and in the destructor.
 */
#include "puzzles/PuzzlePentagram.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "puzzles/PuzzleRandom.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaLayout.h"

#include <cmath>

const char* const PuzzlePentagram::kGuiPath = "GUI/PuzzlePentagram.lua";

namespace {

KaString numbered(const char* prefix, int i)
{
    // Builds names such as quadrant3 and button3.
    return KaString(prefix) + KaString(i);
}

using ButtonHandler = bool (PuzzlePentagram::*)();
// The handler of button i.
const ButtonHandler kButtonHandlers[PuzzlePentagram::kQuadrantCount] = {
    &PuzzlePentagram::onButton0, &PuzzlePentagram::onButton1, &PuzzlePentagram::onButton2,
    &PuzzlePentagram::onButton3, &PuzzlePentagram::onButton4,
};

} // namespace

PuzzlePentagram::PuzzlePentagram() : LuaPuzzle("PuzzlePentagram", kGuiPath) {}

PuzzlePentagram::~PuzzlePentagram()
{
    close();
}

KaQuaternion PuzzlePentagram::orientation(int32_t count)
{
    // Five turns make 360 degrees, a full turn back to the start.
    const float angle = float(count) * 72.0f * 3.1415927f / 180.0f;
    return KaQuaternion(0.0f, 0.0f, std::sin(angle / 2.0f), std::cos(angle / 2.0f));
}

void PuzzlePentagram::wake(int32_t)
{
    WakeUp();
}

void PuzzlePentagram::WakeUp()
{
    if (!mayWake())
        return;
    loadGui();
    m_root = findLayout("puzzlePentagram");
    for (int i = 0; i < kQuadrantCount; ++i) {
        m_quadrants[i] = findLayout(numbered("quadrant", i));
        m_buttons[i] = findButton(numbered("button", i));
    }
    m_rotate = findRotation("rotate");
    m_quitButton = findButton("quitButton");
    if (!lookupsComplete()) {
        // Any missing name leaves the puzzle closed with no handler connected.
        releaseGuiObjects();
        return;
    }

    showScreen(m_root);
    PuzzleRandom::seedFromClock();
    for (int i = 0; i < kQuadrantCount; ++i) {
        m_turns[i] = PuzzleRandom::below(kQuadrantCount);
        m_quadrants[i]->setRotation(orientation(m_turns[i]));
    }
    for (int i = 0; i < kQuadrantCount; ++i)
        m_buttons[i]->onClicked.add(this, kButtonHandlers[i], 0.0f);
    m_rotate->onFinished.add(this, &PuzzlePentagram::checkSolved, 0.0f);
    m_quitButton->onClicked.add(this, &PuzzlePentagram::onQuitButton, 0.0f);
}

void PuzzlePentagram::turn(int i)
{
    if (!isOpen() || i < 0 || i >= kQuadrantCount)
        return;
    if (m_rotate->isRunning())
        m_waitingTurns.pushBack(i);
    else
        startTurn(i);
}

void PuzzlePentagram::startTurn(int i)
{
    m_rotate->target = m_quadrants[i];
    m_rotate->method = &Ka3DObject2::setRotation;
    m_rotate->start = orientation(m_turns[i]);
    // The count grows before the end orientation is computed, so the animation runs from count to
    // count + 1.
    ++m_turns[i];
    m_rotate->end = orientation(m_turns[i]);
    m_rotate->play();
}

bool PuzzlePentagram::onButton0()
{
    turn(0);
    return false;
}

bool PuzzlePentagram::onButton1()
{
    turn(1);
    return false;
}

bool PuzzlePentagram::onButton2()
{
    turn(2);
    return false;
}

bool PuzzlePentagram::onButton3()
{
    turn(3);
    return false;
}

bool PuzzlePentagram::onButton4()
{
    turn(4);
    return false;
}

bool PuzzlePentagram::checkSolved()
{
    if (!isOpen())
        return false;
    // Waiting turns are played before any win test, so the test runs only after the last requested
    // turn.
    if (!m_waitingTurns.isEmpty()) {
        const int next = *m_waitingTurns.begin();
        m_waitingTurns.erase(m_waitingTurns.begin());
        startTurn(next);
        return false;
    }
    for (int i = 0; i < kQuadrantCount; ++i) {
        // Counts only grow, but the test holds for any sign.
        if (m_turns[i] % kQuadrantCount != 0)
            return false;
    }
    logMessage("Won\n");
    // The screen is closed before the outcome is reported.
    close();
    reportOutcome("OnPentagramPuzzleAnswered");
    return false;
}

bool PuzzlePentagram::onQuitButton()
{
    close();
    return false;
}

void PuzzlePentagram::close()
{
    if (!isOpen())
        return;
    releaseGuiObjects();
    unloadGui();
}

void PuzzlePentagram::releaseGuiObjects()
{
    for (int i = 0; i < kQuadrantCount; ++i) {
        if (m_buttons[i])
            m_buttons[i]->onClicked.remove(this, kButtonHandlers[i]);
        m_buttons[i] = nullptr;
        m_quadrants[i] = nullptr;
    }
    if (m_rotate)
        m_rotate->onFinished.remove(this, &PuzzlePentagram::checkSolved);
    if (m_quitButton)
        m_quitButton->onClicked.remove(this, &PuzzlePentagram::onQuitButton);
    m_rotate = nullptr;
    m_quitButton = nullptr;
    m_root = nullptr;
    // Clearing the queue keeps pending turns from carrying into the next opening.
    m_waitingTurns.clear();
}
