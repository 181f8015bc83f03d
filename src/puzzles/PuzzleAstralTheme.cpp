/*
 * Runs the rings puzzle on a KaLuaGUI loaded from kGuiPath. WakeUp looks up every named object
 * through lookUpScreen, draws random start angles and binds the button, animation and checkbox
 * handlers. Quadrant presses go through QuadrantButton to stepQuadrant and rotateQuadrant, which
 * animate and store m_angles; each finished animation runs checkAlignment, which sets m_aligned
 * once every angle modulo 360 matches its solution. After that, the counter handlers change m_tens
 * or m_units, and updateCounter turns all quadrants and closes the puzzle at kWinningYears. close
 * clears every object pointer, and the handlers check isOpen before using them.
 */
#include "puzzles/PuzzleAstralTheme.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "game/Application.h"
#include "puzzles/PuzzleNumbers.h"
#include "puzzles/PuzzleRandom.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaLayout.h"
#include "ui/KaSpriteLayout.h"

#include <cstdio>

const char* const PuzzleAstralTheme::kGuiPath = "GUI/PuzzleAstralTheme.lua";

namespace {

// Concatenates name, index and suffix, the pattern behind every per-quadrant name such as quadrant
// i with "Solution".
KaString indexed(const char* name, int index, const char* suffix = "")
{
    return KaString(name) + KaString(index) + suffix;
}

} // namespace

bool PuzzleAstralTheme::QuadrantButton::onDown()
{
    held = true;
    return false;
}

bool PuzzleAstralTheme::QuadrantButton::onUp()
{
    // held is cleared before stepping, so one press gives exactly one step.
    if (held) {
        held = false;
        puzzle->stepQuadrant(index);
    }
    return false;
}

PuzzleAstralTheme::PuzzleAstralTheme() : Puzzle("PuzzleAstralTheme")
{
    for (int i = 0; i < kQuadrantCount; ++i) {
        m_quadrantButtons[i].puzzle = this;
        m_quadrantButtons[i].index = i;
    }
}

PuzzleAstralTheme::~PuzzleAstralTheme() = default;

const char* PuzzleAstralTheme::lookUpScreen()
{
    // Every name the puzzle uses, in one table; the optional digit layouts are looked up apart.
    static char missing[64];
    struct Name {
        const char* name;
        KaLayout** layout;
        KaButtonLayout** button;
    };
    const Name names[] = {
        {"puzzleAstralTheme", &m_root, nullptr},     {"diary", &m_diary, nullptr},
        {"scrollButton", nullptr, &m_scrollButton},  {"quitButton", nullptr, &m_quitButton},
        {"dizainePlusButton", nullptr, &m_tensUpButton}, {"dizaineMinusButton", nullptr, &m_tensDownButton},
        {"unitPlusButton", nullptr, &m_unitsUpButton}, {"unitMinusButton", nullptr, &m_unitsDownButton},
        {"diaryButton", nullptr, &m_diaryButton},    {"diaryQuitButton", nullptr, &m_diaryQuitButton},
    };
    for (const Name& entry : names) {
        // Each entry fills either a layout slot or a button slot, and the slot is written even
        // when the lookup fails. The first failing name is returned at once.
        const bool found = entry.layout ? (*entry.layout = layout(entry.name)) != nullptr
                                        : (*entry.button = buttonLayout(entry.name)) != nullptr;
        if (!found)
            return entry.name;
    }
    for (int i = 0; i < kQuadrantCount; ++i) {
        const KaString quadrant = indexed("quadrant", i);
        const KaString marker = indexed("marker", i);
        const KaString button = indexed("button", i);
        const KaString rotation = indexed("rotate", i);
        const KaString* absent = nullptr;
        // For each quadrant, the four lookups stop at the first missing one, and that is the name
        // reported.
        if (!(m_quadrants[i] = layout(quadrant)))
            absent = &quadrant;
        else if (!(m_markers[i] = layout(marker)))
            absent = &marker;
        else if (!(m_buttons[i] = buttonLayout(button)))
            absent = &button;
        else if (!(m_rotations[i] = rotationLinearAnimation(rotation)))
            absent = &rotation;
        if (absent) {
            snprintf(missing, sizeof missing, "%s", absent->c_str());
            return missing;
        }
    }
    if (!(m_helpButton = checkboxLayout("helpButton")))
        return "helpButton";
    // The two digit sprites may be absent, and updateCounter checks them before loading.
    m_tensText = spriteLayout("dizaineCountText");
    m_unitsText = spriteLayout("unitCountText");
    return nullptr;
}

double PuzzleAstralTheme::number(const KaString& name) const
{
    return puzzleNumber(value(name));
}

double PuzzleAstralTheme::quadrantNumber(int i, const char* what) const
{
    return number(indexed("quadrant", i, what));
}

