#pragma once

#include "foundation/KaSignal.h"
#include "script/KaLuaGUI.h"

// A yes/no box built from a GUI file that provides the box "confirm" and its buttons "yes" and
// "no". A click on either hides the box, then fires its signal. The box lies in front of every
// screen, just below the board transition. Shared by the main menu and the load menu.
class Confirm {
public:
    Confirm() = default;
    Confirm(const Confirm&) = delete;
    Confirm& operator=(const Confirm&) = delete;

    // Loads the file and puts its box into the root layout; a name the file lacks is logged.
    // False when the file gives no box (logged): the question can then never be asked.
    bool Load(const KaString& path);
    // Shows or hides the box.
    void Show(bool visible);
    // Shows the box; false when there is none, with a log line saying the question is not
    // asked, so that its caller does nothing.
    bool Ask();
    // The box and its buttons are deleted at the end of the frame.
    void Unload();

    const KaLuaGUI& gui() const { return m_gui; }

    KaSignal0Param yesSignal;
    KaSignal0Param noSignal;

private:
    bool onYes();
    bool onNo();

    KaLuaGUI m_gui;
    KaString m_path;
};
