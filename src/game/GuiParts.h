#pragma once

#include "foundation/KaString.h"
#include "script/KaLuaGUI.h"

#include <initializer_list>

// Loads a screen's GUI file and answers the layout the screen shows, named top. When the file
// does not run to its end, or lacks that layout or one of the buttons named in exits (those the
// player leaves the screen by), the GUI is unloaded again and the answer is null, with a log
// line saying the screen stays closed: the caller then leaves the player where they were.
KaLayout* loadScreen(KaLuaGUI& gui, const KaString& file, const char* top,
                     std::initializer_list<const char*> exits = {});

// The named parts a screen looks up in its GUI file. Each lookup answers null, with one log
// line naming the file, the kind and the name, when the file lacks the part, so a screen can
// go on without it.
KaLayout* requiredLayout(const KaLuaGUI& gui, const char* name, const KaString& file);
KaButtonLayout* requiredButton(const KaLuaGUI& gui, const char* name, const KaString& file);
KaCheckboxLayout* requiredCheckbox(const KaLuaGUI& gui, const char* name, const KaString& file);
KaTextLayout* requiredText(const KaLuaGUI& gui, const char* name, const KaString& file);
KaLuaGUI::PositionAnimation* requiredPositionAnimation(const KaLuaGUI& gui, const char* name, const KaString& file);
KaLuaGUI::AnchorAnimation* requiredAnchorAnimation(const KaLuaGUI& gui, const char* name, const KaString& file);
KaLuaGUI::RotationAnimation* requiredRotationAnimation(const KaLuaGUI& gui, const char* name, const KaString& file);
