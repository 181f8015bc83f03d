#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaTimer.h"
#include "foundation/KaVector2s32.h"
#include "puzzles/XmlPuzzle.h"

class KaButton;
class KaImage;
class KaSprite;
class KaSpriteButton;

// Puzzle 0, the padlock: four number wheels, each turned one step up or down by a short drag
// on it, and five indicators showing how many wheels from the left are right. The right
// combination ("Solution" of the GUI file, 1915 without it) calls the scene script's
// "OnPuzzleWon" with 0 once; the padlock stops taking turns and closes itself a second later.
// While it is open the current scene neither draws nor takes presses.
class PuzzleCadenas : public XmlPuzzle {
public:
    static constexpr int kWheels = 4;
    static constexpr int kIndicators = 5;
    static constexpr int kDefaultSolution = 1915;
    // From the win to the closing, in microseconds.
    static constexpr uint64_t kLeaveDelay = 1000000;

    PuzzleCadenas();
    ~PuzzleCadenas() override;

    void wake(int32_t) override { WakeUp(); }
    // Opens "Texts/PuzzleCadenas.xml" with every wheel at 0; nothing when open, refused
    // (logged) when a name it needs is missing.
    void WakeUp();
    // Takes the screen down and lets the scene draw and take presses again.
    void close() override;

    int digits[kWheels] = {0, 0, 0, 0};
    int solution = kDefaultSolution;
    // How many wheels from the left show the solution's digit.
    int progress = 0;
    KaTimer timer;

private:
    bool onWheelPressed();
    bool onWheelReleased();
    // The exit button and the alarm a second after the solution: closes the puzzle.
    bool onExit();

    KaSprite* background = nullptr;
    KaSpriteButton* exitButton = nullptr;
    KaIntrusivePtr<KaImage> digitImages[10];
    KaSprite* wheelSprites[kWheels] = {};
    KaSprite* indicators[kIndicators] = {};
    KaButton* wheelButtons[kWheels] = {};
    KaVector2s32 pressPosition;
    KaVector2s32 releasePosition;
    bool m_won = false;
};
