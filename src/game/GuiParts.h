#pragma once

#include "foundation/KaString.h"
#include "script/KaLuaGUI.h"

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