void PuzzleAstralTheme::WakeUp()
{
    if (!mayWake())
        return;
    // Reset before anything else, so a new opening starts unaligned even when the last one ended
    // aligned.
    m_aligned = false;
    load(KaPath(kGuiPath));
    if (const char* missing = lookUpScreen()) {
        logMessage("[PuzzleAstralTheme::WakeUp] %s has no \"%s\"; the puzzle is not opened.\n", kGuiPath, missing);
        // Unloading here drops the partly looked-up screen; the open flag was never set, so no
        // presses are held and the dialog is not told.
        unload();
        return;
    }
    // Opened before the handlers are wired, because hideDiary and updateMarkers below do nothing
    // while the puzzle is closed.
    setOpen(true);
    showUnderDialog(m_root);
    PuzzleRandom::seedFromClock();

    const double count = number("positionCount");
    m_positionCount = float(count);
    // Written as a negated comparison so that a NaN count also falls back to 1.
    if (!(count >= 1.0)) {
        logMessage("[PuzzleAstralTheme::WakeUp] positionCount %g is below 1; 1 is used.\n", count);
        m_positionCount = 1.0f;
    }
    // Example: positionCount 8 gives 8 positions and a step of 45 degrees, so a quadrant with
    // Offset 10 starts at 10 plus the drawn number times 45.
    const int positions = truncatedToInt(m_positionCount);
    const int step = truncatedToInt(360.0f / m_positionCount);
    for (int i = 0; i < kQuadrantCount; ++i) {
        const int draw = PuzzleRandom::below(positions);
        m_angles[i] = truncatedToInt(quadrantNumber(i, "Offset")) + draw * step;
        m_quadrants[i]->setRotation(zRotation(float(m_angles[i])));
    }
    for (int i = 0; i < kQuadrantCount; ++i) {
        m_quadrantButtons[i].held = false;
        // Every quadrant button reports to its own QuadrantButton, which holds the index to step.
        m_buttons[i]->onDown.add(&m_quadrantButtons[i], &QuadrantButton::onDown, 0.0f);
        m_buttons[i]->onUp.add(&m_quadrantButtons[i], &QuadrantButton::onUp, 0.0f);
    }
    m_scrollButton->clickPassThrough = true;
    // Any quadrant's finished turn runs checkAlignment, so alignment is judged only when a
    // rotation ends.
    for (RotationAnimation* rotation : m_rotations)
        rotation->onFinished.add(this, &PuzzleAstralTheme::checkAlignment, 0.0f);
    m_quitButton->onClicked.add(this, &PuzzleAstralTheme::onQuit, 0.0f);
    m_tensUpButton->onClicked.add(this, &PuzzleAstralTheme::onTensUp, 0.0f);
    m_tensDownButton->onClicked.add(this, &PuzzleAstralTheme::onTensDown, 0.0f);
    m_unitsUpButton->onClicked.add(this, &PuzzleAstralTheme::onUnitsUp, 0.0f);
    m_unitsDownButton->onClicked.add(this, &PuzzleAstralTheme::onUnitsDown, 0.0f);
    m_tens = 0;
    m_units = 0;
    // Shows 0 and 0; with m_aligned false it only loads the digit images.
    updateCounter();
    m_helpButton->onStateChanged.add(this, &PuzzleAstralTheme::onHelpChanged, 0.0f);
    // The help box starts inactive, so updateMarkers hides every marker.
    m_helpButton->setState(KaCheckboxLayout::unactive);
    updateMarkers();
    m_diaryButton->onClicked.add(this, &PuzzleAstralTheme::showDiary, 0.0f);
    m_diaryQuitButton->onClicked.add(this, &PuzzleAstralTheme::hideDiary, 0.0f);
    hideDiary();
}

void PuzzleAstralTheme::close()
{
    if (!isOpen())
        return;
    setOpen(false);
    unload();
    // Every pointer into the unloaded GUI is cleared, and the handlers' isOpen checks keep them
    // from being used until the next lookup.
    m_root = m_diary = nullptr;
    for (int i = 0; i < kQuadrantCount; ++i) {
        m_quadrants[i] = m_markers[i] = nullptr;
        m_buttons[i] = nullptr;
        m_rotations[i] = nullptr;
    }
    m_scrollButton = m_quitButton = nullptr;
    m_tensUpButton = m_tensDownButton = m_unitsUpButton = m_unitsDownButton = nullptr;
    m_diaryButton = m_diaryQuitButton = nullptr;
    m_helpButton = nullptr;
    m_tensText = m_unitsText = nullptr;
}

void PuzzleAstralTheme::rotateQuadrant(int i, int angle)
{
    // Guards before indexing: an out-of-range i, or a closed puzzle with null pointers, does
    // nothing.
    if (!isOpen() || i < 0 || i >= kQuadrantCount)
        return;
    RotationAnimation* rotation = m_rotations[i];
    // Stopping first makes a new click start from the current, possibly mid-turn, rotation.
    rotation->stop();
    rotation->target = m_quadrants[i];
    rotation->method = &Ka3DObject2::setRotation;
    rotation->start = m_quadrants[i]->rotation();
    rotation->end = zRotation(float(angle));
    // The stored angle is never wrapped and keeps growing: 8 steps of 45 from 10 reach 370, and
    // checkAlignment reduces it.
    m_angles[i] = angle;
    rotation->play();
}

