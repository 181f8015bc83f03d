/*
 * Runs the dice puzzle on a Lua GUI. WakeUp loads the GUI and finds the root layout, five die
 * buttons and the OK and quit buttons. It then gathers numbered layout series for the die faces
 * and the two sum digits, draws a hidden combination, and shows its sum. Die clicks step one die
 * through nextFace and redraw it. onOkButton checks the sum first, then the multiset match through
 * wrongDice, spends tries, and speaks lines through the application's dialog. finish closes before
 * reporting, and releaseGuiObjects disconnects each die through the same kDieHandlers entry that
 * connected it.
 */
#include "puzzles/PuzzleDices.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaVariant.h"
#include "game/Application.h"
#include "puzzles/PuzzleRandom.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgr.h"
#include "ui/KaLayout.h"

const char* const PuzzleDices::kGuiPath = "GUI/PuzzleDices.lua";

namespace {

using DieHandler = bool (PuzzleDices::*)();
// The handler of die k's button.
const DieHandler kDieHandlers[PuzzleDices::kDiceCount] = {
    &PuzzleDices::onDice0Button, &PuzzleDices::onDice1Button, &PuzzleDices::onDice2Button,
    &PuzzleDices::onDice3Button, &PuzzleDices::onDice4Button,
};

// The line that tells how many dice are wrong while tries remain (none for 0 or 1).
const char* wrongDiceLine(int wrong)
{
    // wrong reaching here is 1 to 5, since 0 returns earlier in onOkButton; 1 falls to the default
    // and nothing is spoken.
    switch (wrong) {
    case 5: return "Ob3330";
    case 4: return "Ob3332";
    case 3: return "Ob3333";
    case 2: return "Ob3334";
    default: return nullptr;
    }
}

// Every layout of the GUI named prefix + v + suffix for v = first, first + 1, ... up to the
// first name that is missing.
KaArray<KaLayout*> series(const KaLuaGUI& gui, const KaString& prefix, int first)
{
    KaArray<KaLayout*> layouts;
    // With prefix "dice0Value" and first 1, the loop looks up "dice0Value1", "dice0Value2" and so
    // on, stopping at the first missing name. A gap therefore ends the series early.
    for (int v = first;; ++v) {
        KaLayout* layout = gui.layout(prefix + KaString(v));
        if (!layout)
            return layouts;
        layouts.append(layout);
    }
}

// Shows only the layout at index shown of the series.
void showOnly(const KaArray<KaLayout*>& layouts, int shown)
{
    // A shown index outside the series, such as -1, hides every layout.
    for (unsigned i = 0; i < layouts.count(); ++i)
        layouts[i]->setVisible(int(i) == shown);
}

} // namespace

PuzzleDices::PuzzleDices() : LuaPuzzle("PuzzleDices", kGuiPath) {}

PuzzleDices::~PuzzleDices()
{
    // close removes every handler this object connected, and does nothing when the puzzle is
    // already closed.
    close();
}

int PuzzleDices::wrongDice(const int32_t dice[kDiceCount], const int32_t solution[kDiceCount])
{
    // Each hidden entry can absorb only one die. Dice {1,1,2,3,4} against {1,2,2,5,6}: the first 1
    // takes entry 0, the second 1 finds none, 2 takes entry 1, and 3 and 4 find none, so 5 - 2 = 3
    // are wrong.
    bool used[kDiceCount] = {false, false, false, false, false};
    int wrong = kDiceCount;
    for (int k = 0; k < kDiceCount; ++k) {
        for (int s = 0; s < kDiceCount; ++s) {
            if (!used[s] && solution[s] == dice[k]) {
                used[s] = true;
                --wrong;
                break;
            }
        }
    }
    return wrong;
}

void PuzzleDices::wake(int32_t)
{
    WakeUp();
}

void PuzzleDices::WakeUp()
{
    if (!mayWake())
        return;
    loadGui();
    m_root = findLayout("puzzleDices");
    for (int k = 0; k < kDiceCount; ++k)
        m_diceButtons[k] = findButton(KaString("dice") + KaString(k));
    m_okButton = findButton("okButton");
    m_quitButton = findButton("quitButton");
    // No handler is connected yet; releaseGuiObjects only nulls the pointers, skipping any button
    // that was not found.
    if (!lookupsComplete()) {
        releaseGuiObjects();
        return;
    }
    for (int k = 0; k < kDiceCount; ++k)
        m_faces[k] = series(gui(), KaString("dice") + KaString(k) + "Value", 1);
    m_digits[0] = series(gui(), "digit0Value", 0);
    m_digits[1] = series(gui(), "digit1Value", 0);

    showScreen(m_root);
    // A new combination is drawn at every opening, so nothing carries over between openings.
    PuzzleRandom::seedFromClock();
    triesLeft = kTries;
    for (int k = 0; k < kDiceCount; ++k)
        solution[k] = PuzzleRandom::below(6) + 1;
    logSolution("solution");
    int sum = 0;
    for (int k = 0; k < kDiceCount; ++k)
        sum += solution[k];
    // A combination summing to 17 gives sumTens 1 and sumUnits 7; the digit series start at 0, so
    // these are also the layout indices shown.
    sumTens = sum / 10;
    sumUnits = sum % 10;
    showDigits();
    // All dice are reset to 1 at every opening.
    for (int k = 0; k < kDiceCount; ++k)
        dice[k] = 1;
    m_quitButton->onClicked.add(this, &PuzzleDices::onQuitButton, 0.0f);
    m_okButton->onClicked.add(this, &PuzzleDices::onOkButton, 0.0f);
    for (int k = 0; k < kDiceCount; ++k)
        m_diceButtons[k]->onClicked.add(this, kDieHandlers[k], 0.0f);
    showDice();
    speak("Ob3328");
}

