/*
 * Runs the ring-turning door puzzle. WakeUp loads the XML screen, requires its click area, sprites
 * and out button, and shows each ring's position as a sprite frame. A click in the area turns a
 * pair of rings, chosen by distance from (kCenterX, kCenterY), and redraws them. On the solving
 * positions it closes and reports the outcome. The positions are public fields that close leaves
 * alone, so the next opening shows them as they were left.
 */
#include "puzzles/PuzzlePuerta.h"

#include "foundation/KaLog.h"
#include "foundation/KaSingleton.h"
#include "game/GameWarp.h"
#include "media/KaSoundManager.h"
#include "ui/KaButton.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteButton.h"

#include <cmath>

const char* const PuzzlePuerta::kTurnSound = "Sounds/SFX/N_ClefTiroir.ogg";

namespace {

// One step of a ring, wrapping within its six positions.
int step(int position, int by)
{
    // Adding kPositions first keeps a step back non-negative: step(0, -1) is (0 - 1 + 6) % 6 = 5.
    return (position + by + PuzzlePuerta::kPositions) % PuzzlePuerta::kPositions;
}

} // namespace

PuzzlePuerta::PuzzlePuerta() : XmlPuzzle("PuzzlePuerta") {}

void PuzzlePuerta::WakeUp()
{
    if (!mayWake() || !loadGui("Texts/PuzzlePuerta.xml"))
        return;
    zoneButton = findButton("zonas");
    fondo = findSprite("fondo");
    marteSprite = findSprite("marte");
    medallionSprite = findSprite("medallion");
    moonSprite = findSprite("Moon");
    saturnSprite = findSprite("Saturn");
    outButton = findSpriteButton("out");
    // The optional "medallionRim" buttons are looked up after this check; every lookup above must
    // succeed.
    if (!lookupsComplete())
        return;

    for (KaSprite* ring : {marteSprite, medallionSprite, moonSprite, saturnSprite})
        ring->setFrameGrid(480, 320, 1, 1000, false);
    showRings();
    enable(zoneButton);
    for (KaSprite* sprite : {fondo, marteSprite, medallionSprite, moonSprite, saturnSprite})
        show(sprite, true);
    outButton->setEnable(true);
    outButton->button.setActive(true);
    outButton->onClick().add(this, &PuzzlePuerta::onOut, 0.0f);
    zoneButton->onClick.add(this, &PuzzlePuerta::onZoneClicked, 0.0f);
    medallionButtons.clear();
    // Rims are numbered from 0, and the first missing index ends the list. The list is cleared
    // first, so a reopening drops the old buttons.
    for (int i = 0;; ++i) {
        KaButton* rim = gui.button(KaString("medallionRim") + KaString(i));
        if (!rim)
            break;
        enable(rim);
        rim->onClick.add(this, &PuzzlePuerta::onMedallionClicked, 0.0f);
        medallionButtons.push_back(rim);
    }
    setOpen(true);
}

void PuzzlePuerta::close()
{
    if (!isOpen())
        return;
    release(zoneButton);
    for (KaButton* rim : medallionButtons)
        release(rim);
    medallionButtons.clear();
    for (KaSprite* sprite : {fondo, marteSprite, medallionSprite, moonSprite, saturnSprite})
        show(sprite, false);
    outButton->setEnable(false);
    release(&outButton->button);
    clearGui();
}

bool PuzzlePuerta::onOut()
{
    close();
    return false;
}

bool PuzzlePuerta::onMedallionClicked()
{
    if (isOpen())
        game().Notify("NOTE_MEDALLION", GameWarp::kObjectNoticeGui);
    return false;
}

void PuzzlePuerta::showRings()
{
    saturnSprite->setFrame(uint32_t(saturno));
    moonSprite->setFrame(uint32_t(luna));
    medallionSprite->setFrame(uint32_t(medallon));
    marteSprite->setFrame(uint32_t(marte));
}

bool PuzzlePuerta::onZoneClicked()
{
    if (!isOpen())
        return false;
    const KaVector2s32 at = localPointer();
    const float dx = float(at.x - kCenterX);
    const float dy = float(at.y - kCenterY);
    // The click's distance from the centre picks the pair. For example, a click at (300, 160) is
    // 60 away, inside kInnerBorder, so Saturn steps forward and the medallion back.
    const float d = std::sqrt(dx * dx + dy * dy);
    bool turned = true;
    if (d < kInnerBorder) {
        saturno = step(saturno, 1);
        medallon = step(medallon, -1);
    } else if (d < kMiddleBorder) {
        saturno = step(saturno, -1);
        luna = step(luna, 1);
    } else if (d < kOuterBorder) {
        marte = step(marte, 1);
        luna = step(luna, -1);
    } else {
        // At kOuterBorder or beyond nothing turns and no sound plays, but the rings are still
        // redrawn and the solution checked.
        turned = false;
    }
    if (turned)
        KaSingleton<KaSoundManager>::instance()->playSound(kTurnSound);
    logMessage("\nmedallon = %d, saturno = %d, luna = %d, marte = %d \n", medallon, saturno, luna, marte);
    showRings();
    // All four positions must match at once. Only the inner band moves the medallion, and it
    // always moves Saturn with it.
    if (medallon == 0 && saturno == 3 && luna == 2 && marte == 4) {
        close();
        reportOutcome("PuertaSolved", KaVariant(int32_t(1)));
    }
    return false;
}
