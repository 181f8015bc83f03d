#pragma once

#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "ui/KaClickableLayout.h"

// A check box of the GUI screens whose looks are child layouts, one per state. A release
// inside that ends every press on it toggles it between active and unactive, plays the sound
// of the new state and reports the new state twice (from setState, then once more after the
// sound), so listeners must not mind a repeat. Disabled states take no click. A box that is
// disabled or hidden while held forgets the pointers that held it.
class KaCheckboxLayout : public KaClickableLayout {
public:
    enum State { active = 0, unactive = 1, activeDisabled = 2, unactiveDisabled = 3 };

    KaCheckboxLayout();
    ~KaCheckboxLayout() override;

    // Each setter swaps the child of its role (null only removes it). A box of the default
    // Pixel size 1 x 1 takes the size of its unactive layout.
    void setActiveLayout(KaLayout* layout);
    void setUnactiveLayout(KaLayout* layout);
    void setActiveDisabledLayout(KaLayout* layout);
    void setUnactiveDisabledLayout(KaLayout* layout);
    void setHitZone(KaLayout* layout);

    // Changes the state (firing onStateChanged on a real change) and shows its look.
    void setState(State state);
    State state() const { return m_state; }

    void setVisible(bool visible) override;

    KaLayout* activeLayout() const { return m_activeLayout; }
    KaLayout* unactiveLayout() const { return m_unactiveLayout; }
    KaLayout* activeDisabledLayout() const { return m_activeDisabledLayout; }
    KaLayout* unactiveDisabledLayout() const { return m_unactiveDisabledLayout; }

    KaSignal1Param<State> onStateChanged;
    // Played when a click makes the box active, respectively unactive, when not empty.
    KaString activationSound;
    KaString unactivationSound;

private:
    // The callbacks at the layout's world z, kept to be taken out of the lists again.
    KaSignal1Param<unsigned>::Pointer m_releaseCallback;
    KaSignal1Param<unsigned>::Pointer m_pressCallback;

    bool onMouseRelease(unsigned pointer);
    bool onMouseReleaseFirst(unsigned pointer);
    bool onMousePress(unsigned pointer);
    KaLayout* lookOf(State state) const;

    KaLayout* m_activeLayout = nullptr;
    KaLayout* m_unactiveLayout = nullptr;
    KaLayout* m_activeDisabledLayout = nullptr;
    KaLayout* m_unactiveDisabledLayout = nullptr;
    State m_state = unactive;
};
