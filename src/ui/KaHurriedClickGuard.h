#pragma once

#include "foundation/KaSignal.h"
#include "foundation/KaTimer.h"

#include <cstdint>

// How long a place stays held after what the player aimed at there went, or came, without the
// player's asking: a hand already on its way lands a moment later and must reach nothing it did
// not see. The owner covers the place while the guard stands and uncovers it on onEnded, which
// fires once the guard's time has passed and a poll of the pointer has read every press made
// while the guard stood (a long frame may hold back presses made in time). Main thread only.
class KaHurriedClickGuard {
public:
    // How long after a click changed what lies under the pointer (a box it sent away, a page it
    // turned) a further click there is taken as the impatient repeat of the first, in
    // microseconds: longer than a double click, shorter than a look at what came.
    static const uint64_t kSecondClickMicroseconds = 500000;

    KaHurriedClickGuard();
    ~KaHurriedClickGuard();
    KaHurriedClickGuard(const KaHurriedClickGuard&) = delete;
    KaHurriedClickGuard& operator=(const KaHurriedClickGuard&) = delete;

    // Stands from now for that many microseconds; a guard standing starts again.
    void start(uint64_t microseconds);
    // Ends the guard at once; onEnded does not fire.
    void stop();
    bool isStanding() const { return m_standing; }

    KaSignal0Param onEnded;

private:
    bool onAlarm();

    KaTimer m_timer;
    uint64_t m_end = 0;
    bool m_standing = false;
};
