/*
 * Runs the padlock on an XmlPuzzle. WakeUp loads the XML GUI, reads the solution, looks up the
 * indicators, digit images and wheels, and wires the wheel buttons and the member timer. A press
 * stores the pointer position; a release over a wheel steps its digit and recounts how many
 * leading wheels match. A win arms the timer, whose alarm closes the puzzle through onExit.
 */
#include "puzzles/PuzzleCadenas.h"

#include "foundation/KaLog.h"
#include "media/KaImage.h"
#include "ui/KaButton.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteButton.h"

#include <cstdio>

namespace {

// A name formatted with one number ("U.%d" and the like).
KaString numbered(const char* format, int i)
{
    char name[32];
    // Names longer than 31 characters are cut by snprintf.
    std::snprintf(name, sizeof name, format, i);
    return KaString(name);
}

} // namespace

PuzzleCadenas::PuzzleCadenas() : XmlPuzzle("PuzzleCadenas") {}

PuzzleCadenas::~PuzzleCadenas()
{
    timer.onAlarm.remove(this, &PuzzleCadenas::onExit);
}

void PuzzleCadenas::WakeUp()
{
    logMessage("PuzzleCadenas WakeUp\n");
    if (!mayWake() || !loadGui("Texts/PuzzleCadenas.xml"))
        return;
    // The cover, the background, the exit and the solution may be left out of the file.
    KaButton* blockButton = gui.button("blockButton");
    background = gui.sprite("Background");
    exitButton = gui.spriteButton("Exit");
    solution = kDefaultSolution;
    if (const KaString* text = gui.value("Solution")) {
        int read = 0;
        // Only a leading integer is read, so "1915x" gives 1915; text without one keeps
        // kDefaultSolution.
        if (std::sscanf(text->c_str(), "%d", &read) == 1)
            solution = read;
    }
    for (int i = 0; i < kIndicators; ++i)
        indicators[i] = findSprite(numbered("U.%d", i).c_str());
    for (int i = 0; i < 10; ++i)
        digitImages[i] = findImage(numbered("Roulette.Img%d", i).c_str());
    for (int i = 0; i < kWheels; ++i) {
        wheelSprites[i] = findSprite(numbered("Roulette.Sprite%d", i).c_str());
        wheelButtons[i] = findButton(numbered("Roulette.Button%d", i).c_str());
    }
    if (!lookupsComplete()) {
        // The loaded digit images are released when the puzzle refuses to open.
        for (KaIntrusivePtr<KaImage>& image : digitImages)
            image = nullptr;
        return;
    }

    if (blockButton)
        enable(blockButton);
    if (exitButton)
        exitButton->onClick().add(this, &PuzzleCadenas::onExit, 0.0f);
    progress = 0;
    m_won = false;
    for (int i = 0; i < kWheels; ++i) {
        digits[i] = 0;
        wheelButtons[i]->onPressed.add(this, &PuzzleCadenas::onWheelPressed, 0.0f);
        wheelButtons[i]->onReleased.add(this, &PuzzleCadenas::onWheelReleased, 0.0f);
        enable(wheelButtons[i]);
    }
    // Any leftover alarm is cleared; onExit is added here and removed in close, so repeated
    // openings do not stack it.
    timer.clearAlarm();
    timer.onAlarm.add(this, &PuzzleCadenas::onExit, 0.0f);
    timer.start();
    setOpen(true);
}

void PuzzleCadenas::close()
{
    if (!isOpen())
        return;
    timer.onAlarm.remove(this, &PuzzleCadenas::onExit);
    timer.clearAlarm();
    for (KaIntrusivePtr<KaImage>& image : digitImages)
        image = nullptr;
    clearGui();
    setSceneActive(true);
}

bool PuzzleCadenas::onExit()
{
    close();
    return false;
}

bool PuzzleCadenas::onWheelPressed()
{
    pressPosition = KaInputMgrWrapper::instance()->mousePosition(0);
    return false;
}

bool PuzzleCadenas::onWheelReleased()
{
    if (!isOpen() || m_won)
        return false;
    releasePosition = KaInputMgrWrapper::instance()->mousePosition(0);
    int wheel = -1;
    bool up = false;
    for (int i = 0; i < kWheels; ++i) {
        if (wheelButtons[i]->isMouseIn(releasePosition)) {
            wheel = i;
            // A release with a greater y than the press steps up, otherwise down; when the release
            // lies over several wheels, the last one wins.
            up = releasePosition.y > pressPosition.y;
        }
    }
    if (wheel < 0)
        return false;
    // Adding 9 modulo 10 is one step down: 0 gives 9.
    digits[wheel] = (digits[wheel] + (up ? 1 : 9)) % 10;
    wheelSprites[wheel]->setTexture(*digitImages[digits[wheel]]);

    // With 1915 the wanted digits are 1, 9, 1, 5; digits 1, 9, 0, 0 give progress 2 and light
    // indicator 2 alone.
    const int wanted[kWheels] = {solution / 1000, solution / 100 % 10, solution / 10 % 10, solution % 10};
    progress = 0;
    while (progress < kWheels && digits[progress] == wanted[progress])
        ++progress;
    for (KaSprite* indicator : indicators)
        show(indicator, false);
    show(indicators[progress], true);
    // m_won blocks further turns, and the alarm closes the puzzle after kLeaveDelay.
    if (progress == kWheels) {
        m_won = true;
        timer.setAlarm(kLeaveDelay);
        reportOutcome("OnPuzzleWon", KaVariant(int32_t(0)));
    }
    return false;
}
