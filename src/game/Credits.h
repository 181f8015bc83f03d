#pragma once

#include "script/KaLuaGUI.h"

// The credits of "GUI/Credits.lua": the text "text" scrolls by its position and anchor
// animations over the credits music, and the screen returns to the options menu when the
// position animation ends or "quitButton2" is clicked.
class Credits {
public:
    Credits();
    ~Credits();
    Credits(const Credits&) = delete;
    Credits& operator=(const Credits&) = delete;

    // False when its GUI file gives no screen (logged): nothing changes.
    bool Enter();
    // The screen is deleted at the end of the frame.
    void Leave();
    // Leaves for the options menu; false.
    bool onReturn();

    bool isShown() const { return m_gui.isLoaded(); }
    const KaLuaGUI& gui() const { return m_gui; }

    static const char kMusic[];

private:
    KaLuaGUI m_gui;
};
