#pragma once

#include "foundation/KaList.h"
#include "foundation/KaQuaternion.h"
#include "puzzles/LuaPuzzle.h"
#include "script/KaLuaGUI.h"

#include <cstdint>

class KaButtonLayout;
class KaLayout;

// The pentagram puzzle: five quadrants of a figure, each turned by a random multiple of 72
// degrees at opening. A button turns its quadrant by a further 72 degrees through the GUI's one
// rotation animation; a click while a turn runs waits, and the turns the clicks asked for follow
// one another in order, so that every click turns its quadrant once. When the last turn asked
// for ends with every quadrant back at home (its count of turns a multiple of 5), "Won" is
// logged, the screen is taken down and "OnPentagramPuzzleAnswered" is reported to the scene
// script. The quit button takes the screen down without a report. Main thread only.
class PuzzlePentagram : public LuaPuzzle {
public:
    static constexpr int kQuadrantCount = 5;
    static const char* const kGuiPath;

    PuzzlePentagram();
    ~PuzzlePentagram() override;

    // The rotation about the Z axis of a quadrant that has made count turns of 72 degrees.
    static KaQuaternion orientation(int32_t count);

    void wake(int32_t variant) override;
    // Opens the puzzle with new random counts; nothing while it is open. A GUI file that lacks a
    // name the puzzle needs is logged and the puzzle stays closed.
    void WakeUp();
    // Starts the turn of quadrant i by 72 degrees, or, while a turn runs, makes it wait for the
    // turns asked for before it.
    void turn(int i);

    bool onButton0();
    bool onButton1();
    bool onButton2();
    bool onButton3();
    bool onButton4();
    // At the end of every turn: starts the next waiting turn, else closes and reports when every
    // quadrant is at home.
    bool checkSolved();
    bool onQuitButton();
    // Takes the screen down without a report.
    void close() override;

    int32_t turns(int i) const { return m_turns[i]; }

private:
    // Disconnects the GUI's objects and forgets them.
    void releaseGuiObjects();
    // Plays the turn of quadrant i.
    void startTurn(int i);

    int32_t m_turns[kQuadrantCount] = {0, 0, 0, 0, 0};
    // The quadrants of the turns asked for while one ran, oldest first.
    KaList<int> m_waitingTurns;
    KaLayout* m_root = nullptr;
    KaLayout* m_quadrants[kQuadrantCount] = {};
    KaButtonLayout* m_buttons[kQuadrantCount] = {};
    KaButtonLayout* m_quitButton = nullptr;
    KaLuaGUI::RotationAnimation* m_rotate = nullptr;
};
