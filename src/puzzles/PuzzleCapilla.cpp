/*
 * Runs a two-column turning puzzle in one of seven variants, each drawn from an XML GUI file.
 * WakeUp checks the variant, loads the file, and looks up the sprites, the arrow buttons and the
 * two solution values. It then restores the positions stored for that variant and connects every
 * button. Each arrow click goes through turn, which steps one column, shows its frame, and closes
 * and reports once both columns match the solution. close writes the current positions back under
 * the variant, so reopening the same variant resumes where it was left.
 */
#include "puzzles/PuzzleCapilla.h"

#include "foundation/KaLog.h"
#include "ui/KaButton.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteButton.h"

#include <cstdio>
#include <cstdlib>

PuzzleCapilla::PuzzleCapilla() : XmlPuzzle("PuzzleCapilla") {}

void PuzzleCapilla::wake(int32_t chosen)
{
    // A negative variant is refused here so the log shows it as given; converted to uint32_t it
    // would still be refused by WakeUp, but logged as a huge wrapped number.
    if (chosen < 0) {
        logMessage("[PuzzleCapilla::WakeUp] Variant %d is outside 0 to %u; the puzzle is not opened.\n", int(chosen),
                   unsigned(kVariants - 1));
        return;
    }
    WakeUp(uint32_t(chosen));
}

void PuzzleCapilla::WakeUp(uint32_t chosen)
{
    // This comes before mayWake and loadGui, so nothing is loaded and savedPositions, which has
    // kVariants entries, is never indexed out of range.
    if (chosen >= kVariants) {
        logMessage("[PuzzleCapilla::WakeUp] Variant %u is outside 0 to %u; the puzzle is not opened.\n", chosen,
                   unsigned(kVariants - 1));
        return;
    }
    if (!mayWake())
        return;
    char path[64];
    // Variants 1 to 6 each load their own file, for example 4 gives "Texts/PuzzleCapilla4.xml".
    // Variant 0 loads file 1 but keeps its own saved positions at index 0.
    std::snprintf(path, sizeof path, "Texts/PuzzleCapilla%u.xml", chosen >= 1 && chosen <= 6 ? chosen : 1u);
    if (!loadGui(path))
        return;
    backButton = findButton("Back");
    fondo = findSprite("Fondo");
    upSprite = findSprite("Up");
    downSprite = findSprite("Down");
    upLeftButton = findSpriteButton("UpLeft");
    upRightButton = findSpriteButton("UpRight");
    downLeftButton = findSpriteButton("DownLeft");
    downRightButton = findSpriteButton("DownRight");
    exitButton = findSpriteButton("Exit");
    const KaString* solup = findValue("solup");
    const KaString* soldown = findValue("soldown");
    if (!lookupsComplete())
        return;

    // close writes the positions back under this index, so it must be set before setOpen marks the
    // puzzle open.
    variant = chosen;
    upper = savedPositions[variant].upper;
    lower = savedPositions[variant].lower;
    // atoi yields 0 for text that is not a number, so a malformed value makes 0 the target of that
    // column.
    upperSolution = std::atoi(solup->c_str());
    lowerSolution = std::atoi(soldown->c_str());
    upSprite->setFrameGrid(480, 320, 1, 1000, false);
    downSprite->setFrameGrid(480, 320, 1, 1000, false);
    // The frame shown is the column position itself, 0 to 5.
    upSprite->setFrame(uint32_t(upper));
    downSprite->setFrame(uint32_t(lower));
    enable(backButton);
    for (KaSprite* sprite : {fondo, upSprite, downSprite})
        show(sprite, true);
    for (KaSpriteButton* button : {upLeftButton, upRightButton, downLeftButton, downRightButton, exitButton})
        button->setEnable(true);
    upLeftButton->onClick().add(this, &PuzzleCapilla::onUpLeft, 0.0f);
    upRightButton->onClick().add(this, &PuzzleCapilla::onUpRight, 0.0f);
    downLeftButton->onClick().add(this, &PuzzleCapilla::onDownLeft, 0.0f);
    downRightButton->onClick().add(this, &PuzzleCapilla::onDownRight, 0.0f);
    backButton->onClick.add(this, &PuzzleCapilla::onBack, 0.0f);
    exitButton->onClick().add(this, &PuzzleCapilla::onExit, 0.0f);
    // This comes last: turn and close both test isOpen, so they ignore calls until every handler
    // is connected.
    setOpen(true);
}

void PuzzleCapilla::close()
{
    // A second call does nothing, for example onExit after turn has already closed a solved
    // puzzle.
    if (!isOpen())
        return;
    // Only this variant's slot is updated; the other six keep their own positions.
    savedPositions[variant].upper = upper;
    savedPositions[variant].lower = lower;
    backButton->setEnable(false);
    for (KaSprite* sprite : {fondo, upSprite, downSprite})
        show(sprite, false);
    for (KaSpriteButton* button : {upLeftButton, upRightButton, downLeftButton, downRightButton, exitButton}) {
        button->setEnable(false);
        // Each sprite button's inner button is released; the plain back button is released after
        // the loop.
        release(&button->button);
    }
    release(backButton);
    clearGui();
}

bool PuzzleCapilla::onExit()
{
    close();
    return false;
}

bool PuzzleCapilla::onBack()
{
    return false;
}

bool PuzzleCapilla::onUpLeft()
{
    turn(upper, upSprite, -1);
    return false;
}

bool PuzzleCapilla::onUpRight()
{
    turn(upper, upSprite, 1);
    return false;
}

bool PuzzleCapilla::onDownLeft()
{
    turn(lower, downSprite, -1);
    return false;
}

bool PuzzleCapilla::onDownRight()
{
    turn(lower, downSprite, 1);
    return false;
}

void PuzzleCapilla::turn(int& column, KaSprite* sprite, int by)
{
    if (!isOpen())
        return;
    // Adding kPositions before the modulo keeps the result in 0 to 5 when stepping left. Left from
    // 0 gives (0 - 1 + 6) % 6 = 5, and right from 5 gives (5 + 1 + 6) % 6 = 0.
    column = (column + by + kPositions) % kPositions;
    sprite->setFrame(uint32_t(column));
    // Both columns are tested after every turn. A solution outside 0 to 5 can never be reached.
    // close runs before the report, so the solved positions are stored and the variant reopens
    // solved.
    if (lower == lowerSolution && upper == upperSolution) {
        close();
        reportOutcome("OnColumnaPuzzleAnswered");
    }
}
