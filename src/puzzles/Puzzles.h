#pragma once

#include "puzzles/Puzzle.h"
#include "puzzles/PuzzleAstralTheme.h"
#include "puzzles/PuzzleCadenas.h"
#include "puzzles/PuzzleCapilla.h"
#include "puzzles/PuzzleCofre.h"
#include "puzzles/PuzzleDices.h"
#include "puzzles/PuzzleDisjoncteur.h"
#include "puzzles/PuzzleHanjie.h"
#include "puzzles/PuzzleLibrary.h"
#include "puzzles/PuzzleLiquides.h"
#include "puzzles/PuzzlePentagram.h"
#include "puzzles/PuzzlePlanets.h"
#include "puzzles/PuzzlePuerta.h"
#include "puzzles/PuzzleTransfusion.h"
#include "puzzles/PuzzleVoix.h"

#include <cstdint>

// Every puzzle of one game: those the scripts open by number, found by that number, and those
// that no number opens. The running game builds a new set at every start (a new game or a
// load), so what a puzzle keeps between its openings lasts for that game only.
class Puzzles {
public:
    // The scripts number the puzzles 0 to kCount - 1.
    static constexpr int32_t kCount = 11;

    Puzzles();
    Puzzles(const Puzzles&) = delete;
    Puzzles& operator=(const Puzzles&) = delete;

    // The puzzle of that number, or null for a number no puzzle has.
    Puzzle* byNumber(int32_t number) const;
    // Closes every open puzzle as its own way out does, without an outcome.
    void closeAll();
    // Whether a puzzle is open.
    bool anyOpen() const;

    // One member per puzzle, in the order of their numbers; the constructor files each under
    // its number.
    PuzzleCadenas cadenas; // 0

    PuzzleVoix voix; // 1

    PuzzleCofre cofre; // 2

    PuzzlePuerta puerta; // 3

    PuzzleDices dices; // 4

    PuzzleCapilla capilla; // 5

    PuzzleLiquides liquides; // 6

    PuzzlePentagram pentagram; // 7

    PuzzleLibrary library; // 8

    PuzzlePlanets planets; // 9

    PuzzleAstralTheme astral; // 10

    // The puzzles no number opens.
    PuzzleTransfusion transfusion;
    PuzzleHanjie hanjie;
    PuzzleDisjoncteur disjoncteur;

private:
    Puzzle* m_byNumber[kCount] = {};
};
