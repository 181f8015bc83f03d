/*
 * Runs the two-control voice puzzle. WakeUp loads the XML screen, shows the stored level and both
 * control settings as sprite frames, and connects the two controls and the talk button. Each
 * control click sets a value from 0 to 2 by the pointer's height. Talk computes a new level,
 * closes, and reports both settings as a two-digit string. The settings and level stay in fields
 * across openings.
 */
#include "puzzles/PuzzleVoix.h"

#include "foundation/KaLog.h"
#include "ui/KaButton.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteButton.h"

#include <cstdio>

PuzzleVoix::PuzzleVoix() : XmlPuzzle("PuzzleVoix") {}

void PuzzleVoix::WakeUp()
{
    if (!mayWake() || !loadGui("Texts/PuzzleVoix.xml"))
        return;
    fondo = findSprite("fondo");
    levelSprite = findSprite("level");
    leftSprite = findSprite("left");
    chatSprite = findSprite("chat");
    rightSprite = findSprite("right");
    fondoButton = findButton("fondoBut");
    leftButton = findButton("lbutton");
    rightButton = findButton("rbutton");
    chatButton = findButton("chatbutton");
    if (!lookupsComplete())
        return;
    // "Exit" is optional and not part of the lookup check, so it is null-checked before being
    // connected.
    exitButton = gui.spriteButton("Exit");

    for (KaSprite* sprite : {fondo, levelSprite, leftSprite, rightSprite, chatSprite})
        show(sprite, true);
    for (KaButton* button : {fondoButton, leftButton, rightButton, chatButton})
        enable(button);
    levelSprite->setFrameGrid(102, 140, 15, 1, false);
    levelSprite->setFrame(uint32_t(level));
    chatSprite->setFrameGrid(42, 43, 15, 0, true);
    chatSprite->play();
    leftSprite->setFrameGrid(480, 320, 15, 1, false);
    rightSprite->setFrameGrid(480, 320, 15, 1, false);
    // The left sprite's frames run backwards (frame 2 - leftValue), while the right sprite shows
    // rightValue directly.
    leftSprite->setFrame(uint32_t(2 - leftValue));
    rightSprite->setFrame(uint32_t(rightValue));
    leftButton->onClick.add(this, &PuzzleVoix::onLeftClicked, 0.0f);
    rightButton->onClick.add(this, &PuzzleVoix::onRightClicked, 0.0f);
    chatButton->onClick.add(this, &PuzzleVoix::onTalkClicked, 0.0f);
    if (exitButton)
        exitButton->onClick().add(this, &PuzzleVoix::onExit, 0.0f);
    setOpen(true);
}

void PuzzleVoix::close()
{
    if (!isOpen())
        return;
    for (KaButton* button : {chatButton, leftButton, rightButton, fondoButton})
        release(button);
    for (KaSprite* sprite : {levelSprite, leftSprite, rightSprite})
        show(sprite, false);
    clearGui();
    exitButton = nullptr;
}

bool PuzzleVoix::onExit()
{
    close();
    return false;
}

int PuzzleVoix::leftSettingAt(int y)
{
    // Heights of 46, 92, and 160 or more fall in no band and give -1, which both callers ignore.
    if (y >= 93 && y <= 159)
        return 2;
    if (y < 46)
        return 0;
    if (y >= 47 && y <= 91)
        return 1;
    return -1;
}

bool PuzzleVoix::onLeftClicked()
{
    if (!isOpen())
        return false;
    const KaVector2s32 at = localPointer();
    const int y = at.y;
    logMessage("left X = %i, Y = %i\n", int(at.x), y);
    const int setting = leftSettingAt(y);
    if (setting >= 0) {
        leftValue = setting;
        leftSprite->setFrame(uint32_t(2 - setting));
    }
    logMessage("left %i, right %i\n", leftValue, rightValue);
    return false;
}

bool PuzzleVoix::onRightClicked()
{
    if (!isOpen())
        return false;
    const KaVector2s32 at = localPointer();
    const int y = at.y;
    logMessage("Right X = %i, Y = %i\n", int(at.x), y);
    // The right control runs the other way: the height that sets the left to 2 sets it to 0.
    const int setting = leftSettingAt(y);
    if (setting >= 0) {
        // For example, y = 100 gives setting 2, so the right becomes 0 and shows frame 0.
        rightValue = 2 - setting;
        rightSprite->setFrame(uint32_t(rightValue));
    }
    logMessage("left %i, right %i\n", leftValue, rightValue);
    return false;
}

bool PuzzleVoix::onTalkClicked()
{
    if (!isOpen())
        return false;
    // Integer arithmetic: left 1 and right 2 give 3 * 3 / 2 = 4. The new level is shown at the
    // next opening.
    level = (leftValue + rightValue) * 3 / 2;
    char answer[16];
    // The left digit comes first: left 2 and right 0 give "20".
    std::snprintf(answer, sizeof answer, "%d", leftValue * 10 + rightValue);
    logMessage("%s\n", answer);
    close();
    reportOutcome("VoixAnswer", KaVariant(answer));
    return false;
}
