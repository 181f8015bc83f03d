#pragma once

#include "puzzles/Puzzle.h"
#include "script/KaLuaGUI.h"
#include "ui/KaCheckboxLayout.h"

class KaButtonLayout;
class KaLayout;
class KaSpriteLayout;

// Puzzle 10: six concentric rings ("quadrants") and a two-digit year counter. First the player
// turns each quadrant one position per click of its button (positionCount positions make a
// turn) until all six stand at their solution angles when a turn ends; then the buttons go and
// the counter comes alive: each change turns every quadrant to its solution plus its
// revolutions per year times the years. At 12 years the puzzle closes and the scene script hears
// "OnAstralThemePuzzleAnswered". The quadrants start at random steps from their offsets at
// every opening; a second opening while open changes nothing. Main thread only.
class PuzzleAstralTheme : public KaLuaGUI, public Puzzle {
public:
    static const char* const kGuiPath;
    static constexpr int kQuadrantCount = 6;
    // The counter value that solves the puzzle.
    static constexpr int kWinningYears = 12;

    PuzzleAstralTheme();
    ~PuzzleAstralTheme() override;

    // Opens the puzzle. A screen without one of the names the puzzle needs is refused with a
    // log line naming it: nothing opens. A "positionCount" below 1 counts as 1 (logged).
    void wake(int32_t) override { WakeUp(); }
    void WakeUp();
    // Unloads the screen; nothing when closed.
    void close() override;

    // Animates quadrant i from where it stands to angle degrees, which it stores.
    void rotateQuadrant(int i, int angle);
    // One position further for quadrant i.
    void stepQuadrant(int i);

    bool isAligned() const { return m_aligned; }
    int angle(int i) const { return m_angles[i]; }
    int tens() const { return m_tens; }
    int units() const { return m_units; }
    // The positions of a turn, at least 1.
    float positionCount() const { return m_positionCount; }

    bool checkAlignment();
    bool onTensUp();
    bool onTensDown();
    bool onUnitsUp();
    bool onUnitsDown();
    // Each marker shown while the help box is active.
    void updateMarkers();
    bool onHelpChanged(KaCheckboxLayout::State state);
    bool showDiary();
    bool hideDiary();

private:
    // A quadrant's button turns it when it comes back up from a press; a pointer that merely
    // passed over it (the rollover look going) turns nothing.
    struct QuadrantButton {
        PuzzleAstralTheme* puzzle = nullptr;
        int index = 0;
        bool held = false;
        bool onDown();
        bool onUp();
    };

    // Looks the screen's names up; the first one missing, or null.
    const char* lookUpScreen();
    // The number global of that name; 0 when it is not a number.
    double number(const KaString& name) const;
    double quadrantNumber(int i, const char* what) const;
    // Changes one counter digit by delta (wrapping 0..9), or speaks "Ys2739" before alignment.
    void changeCounter(int& digit, int delta);
    void updateCounter();
    // Speaks the text of key through the dialog lines, its voice key + ".ogg".
    static void speak(const char* key);
    bool onQuit();

    int m_angles[kQuadrantCount] = {};
    int m_tens = 0;
    int m_units = 0;
    bool m_aligned = false;
    float m_positionCount = 1.0f;
    QuadrantButton m_quadrantButtons[kQuadrantCount];

    KaLayout* m_root = nullptr;
    KaLayout* m_quadrants[kQuadrantCount] = {};
    KaLayout* m_markers[kQuadrantCount] = {};
    KaLayout* m_diary = nullptr;
    KaButtonLayout* m_buttons[kQuadrantCount] = {};
    RotationAnimation* m_rotations[kQuadrantCount] = {};
    KaButtonLayout* m_scrollButton = nullptr;
    KaButtonLayout* m_quitButton = nullptr;
    KaButtonLayout* m_tensUpButton = nullptr;
    KaButtonLayout* m_tensDownButton = nullptr;
    KaButtonLayout* m_unitsUpButton = nullptr;
    KaButtonLayout* m_unitsDownButton = nullptr;
    KaButtonLayout* m_diaryButton = nullptr;
    KaButtonLayout* m_diaryQuitButton = nullptr;
    KaCheckboxLayout* m_helpButton = nullptr;
    KaSpriteLayout* m_tensText = nullptr;
    KaSpriteLayout* m_unitsText = nullptr;
};
