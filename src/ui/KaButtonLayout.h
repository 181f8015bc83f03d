#pragma once

#include "foundation/KaSignal.h"
#include "foundation/KaString.h"
#include "ui/KaClickableLayout.h"

// A clickable layout of the GUI screens whose looks are child layouts, one per state, only the
// one of the current state shown. It answers the mouse at its world z, nearest first: a press
// inside holds it down, a release inside that ends every press on it validates the click
// (optional sound, then onClicked). The nearest button under a moving pointer takes the
// rollover look. A disabled or hidden button forgets the pointers that held it, so it clicks
// normally once enabled or shown again.
class KaButtonLayout : public KaClickableLayout {
public:
    enum State { Up = 0, Down = 1, Disabled = 2, Rollover = 3 };

    KaButtonLayout();
    ~KaButtonLayout() override;

    // Each setter swaps the child of its role (null only removes it). A button of the default
    // Pixel size 1 x 1 takes the size of its up layout (or of its down layout while there is no
    // up layout).
    void setUpLayout(KaLayout* layout);
    void setDownLayout(KaLayout* layout);
    void setDisabledLayout(KaLayout* layout);
    void setHitZone(KaLayout* layout);

    // Changes the state (firing onUp, onDown or onRollover on a real change) and shows its look.
    void setState(int state);
    int state() const { return m_state; }
    // Up or disabled, without firing a state signal; disabling forgets the held pointers.
    void setEnable(bool enabled);
    // Forgets the held pointers and goes back to up (or stays disabled).
    void reset();

    // Moves the button; it is then down when a held pointer is still over it, else up.
    void setPosition(const KaVector3f32& position) override;
    void setVisible(bool visible) override;

    KaLayout* upLayout() const { return m_upLayout; }
    KaLayout* downLayout() const { return m_downLayout; }
    KaLayout* disabledLayout() const { return m_disabledLayout; }

    // Whether a button under the pointer took the rollover look during the current move.
    static bool rolloverClaimed;

    KaSignal0Param onClicked;
    KaSignal0Param onUp;
    KaSignal0Param onDown;
    KaSignal0Param onRollover;
    // Played on a validated click when not empty.
    KaString validationSound;

private:
    // The callbacks at the layout's world z, kept to be taken out of the lists again.
    KaSignal1Param<unsigned>::Pointer m_releaseCallback;
    KaSignal1Param<unsigned>::Pointer m_pressCallback;
    KaSignal1Param<unsigned>::Pointer m_moveCallback;

    bool onMouseRelease(unsigned pointer);
    bool onMouseReleaseFirst(unsigned pointer);
    bool onMousePress(unsigned pointer);
    bool onMouseMove(unsigned pointer);
    bool onMouseMoveFirst(unsigned pointer);
    void showStateLook();
    // Down while a held pointer is over the button, else up; a disabled button stays so.
    void followHeldPointers();

    KaLayout* m_upLayout = nullptr;
    KaLayout* m_downLayout = nullptr;
    KaLayout* m_disabledLayout = nullptr;
    int m_state = Up;
};
