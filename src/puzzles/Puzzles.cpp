/*
 * Files each numbered puzzle member under the number the scripts use, then answers lookups by that
 * number; closeAll and anyOpen loop over this table, so they reach only the eleven numbered
 * puzzles.
 */
#include "puzzles/Puzzles.h"

Puzzles::Puzzles()
{
    m_byNumber[0] = &cadenas;

    m_byNumber[1] = &voix;

    m_byNumber[2] = &cofre;

    m_byNumber[3] = &puerta;

    m_byNumber[4] = &dices;

    m_byNumber[5] = &capilla;

    m_byNumber[6] = &liquides;

    m_byNumber[7] = &pentagram;

    m_byNumber[8] = &library;

    m_byNumber[9] = &planets;

    m_byNumber[10] = &astral;
}

Puzzle* Puzzles::byNumber(int32_t number) const
{
    // Negative numbers and numbers from kCount up, such as 11, give null instead of indexing past
    // the table.
    if (number < 0 || number >= kCount)
        return nullptr;
    return m_byNumber[number];
}

void Puzzles::closeAll()
{
    for (Puzzle* puzzle : m_byNumber)
        puzzle->close();
}

bool Puzzles::anyOpen() const
{
    for (const Puzzle* puzzle : m_byNumber)
        if (puzzle->isOpen())
            return true;
    return false;
}
