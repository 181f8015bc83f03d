#pragma once

#include "foundation/KaSignal.h"
#include "foundation/KaTimer.h"

#include <cstdint>

// Holds a place for a moment after what the player aimed at there changed (went or came by
// itself, or was sent away or turned by a click): a hand already on its way, or an impatient
// repeat of the click, lands a moment later and must reach nothing the player did not see. The
// moment counts from the first poll of the pointer once the change is on screen, so a long frame
// drawing it takes none of it. The owner covers the place, or ignores its clicks, while the
// guard stands; onEnded fires once the moment has passed and a poll of the pointer has read
// every press made while the guard stood (a long frame may hold back presses made in time).
// A press made once the moment has passed, which that long frame's poll may read before the
// timers see the moment end, ends the guard (onEnded firing) before it reaches anything else.
// Main thread only.
class KaHurriedClickGuard {
public:
    // How long after a click changed what lies under the pointer (a box it sent away, a page it
    // turned) a further click there is taken as the impatient repeat of the first, in
    // microseconds: longer than a double click, shorter than a look at what came.
    static const uint64_t kSecondClickMicroseconds = 500000;

    // Which frame puts the change the guard follows on screen.
    enum Shown {
        // The frame running now draws it: the moment counts from the next poll.
        ShownByThisFrame,
        // The frame before drew it: the moment counts from this frame's poll.
        ShownByFrameBefore,
    };

    KaHurriedClickGuard();
    ~KaHurriedClickGuard();
    KaHurriedClickGuard(const KaHurriedClickGuard&) = delete;
    KaHurriedClickGuard& operator=(const KaHurriedClickGuard&) = delete;

    // Stands from now, for that many microseconds from the poll that shown names; a guard
    // standing starts again.
    void start(uint64_t microseconds, Shown shown);
    // Ends the guard at once; onEnded does not fire.
    void stop();
    bool isStanding() const { return m_standing; }

    KaSignal0Param onEnded;

private:
    // The moment counts from the poll made at that time.
    void countFrom(uint64_t pollTime);
    bool onAlarm();
    bool onPress(unsigned pointer);

    KaTimer m_timer;
    uint64_t m_microseconds = 0;
    // The poll the moment counts from, by the input manager's count, and whether it has come.
    uint64_t m_countPoll = 0;
    bool m_counting = false;
    uint64_t m_end = 0;
    bool m_standing = false;
};
