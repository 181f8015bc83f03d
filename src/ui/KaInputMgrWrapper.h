#pragma once

#include "foundation/KaSingleton.h"
#include "ui/KaInputMgr.h"

// The input manager as the widgets and the game see it: the same callback lists and button
// state, with every position mapped through the wrapper's own transform (offset, angle,
// scale), which the application sets so that positions come out in logical-screen units.
// It is never initialised or polled itself.
class KaInputMgrWrapper : public KaInputMgr, public KaSingleton<KaInputMgrWrapper> {
public:
    using KaSingleton<KaInputMgrWrapper>::instance;

    KaInputMgrWrapper();
    ~KaInputMgrWrapper() override;

    bool isMouseDown(unsigned index) override;
    KaSignal1Param<unsigned>& onMouseUp() override;
    KaSignal1Param<unsigned>& onMouseDown() override;
    KaVector2s32 mousePosition(unsigned index) override;
    KaVector2s32 rawMousePosition(unsigned index) override;
    KaVector2s32 previousMousePosition(unsigned index) override;
    KaSignal0Param& onMouseMoved() override;
    KaSignal1Param<unsigned>& onMouseMove() override;
    // The manager's speed turned and scaled (not offset) by the wrapper's transform.
    KaVector2s32 mouseSpeed() override;

    // A manager position mapped by the wrapper's transform, turned half about the screen
    // centre while the display is upside down and the orientation is not locked.
    KaVector2s32 map(const KaVector2s32& position);

private:
    static KaInputMgr* manager() { return KaSingleton<KaInputMgr>::instance(); }
};
