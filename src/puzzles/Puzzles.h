#pragma once

#include "puzzles/Puzzle.h"
#include "puzzles/PuzzleAstralTheme.h"
#include "puzzles/PuzzleCadenas.h"
#include "puzzles/PuzzleCapilla.h"
#include "puzzles/PuzzleCofre.h"
#include "puzzles/PuzzleDices.h"
#include "puzzles/PuzzleLibrary.h"
#include "puzzles/PuzzleLiquides.h"
#include "puzzles/PuzzlePentagram.h"
#include "puzzles/PuzzlePlanets.h"
#include "puzzles/PuzzlePuerta.h"
#include "puzzles/PuzzleVoix.h"

#include <cstdint>

// The puzzles of the running game, found by the number the scripts open them with. Each lives
// as long as the running game, so what it keeps between openings lasts for the whole run.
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

private:
    Puzzle* m_byNumber[kCount] = {};
};
