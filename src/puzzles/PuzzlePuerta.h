#pragma once

#include "puzzles/XmlPuzzle.h"

#include <vector>

class KaButton;
class KaSprite;
class KaSpriteButton;

// Puzzle 3, the door: a medallion and the Saturn, Moon and Mars rings around the centre of the
// screen, six positions each. A click in the click area turns the pair of rings its distance
// from the centre picks, one forward and one back. Medallion 0, Saturn 3, Moon 2 and Mars 4 open
// the door: the puzzle closes and the scene script's "PuertaSolved" is called with 1. The
// positions last from opening to opening of one game. The medallion turns only with the Saturn
// ring: buttons named "medallionRim0", "medallionRim1" and on, which the GUI file may lay over it
// before the click area, take a click on it and tell so in a notice (NOTE_MEDALLION).
class PuzzlePuerta : public XmlPuzzle {
public:
    static constexpr int kPositions = 6;
    // The centre of the rings and their borders, in logical units.
    static constexpr int kCenterX = 240;
    static constexpr int kCenterY = 160;
    static constexpr float kInnerBorder = 81.0f;
    static constexpr float kMiddleBorder = 115.0f;
    static constexpr float kOuterBorder = 150.0f;
    static const char* const kTurnSound;

    PuzzlePuerta();

    void wake(int32_t) override { WakeUp(); }
    // Opens "Texts/PuzzlePuerta.xml"; nothing when open, refused (logged) when a name is missing.
    void WakeUp();
    // Takes the screen down; the positions stay.
    void close() override;

    int medallon = 5;
    int saturno = 2;
    int luna = 1;
    int marte = 1;

private:
    bool onZoneClicked();
    bool onOut();
    bool onMedallionClicked();
    void showRings();

    KaButton* zoneButton = nullptr;
    KaSpriteButton* outButton = nullptr;
    std::vector<KaButton*> medallionButtons;
    KaSprite* fondo = nullptr;
    KaSprite* marteSprite = nullptr;
    KaSprite* medallionSprite = nullptr;
    KaSprite* moonSprite = nullptr;
    KaSprite* saturnSprite = nullptr;
};
