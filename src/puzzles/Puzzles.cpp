#include "puzzles/Puzzles.h"

Puzzles::Puzzles()
{
    // 0: padlock

    // 1: voice

    m_byNumber[2] = &cofre;

    // 3: door

    // 4: dice

    // 5: chapel

    m_byNumber[6] = &liquides;

    // 7: pentagram

    // 8: library

    m_byNumber[9] = &planets;

    m_byNumber[10] = &astral;
}

Puzzle* Puzzles::byNumber(int32_t number) const
{
    if (number < 0 || number >= kCount)
        return nullptr;
    return m_byNumber[number];
}
