#pragma once

#include "puzzles/XmlPuzzle.h"

class KaButton;
class KaSprite;
class KaSpriteButton;

// Puzzle 5, the chapel: an upper and a lower column of six positions each, turned left or
// right by four arrows. It comes in variants 0 to 6, each showing "Texts/PuzzleCapilla<n>.xml"
// (variant 0 the file of variant 1) with its own solution ("solup", "soldown") and its own
// remembered positions. When both columns stand on the solution the puzzle closes and the scene
// script's "OnColumnaPuzzleAnswered" is called.
class PuzzleCapilla : public XmlPuzzle {
public:
    static constexpr int kPositions = 6;
    static constexpr uint32_t kVariants = 7;

    PuzzleCapilla();

    void wake(int32_t variant) override;
    // Opens the variant; a variant outside 0 to 6 is refused with a log line.
    void WakeUp(uint32_t variant);
    // Takes the screen down, remembering the positions for the variant.
    void close() override;

    struct Positions {
        int upper = 0;
        int lower = 0;
    };
    Positions savedPositions[kVariants];
    int upper = 0;
    int lower = 0;
    int upperSolution = 0;
    int lowerSolution = 0;
    uint32_t variant = 0;

private:
    bool onUpLeft();
    bool onUpRight();
    bool onDownLeft();
    bool onDownRight();
    bool onBack();
    bool onExit();
    // Moves a column one step, shows it and tests the solution.
    void turn(int& column, KaSprite* sprite, int by);

    KaButton* backButton = nullptr;
    KaSprite* fondo = nullptr;
    KaSprite* upSprite = nullptr;
    KaSprite* downSprite = nullptr;
    KaSpriteButton* upLeftButton = nullptr;
    KaSpriteButton* upRightButton = nullptr;
    KaSpriteButton* downLeftButton = nullptr;
    KaSpriteButton* downRightButton = nullptr;
    KaSpriteButton* exitButton = nullptr;
};
