#pragma once

#include "puzzles/XmlPuzzle.h"

class KaButton;
class KaSprite;
class KaSpriteButton;

// Puzzle 2, the chest lock: three rollers of twelve positions, each advanced one step by a
// click on its button, with a sound telling whether it now stands right. Left 5, centre 1 and
// right 9 open the chest: the puzzle closes and the scene script's "OnChestPuzzleAnswered" is
// called. The roller positions last from opening to opening of one game, so a solved lock
// reopens solved.
class PuzzleCofre : public XmlPuzzle {
public:
    static constexpr int kPositions = 12;
    static constexpr int kLeftSolution = 5;
    static constexpr int kCenterSolution = 1;
    static constexpr int kRightSolution = 9;

    PuzzleCofre();

    void wake(int32_t) override { WakeUp(); }
    // Opens "Texts/PuzzleCofre.xml"; nothing when open, refused (logged) when a name is missing.
    void WakeUp();
    // Takes the screen down; the positions stay.
    void close() override;

    int leftRoll = 0;
    int centerRoll = 0;
    int rightRoll = 0;

private:
    bool onLeftRoll();
    bool onCenterRoll();
    bool onRightRoll();
    bool onOut();
    // Advances a roller, shows it, sounds it and tests the lock.
    void turn(int& roll, KaSprite* sprite, int solution);

    KaSprite* fondo = nullptr;
    KaButton* fondoButton = nullptr;
    KaButton* leftButton = nullptr;
    KaButton* rightButton = nullptr;
    KaButton* centerButton = nullptr;
    KaButton* pinButton = nullptr;
    KaSpriteButton* outButton = nullptr;
    KaSprite* openSprite = nullptr;
    KaSprite* closeSprite = nullptr;
    KaSprite* pinSprite = nullptr;
    KaSprite* leftRollSprite = nullptr;
    KaSprite* centerRollSprite = nullptr;
    KaSprite* rightRollSprite = nullptr;
    KaString goodSoundPath;
    KaString wrongSoundPath;
};
