#pragma once

#include "script/KaLuaGUI.h"
#include "ui/KaCheckboxLayout.h"

// The options menu of "GUI/OptionsMenu.lua": one check box per option flag of the application,
// each change applied at once (the options file is written at shutdown), the way back to the
// main menu and the way to the credits. The "compassLook" box is kept hidden.
class OptionsMenu : public KaLuaGUI {
public:
    OptionsMenu() = default;
    ~OptionsMenu() override = default;

    // Builds the screen with the menu theme when music is on and the story music is not playing.
    // False when its GUI file gives no menu (logged): nothing changes.
    bool Enter();
    // The screen is deleted at the end of the frame.
    void Leave();

    bool onQuit();
    bool onCredits();
    bool onMusicOn(KaCheckboxLayout::State state);
    bool onPermanentHelp(KaCheckboxLayout::State state);
    bool onInverseLook(KaCheckboxLayout::State state);
    bool onCompassLook(KaCheckboxLayout::State state);

    // Whether a box in that state counts as on (active, enabled or not).
    static bool isOn(KaCheckboxLayout::State state);
};
