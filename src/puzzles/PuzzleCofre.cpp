/*
 * Runs a three-roller chest lock built from "Texts/PuzzleCofre.xml". WakeUp looks up the GUI's
 * sprites, its buttons and two sound paths. It draws each roller at its stored position and
 * connects the three roller buttons and the out button. A roller click goes through turn, which
 * advances that roller, plays a sound judged on that roller alone, and closes and reports once all
 * three stand on their solutions. close leaves the roll counters untouched, so they carry over
 * from one opening to the next.
 */
#include "puzzles/PuzzleCofre.h"

#include "foundation/KaLog.h"
#include "foundation/KaSingleton.h"
#include "media/KaSoundManager.h"
#include "ui/KaButton.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteButton.h"

PuzzleCofre::PuzzleCofre() : XmlPuzzle("PuzzleCofre") {}

void PuzzleCofre::WakeUp()
{
    // Both checks come before any lookup: nothing happens when mayWake refuses or the file fails
    // to load.
    if (!mayWake() || !loadGui("Texts/PuzzleCofre.xml"))
        return;
    fondoButton = findButton("fondobot");
    fondo = findSprite("fondo");
    leftButton = findButton("bleft");
    rightButton = findButton("bright");
    centerButton = findButton("bcenter");
    pinButton = findButton("bpin");
    openSprite = findSprite("Open");
    closeSprite = findSprite("Close");
    pinSprite = findSprite("pin");
    leftRollSprite = findSprite("rollLeft");
    centerRollSprite = findSprite("rollCenter");
    rightRollSprite = findSprite("rollRight");
    outButton = findSpriteButton("out");
    const KaString* good = findValue("goodSoundPath");
    const KaString* wrong = findValue("wrongSoundPath");
    if (!lookupsComplete())
        return;
    // The sound paths are stored in members before any click can need them in turn.
    goodSoundPath = *good;
    wrongSoundPath = *wrong;

    // Each roller sprite pairs with its own counter, so a reopened lock shows every roller where
    // it was left.
    const std::pair<KaSprite*, int> rolls[] = {
        {leftRollSprite, leftRoll}, {centerRollSprite, centerRoll}, {rightRollSprite, rightRoll}};
    for (const auto& roll : rolls) {
        roll.first->setFrameGrid(71, 69, 15, 1, false);
        roll.first->setFrame(uint32_t(roll.second));
    }
    enable(fondoButton);
    show(fondo, true);
    outButton->setEnable(true);
    outButton->button.setActive(true);
    for (KaButton* button : {leftButton, rightButton, centerButton})
        enable(button);
    // Only openSprite is shown here; closeSprite and pinSprite are looked up but stay hidden,
    // while close hides all six.
    for (KaSprite* sprite : {leftRollSprite, centerRollSprite, rightRollSprite, openSprite})
        show(sprite, true);
    leftButton->onClick.add(this, &PuzzleCofre::onLeftRoll, 0.0f);
    rightButton->onClick.add(this, &PuzzleCofre::onRightRoll, 0.0f);
    centerButton->onClick.add(this, &PuzzleCofre::onCenterRoll, 0.0f);
    outButton->onClick().add(this, &PuzzleCofre::onOut, 0.0f);
    setOpen(true);
}

void PuzzleCofre::close()
{
    if (!isOpen())
        return;
    release(fondoButton);
    show(fondo, false);
    for (KaButton* button : {leftButton, rightButton, centerButton, pinButton})
        release(button);
    for (KaSprite* sprite : {openSprite, closeSprite, pinSprite, leftRollSprite, rightRollSprite, centerRollSprite})
        show(sprite, false);
    clearGui();
}

bool PuzzleCofre::onOut()
{
    close();
    return false;
}

bool PuzzleCofre::onLeftRoll()
{
    turn(leftRoll, leftRollSprite, kLeftSolution);
    return false;
}

bool PuzzleCofre::onCenterRoll()
{
    turn(centerRoll, centerRollSprite, kCenterSolution);
    return false;
}

bool PuzzleCofre::onRightRoll()
{
    turn(rightRoll, rightRollSprite, kRightSolution);
    return false;
}

void PuzzleCofre::turn(int& roll, KaSprite* sprite, int solution)
{
    if (!isOpen())
        return;
    // Rollers only turn forward, so 11 wraps to 0. Reaching a solution such as left 5 takes five
    // clicks from 0.
    roll = (roll + 1) % kPositions;
    sprite->setFrame(uint32_t(roll));
    // The sound judges only the clicked roller against its own solution. For example, left moving
    // from 4 to 5 plays the good sound even when the other two rollers are still wrong.
    KaSingleton<KaSoundManager>::instance()->playSound(roll == solution ? goodSoundPath : wrongSoundPath);
    logMessage("left %i Center %i Right %i", leftRoll, centerRoll, rightRoll);
    // close runs before the report, so the screen is already down when the scene script is told.
    if (leftRoll == kLeftSolution && rightRoll == kRightSolution && centerRoll == kCenterSolution) {
        close();
        reportOutcome("OnChestPuzzleAnswered");
    }
}
