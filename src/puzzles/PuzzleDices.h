#pragma once

#include "foundation/KaArray.h"
#include "puzzles/LuaPuzzle.h"

#include <cstdint>

class KaButtonLayout;
class KaLayout;

// The dice puzzle: a hidden combination of five dice is drawn at each opening and only its sum
// is shown, as two digits. The player sets five dice (each click shows the next face, 6 wrapping
// to 1) and submits them. A wrong sum is refused with a spoken hint and costs nothing; the right
// sum is matched against the hidden dice as a multiset, and a miss costs one of five tries and
// says how many dice are wrong; the second click of a double click on OK submits nothing again.
// Solving, running out of tries or quitting takes the screen down
// and then reports "OnDicesPuzzleAnswered" with true or false to the scene script. Lines are
// spoken by character 8 through the game's dialog. Main thread only.
class PuzzleDices : public LuaPuzzle {
public:
    static constexpr int kDiceCount = 5;
    static constexpr int kTries = 5;
    static constexpr int kSpeaker = 8;
    static const char* const kGuiPath;

    PuzzleDices();
    ~PuzzleDices() override;

    void wake(int32_t variant) override;
    // Opens the puzzle with a new hidden combination, every die on 1 and five tries; nothing
    // while it is open. A GUI file that lacks a button or the root is logged and the puzzle stays
    // closed.
    void WakeUp();
    // Shows, for each die, only the face layout of its value.
    void showDice();
    // Shows only the digit layouts of the hidden sum.
    void showDigits();

    bool onDice0Button();
    bool onDice1Button();
    bool onDice2Button();
    bool onDice3Button();
    bool onDice4Button();
    bool onOkButton();
    bool onQuitButton();
    // Takes the screen down without a report.
    void close() override;

    // How many of the dice find no equal entry of the hidden combination, each entry matched
    // at most once.
    static int wrongDice(const int32_t dice[kDiceCount], const int32_t solution[kDiceCount]);

    int32_t die(int k) const { return dice[k]; }
    int32_t hidden(int k) const { return solution[k]; }
    int32_t tries() const { return triesLeft; }
    int32_t tens() const { return sumTens; }
    int32_t units() const { return sumUnits; }

private:
    // Raises die k by one face, 6 wrapping to 1.
    void nextFace(int k);
    // Queues the localised line of key, with the voice key + ".ogg".
    void speak(const char* key);
    // Logs the word and the hidden combination.
    void logSolution(const char* word);
    // Disconnects and forgets the GUI's objects.
    void releaseGuiObjects();
    // Closes, then reports the outcome.
    void finish(bool solved);

    int32_t dice[kDiceCount] = {1, 1, 1, 1, 1};
    int32_t sumTens = 0;
    int32_t sumUnits = 0;
    int32_t solution[kDiceCount] = {1, 1, 1, 1, 1};
    int32_t triesLeft = kTries;

    KaLayout* m_root = nullptr;
    KaButtonLayout* m_diceButtons[kDiceCount] = {};
    KaButtonLayout* m_okButton = nullptr;
    KaButtonLayout* m_quitButton = nullptr;
    // The face layouts of each die, face 1 first, and the digit layouts of the tens and of the
    // units, digit 0 first; each series ends at the first missing name.
    KaArray<KaLayout*> m_faces[kDiceCount];
    KaArray<KaLayout*> m_digits[2];
};