void PuzzleDices::showDice()
{
    // Face series start at face 1, so value v shows layout index v - 1.
    for (int k = 0; k < kDiceCount; ++k)
        showOnly(m_faces[k], dice[k] - 1);
}

void PuzzleDices::showDigits()
{
    showOnly(m_digits[0], sumTens);
    showOnly(m_digits[1], sumUnits);
}

void PuzzleDices::nextFace(int k)
{
    if (!isOpen())
        return;
    ++dice[k];
    if (dice[k] > 6)
        dice[k] = 1;
    showDice();
}

bool PuzzleDices::onDice0Button()
{
    nextFace(0);
    return false;
}

bool PuzzleDices::onDice1Button()
{
    nextFace(1);
    return false;
}

bool PuzzleDices::onDice2Button()
{
    nextFace(2);
    return false;
}

bool PuzzleDices::onDice3Button()
{
    nextFace(3);
    return false;
}

bool PuzzleDices::onDice4Button()
{
    nextFace(4);
    return false;
}

bool PuzzleDices::onOkButton()
{
    if (!isOpen())
        return false;
    // Every submission is answered by a line: the second click of a double click on OK was
    // aimed at the dice before the answer and submits nothing again.
    KaInputMgr::instance()->holdPresses();
    int sum = 0;
    for (int k = 0; k < kDiceCount; ++k)
        sum += dice[k];
    // A wrong sum returns before the try counter, so it costs nothing.
    if (sumTens * 10 + sumUnits != sum) {
        speak("Ob3329");
        logSolution("gameOver");
        return false;
    }
    const int wrong = wrongDice(dice, solution);
    if (wrong == 0) {
        speak("Ob3337");
        logMessage("solved\n");
        finish(true);
        return false;
    }
    // Only a right sum with the wrong dice spends a try. From kTries = 5, the fifth such miss ends
    // the puzzle through finish(false).
    --triesLeft;
    if (triesLeft <= 0) {
        speak("Ob3331");
        logSolution("gameOver");
        finish(false);
        return false;
    }
    if (const char* line = wrongDiceLine(wrong))
        speak(line);
    logSolution("gameOver");
    return false;
}

bool PuzzleDices::onQuitButton()
{
    // A click after the screen is down does nothing.
    if (isOpen())
        finish(false);
    return false;
}

void PuzzleDices::speak(const char* key)
{
    // The same key names the text line and, with ".ogg" appended, its voice file.
    Application::instance()->DrawDialogText(key, KaString(key) + ".ogg", kSpeaker);
}

void PuzzleDices::logSolution(const char* word)
{
    logMessage("%s %d %d %d %d %d\n", word, int(solution[0]), int(solution[1]), int(solution[2]), int(solution[3]), int(solution[4]));
}

void PuzzleDices::finish(bool solved)
{
    // close runs before the report, so the scene script is told only after the screen is down.
    close();
    reportOutcome("OnDicesPuzzleAnswered", KaVariant(solved));
}

void PuzzleDices::close()
{
    if (!isOpen())
        return;
    releaseGuiObjects();
    unloadGui();
}

void PuzzleDices::releaseGuiObjects()
{
    // A null button is skipped, which covers a WakeUp that stopped partway. Removal uses the same
    // kDieHandlers entry as the add.
    for (int k = 0; k < kDiceCount; ++k) {
        if (m_diceButtons[k])
            m_diceButtons[k]->onClicked.remove(this, kDieHandlers[k]);
        m_diceButtons[k] = nullptr;
        m_faces[k].clear();
    }
    if (m_okButton)
        m_okButton->onClicked.remove(this, &PuzzleDices::onOkButton);
    if (m_quitButton)
        m_quitButton->onClicked.remove(this, &PuzzleDices::onQuitButton);
    m_okButton = nullptr;
    m_quitButton = nullptr;
    m_root = nullptr;
    m_digits[0].clear();
    m_digits[1].clear();
}