void PuzzleAstralTheme::stepQuadrant(int i)
{
    if (!isOpen() || i < 0 || i >= kQuadrantCount)
        return;
    // The step is computed from m_positionCount exactly as in WakeUp, so steps stay on the grid of
    // the starting angles.
    rotateQuadrant(i, m_angles[i] + truncatedToInt(360.0f / m_positionCount));
}

bool PuzzleAstralTheme::checkAlignment()
{
    // Once aligned, the check stays done, so the counter's later rotations never run it again.
    if (m_aligned || !isOpen())
        return false;
    for (int i = 0; i < kQuadrantCount; ++i) {
        // C++ % keeps the sign, so -45 % 360 is -45 and adding 360 gives 315; 405 gives 45.
        int angle = m_angles[i] % 360;
        if (angle < 0)
            angle += 360;
        // Returns at the first quadrant off its solution, so all six must match at once.
        if (angle != truncatedToInt(quadrantNumber(i, "Solution")))
            return false;
    }
    m_aligned = true;
    // The help box is disabled and hidden, and updateMarkers then finds it not active and hides
    // the markers. The quadrant buttons disappear, so only the counter turns the rings from now
    // on.
    m_helpButton->setState(KaCheckboxLayout::unactiveDisabled);
    m_helpButton->setVisible(false);
    updateMarkers();
    for (KaButtonLayout* button : m_buttons)
        button->setVisible(false);
    return false;
}

void PuzzleAstralTheme::changeCounter(int& digit, int delta)
{
    if (!isOpen())
        return;
    if (!m_aligned) {
        speak("Ys2739");
        return;
    }
    // Adding 10 keeps the sum from going negative: 0 - 1 gives 9, and 9 + 1 gives 0.
    digit = (digit + delta + 10) % 10;
    updateCounter();
}

bool PuzzleAstralTheme::onTensUp()
{
    changeCounter(m_tens, 1);
    return false;
}

bool PuzzleAstralTheme::onTensDown()
{
    changeCounter(m_tens, -1);
    return false;
}

bool PuzzleAstralTheme::onUnitsUp()
{
    changeCounter(m_units, 1);
    return false;
}

bool PuzzleAstralTheme::onUnitsDown()
{
    changeCounter(m_units, -1);
    return false;
}

void PuzzleAstralTheme::updateCounter()
{
    if (m_tensText)
        m_tensText->load(KaPath(KaString("2D/puzzles/AstralTheme/") + KaString(m_tens) + ".png"));
    if (m_unitsText)
        m_unitsText->load(KaPath(KaString("2D/puzzles/AstralTheme/") + KaString(m_units) + ".png"));
    if (!m_aligned)
        return;
    // Example: tens 1 and units 2 make 12 years, and a quadrant with RevolutionPerYear 0.5 and
    // Solution 30 turns to 0.5 * 12 * 360 + 30 = 2190 degrees.
    const int years = m_units + 10 * m_tens;
    for (int i = 0; i < kQuadrantCount; ++i) {
        const float revolutions = float(quadrantNumber(i, "RevolutionPerYear"));
        const float solution = float(quadrantNumber(i, "Solution"));
        rotateQuadrant(i, truncatedToInt(revolutions * float(years) * 360.0f + solution));
    }
    if (years == kWinningYears) {
        logMessage("Won\n");
        // close() nulls the object pointers only after the loop above has finished, and speak
        // reaches the dialog through Application, not through the unloaded screen.
        close();
        reportOutcome("OnAstralThemePuzzleAnswered");
        speak("Ys1103");
    }
}

void PuzzleAstralTheme::updateMarkers()
{
    if (!isOpen())
        return;
    // Markers follow the box only while it is active; any other state, including the disabled one
    // set on alignment, hides them.
    const bool shown = m_helpButton->state() == KaCheckboxLayout::active;
    for (KaLayout* marker : m_markers)
        marker->setVisible(shown);
}

bool PuzzleAstralTheme::onHelpChanged(KaCheckboxLayout::State)
{
    updateMarkers();
    return false;
}

bool PuzzleAstralTheme::showDiary()
{
    // The diary pointer is null once the puzzle is closed, so the open check guards it.
    if (isOpen())
        m_diary->setVisible(true);
    return false;
}

bool PuzzleAstralTheme::hideDiary()
{
    if (isOpen())
        m_diary->setVisible(false);
    return false;
}

bool PuzzleAstralTheme::onQuit()
{
    close();
    return false;
}

void PuzzleAstralTheme::speak(const char* key)
{
    Application::instance()->DrawDialogText(key, KaString(key) + ".ogg", 0);
}
