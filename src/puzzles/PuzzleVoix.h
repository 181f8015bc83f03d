#pragma once

#include "puzzles/XmlPuzzle.h"

class KaButton;
class KaSprite;
class KaSpriteButton;

// Puzzle 1, the voice: a left and a right control of three settings each, chosen by the height
// of a click on the control, a level gauge and a talk button. Talking closes the puzzle and
// hands the pair to the scene script's "VoixAnswer" as the text of left × 10 + right; the
// script decides what it means. An "Exit" sprite button, when the file has one, closes the
// puzzle with no answer. The settings and the gauge last from opening to opening of one game.
class PuzzleVoix : public XmlPuzzle {
public:
    PuzzleVoix();

    void wake(int32_t) override { WakeUp(); }
    // Opens "Texts/PuzzleVoix.xml"; nothing when open, refused (logged) when a name is missing.
    void WakeUp();
    // Takes the screen down; the settings stay.
    void close() override;

    int leftValue = 2;
    int rightValue = 2;
    // The gauge frame shown at the next opening.
    int level = 6;

private:
    bool onLeftClicked();
    bool onRightClicked();
    bool onTalkClicked();
    bool onExit();
    // The setting a click at height y chooses on the left control; -1 when it changes nothing.
    static int leftSettingAt(int y);

    KaSprite* fondo = nullptr;
    KaSprite* levelSprite = nullptr;
    KaSprite* leftSprite = nullptr;
    KaSprite* rightSprite = nullptr;
    KaSprite* chatSprite = nullptr;
    KaSpriteButton* exitButton = nullptr;
    KaButton* fondoButton = nullptr;
    KaButton* leftButton = nullptr;
    KaButton* rightButton = nullptr;
    KaButton* chatButton = nullptr;
};
