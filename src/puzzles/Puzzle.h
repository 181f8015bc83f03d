#pragma once

#include "foundation/KaString.h"
#include "foundation/KaTimer.h"
#include "foundation/KaVariant.h"

#include <cstdint>
#include <utility>
#include <vector>

class GameWarp;
class Ka3DObject;
class KaLayout;

// What every puzzle the scripts open by number shares: an open flag, so that waking an open
// puzzle does nothing, and the outcome call to the scene script. The outcome is posted: it
// runs from the next timer check of the frame, after the handler that reported it has
// returned and the puzzle has closed, so a script may open a puzzle again from its outcome
// function. A puzzle belongs to one game of the running game: the next start builds it anew.
// Main thread only.
class Puzzle {
public:
    explicit Puzzle(const char* className);
    virtual ~Puzzle();
    Puzzle(const Puzzle&) = delete;
    Puzzle& operator=(const Puzzle&) = delete;

    // Opens the puzzle for the dispatch of the running game; variant is the stored chapel
    // variant, which only the chapel puzzle reads.
    virtual void wake(int32_t variant) = 0;
    // The flat object the dispatch places just above the in-game layout, or null for a puzzle
    // that hangs its own layouts into the application's layout tree.
    virtual Ka3DObject* flatScreen() { return nullptr; }
    // Closes the open puzzle as its own way out does, without an outcome; nothing when it is
    // closed already.
    virtual void close() = 0;

    bool isOpen() const { return m_open; }
    const char* className() const { return m_className; }
    // The outcome calls posted and not yet made.
    size_t pendingOutcomes() const { return m_outcomes.size(); }

protected:
    // First step of every wake-up: false, with a log line, when the puzzle is open already.
    bool mayWake();
    // Opening and closing hold the presses made before the change could be seen, and the
    // second click of a double click: the rest of the click that opened the puzzle (on a scene's
    // object) turns no part of it, and nothing pressed on the puzzle becomes a click on what
    // lies under it once it closes. The spoken lines' box learns that the puzzle lies under it.
    void setOpen(bool open);
    // Posts the call of the scene script's function, with one argument unless it is empty.
    void reportOutcome(const char* function, const KaVariant& argument = KaVariant());

    // The running game the puzzle belongs to.
    static GameWarp& game();
    // Makes the current scene, when there is one, take presses and draw again (or stop):
    // its markers stay.
    static void setSceneActive(bool active);
    // Hangs a puzzle's own screen into the application's layout tree above the game's other
    // screens but below the dialog box and what lies above it, so that the lines spoken while
    // the puzzle is open can be read over it.
    static void showUnderDialog(KaLayout* screen);

private:
    bool runOutcomes();

    const char* m_className;
    bool m_open = false;
    std::vector<std::pair<KaString, KaVariant>> m_outcomes;
    KaTimer m_outcomeTimer;
};
