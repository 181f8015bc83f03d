#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaSignal.h"
#include "foundation/KaVector2s32.h"
#include "foundation/KaVector3f32.h"
#include "media/Ka3DObject.h"

// An invisible clickable rectangle of the flat widgets (logical-screen units, y growing
// upward). While enabled it takes presses and releases from the input wrapper with its world
// z as priority, so the nearest button under the pointer answers first and, unless it lets
// clicks pass through, keeps the event from the buttons behind it. A click is a release inside
// the button that ends a press made on it; moving the held pointer out of it releases the look
// of the press, moving back in presses it again.
class KaButton : public virtual Ka3DObject {
public:
    KaButton();
    ~KaButton() override;

    // Enabling registers the press and release callbacks at the button's world z; disabling
    // removes them, forgets the held pointers and releases a pressed button.
    void setEnable(bool enabled);
    // An inactive button still swallows presses and releases over it but reacts to none.
    void setActive(bool active);
    void setPressed(bool pressed);
    bool isEnabled() const { return enabled; }
    bool isActive() const { return active; }
    bool isPressed() const { return pressed; }
    // Whether a wrapper point lies in [0, size) on x and y of the button's own space.
    bool isMouseIn(const KaVector2s32& point);

    // Keeps the button (screen-less) as it is.
    void setScreen(KaScreen* screen) override;
    // Moves the button and its home position, and registers it again at its new z.
    void setPosition(const KaVector3f32& position) override;

    KaSignal0Param onClick;
    KaSignal0Param onPressed;
    KaSignal0Param onReleased;
    // Fired at the click of a movable button, before it goes back to its home position.
    KaSignal0Param onDropped;

    // Follows the pointer while pressed and goes back home at the release.
    bool movable = false;
    // Reports presses and releases as not handled even after reacting to them.
    bool clickPassThrough = false;
    // Records every press of a pointer, also outside the button.
    bool trackOutside = false;

private:
    bool handlePress(unsigned pointer);
    bool catchRelease(unsigned pointer);
    bool handleRelease(unsigned pointer);
    bool handleMove(unsigned pointer);
    // pressed := whether a held pointer is inside an enabled, active button.
    void recount();
    bool holds(unsigned pointer) const;
    void registerAtDepth();
    void unregisterPressAndRelease();

    bool pressed = false;
    bool enabled = false;
    bool active = true;
    float grabPointX = 0.5f;
    float grabPointY = 0.0f;
    KaVector3f32 homePosition;
    KaArray<unsigned> pointers;
    bool releaseSeen = false;
};
