#pragma once

#include "foundation/KaSignal.h"
#include "script/KaLuaGUI.h"
#include "ui/KaLayout.h"

// The two-board screen transition: the boards close over the screens, one of the three signals
// lets a listener swap the screens behind them, then the boards open again.
class RotationAnim : public KaLayout {
public:
    RotationAnim();
    ~RotationAnim() override;

    void Load();
    void LandscapeClose();
    void PortraitClose();

    KaSignal0Param landscapeSignal;
    KaSignal0Param portraitSignal;
    KaSignal0Param stayLandscapeSignal;

private:
    KaLuaGUI m_gui;
};
