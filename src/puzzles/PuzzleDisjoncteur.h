#pragma once

#include "foundation/KaString.h"
#include "foundation/KaTimer.h"
#include "script/KaXMLGUI.h"

#include <cstdint>

// The switchboard puzzle that no puzzle number opens: its screen is never built and its GUI
// never loaded. Its only live part is its state word, a set of the bit values 1, 2, 4 and 8
// that the running game changes and the save file keeps.
class PuzzleDisjoncteur {
public:
    // The state word of a switchboard never touched.
    static constexpr int32_t kInitialState = 5;
    // Set once the copper wire has been taken.
    static constexpr int32_t kCopperWireTaken = 2;

    int32_t state = kInitialState;

    const KaXMLGUI& gui() const { return m_gui; }

private:
    KaXMLGUI m_gui;
    KaTimer m_timer;
    KaString m_guiPath;
};
