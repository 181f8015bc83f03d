#pragma once

#include "foundation/KaSignal.h"
#include "script/KaLuaGUI.h"
#include "ui/KaLayout.h"

// The two-board screen transition. A sequence runs three phases read from its GUI file: the
// upper and lower boards close over the screens, turn with the centre piece, and open again.
// Each phase plays its upper-board animation, its centre animation (turning phases only), its
// lower-board animation and its optional sound; the end of the lower-board animation starts
// the next phase. Before the boards open the sequence's signal fires once, so that listeners
// swap the screens behind the closed boards. The layout is hidden while no sequence runs.
// A phase whose lower-board animation the file lacks ends at once, so a sequence always
// reaches its signal and hides the boards. Callers do not start a sequence while one runs.
class RotationAnim : public KaLayout {
public:
    enum Sequence { Landscape, Portrait, StayLandscape };
    enum Step { Close, Rotate, Open };

    RotationAnim();
    ~RotationAnim() override;

    // Loads "GUI/RotationAnim.lua" under this layout, which then covers its parent, and hides it.
    void Load();

    void LandscapeClose();
    void LandscapeRotate();
    void LandscapeOpen();
    void PortraitClose();
    void PortraitRotate();
    void PortraitOpen();
    void StayLandscapeRotate();
    void StayLandscapeOpen();

    const KaLuaGUI& gui() const { return m_gui; }

    // The name of a phase as the GUI file spells it: "landscapeClose" ... "stayLandscapeOpen".
    static KaString phaseName(Sequence sequence, Step step);

    KaSignal0Param landscapeSignal;
    KaSignal0Param portraitSignal;
    KaSignal0Param stayLandscapeSignal;
    // Called once the boards of any sequence have opened again and the layout is hidden.
    KaSignal0Param opened;

private:
    // Listens to the end of one phase's lower-board animation.
    struct PhaseEnd {
        RotationAnim* owner = nullptr;
        Sequence sequence = Landscape;
        Step step = Close;
        bool onFinished();
    };

    void runPhase(Sequence sequence, Step step);
    // The step after step, or the end of the sequence.
    void endPhase(Sequence sequence, Step step);
    void playSound(const KaString& phase);
    KaSignal0Param& signalOf(Sequence sequence);

    KaLuaGUI m_gui;
    PhaseEnd m_phaseEnds[3][3];
};
