/*
 * Drives a state-look button from three mouse lists. Each list gets a callback at the layout's
 * world z, kept so the destructor can remove it. Release and move also get an FLT_MAX callback
 * that runs before every button's: for a move it resets the shared rolloverClaimed flag. For a
 * release it forgets the pointer and stores in m_releaseEndsPress whether it was held, for the
 * later z callback to decide on the click. Every state change goes through setState, which
 * refreshes the visible look.
 */
#include "ui/KaButtonLayout.h"

#include "foundation/KaSingleton.h"
#include "media/KaSoundManager.h"
#include "ui/KaInputMgrWrapper.h"

#include <cfloat>

// Shared by every button: the nearest visible one under a moving pointer sets it, so the buttons
// behind stay up.
bool KaButtonLayout::rolloverClaimed = false;

namespace {

KaInputMgrWrapper* input()
{
    return KaInputMgrWrapper::instance();
}

const KaColor kLookDebugColor(0, 0, 0, 0);

} // namespace

KaButtonLayout::KaButtonLayout()
{
    using Z = KaLayout::KaZPriorityCallback1Param<unsigned, KaButtonLayout>;
    KaInputMgrWrapper* mouse = input();
    m_releaseCallback = KaSignal1Param<unsigned>::Pointer(new Z(this, &KaButtonLayout::onMouseRelease));
    m_pressCallback = KaSignal1Param<unsigned>::Pointer(new Z(this, &KaButtonLayout::onMousePress));
    mouse->onMouseUp().addCallback(m_releaseCallback);
    mouse->onMouseUp().add(this, &KaButtonLayout::onMouseReleaseFirst, FLT_MAX);
    mouse->onMouseDown().addCallback(m_pressCallback);
    m_moveCallback = KaSignal1Param<unsigned>::Pointer(new Z(this, &KaButtonLayout::onMouseMove));
    mouse->onMouseMove().addCallback(m_moveCallback);
    mouse->onMouseMove().add(this, &KaButtonLayout::onMouseMoveFirst, FLT_MAX);
    setDebugColor(KaColor(128, 128, 128, 255));
}

KaButtonLayout::~KaButtonLayout()
{
    KaInputMgrWrapper* mouse = input();
    mouse->onMouseUp().removeCallback(m_releaseCallback);
    mouse->onMouseUp().remove(this, &KaButtonLayout::onMouseReleaseFirst);
    mouse->onMouseDown().removeCallback(m_pressCallback);
    mouse->onMouseMove().removeCallback(m_moveCallback);
    mouse->onMouseMove().remove(this, &KaButtonLayout::onMouseMoveFirst);
}

void KaButtonLayout::setUpLayout(KaLayout* layout)
{
    replaceChild(m_upLayout, layout, &kLookDebugColor);
    takesSizeOf(m_upLayout);
    showStateLook();
}

void KaButtonLayout::setDownLayout(KaLayout* layout)
{
    replaceChild(m_downLayout, layout, &kLookDebugColor);
    if (!m_upLayout)
        takesSizeOf(m_downLayout);
    showStateLook();
}

void KaButtonLayout::setDisabledLayout(KaLayout* layout)
{
    replaceChild(m_disabledLayout, layout, &kLookDebugColor);
    showStateLook();
}

void KaButtonLayout::setHitZone(KaLayout* layout)
{
    replaceHitZone(layout);
}

void KaButtonLayout::setState(int state)
{
    // Signals fire only on a real change, and Disabled fires none; the look is refreshed either
    // way.
    if (state != m_state) {
        m_state = state;
        if (state == Down)
            onDown.call();
        else if (state == Up)
            onUp.call();
        else if (state == Rollover)
            onRollover.call();
    }
    showStateLook();
}

void KaButtonLayout::showStateLook()
{
    // Rollover has no look of its own and shows the up layout. A missing down layout also falls
    // back to up, and a missing disabled layout falls back to down, then up.
    KaLayout* shown = m_upLayout;
    if (m_state == Down && m_downLayout)
        shown = m_downLayout;
    else if (m_state == Disabled)
        shown = m_disabledLayout ? m_disabledLayout : (m_downLayout ? m_downLayout : m_upLayout);
    for (KaLayout* look : {m_upLayout, m_downLayout, m_disabledLayout})
        if (look)
            look->setVisible(look == shown);
}

void KaButtonLayout::setEnable(bool enabled)
{
    // Set directly, so no onUp or onDown fires.
    m_state = enabled ? Up : Disabled;
    if (!enabled)
        forgetAll();
    showStateLook();
}

void KaButtonLayout::reset()
{
    forgetAll();
    setState(m_state == Disabled ? Disabled : Up);
}

void KaButtonLayout::followHeldPointers()
{
    if (m_state != Disabled)
        setState(isAnyTrackedPointerInside() ? Down : Up);
}

void KaButtonLayout::setPosition(const KaVector3f32& position)
{
    KaLayout::setPosition(position);
    followHeldPointers();
}

void KaButtonLayout::setVisible(bool visible)
{
    KaLayout::setVisible(visible);
    // A hidden button drops its held pointers, so with none left followHeldPointers brings it back
    // up.
    if (!visible && trackedPointerCount() > 0) {
        forgetAll();
        followHeldPointers();
    }
}

bool KaButtonLayout::onMouseMoveFirst(unsigned)
{
    rolloverClaimed = false;
    return false;
}

bool KaButtonLayout::onMouseMove(unsigned pointer)
{
    if (!isWorldVisible())
        return false;
    // A held pointer sets down or up by whether any held pointer is inside; rollover then applies
    // only to an up button.
    int s = m_state;
    if (isTracked(pointer))
        s = isAnyTrackedPointerInside() ? Down : Up;
    const bool inside = isPointerInside(pointer);
    if (s == Up && inside && !rolloverClaimed)
        s = Rollover;
    else if (s == Rollover && (!inside || rolloverClaimed))
        s = Up;
    setState(s);
    // Any visible button under the pointer claims the move, even a down one, so no button behind
    // it takes the rollover look.
    if (inside)
        rolloverClaimed = true;
    // Never stops the move, so every button sees it.
    return false;
}

bool KaButtonLayout::onMousePress(unsigned pointer)
{
    if (!isWorldVisible() || !isPointerInside(pointer))
        return false;
    // A disabled button tracks nothing but still swallows the press over it.
    if (m_state != Disabled) {
        track(pointer);
        setState(Down);
    }
    return !clickPassThrough;
}

bool KaButtonLayout::onMouseReleaseFirst(unsigned pointer)
{
    // Runs whatever the visibility and state, so that no release leaves a pointer held.
    m_releaseEndsPress = forget(pointer);
    if (m_releaseEndsPress)
        followHeldPointers();
    return false;
}

bool KaButtonLayout::onMouseRelease(unsigned pointer)
{
    if (!isWorldVisible() || m_state == Disabled || !isPointerInside(pointer))
        return false;
    // With two pointers pressed on the button, releasing the first while the second is still
    // inside gives no click; the click comes at the last release.
    if (m_releaseEndsPress && !isAnyTrackedPointerInside()) {
        if (validationSound.size() != 0)
            KaSingleton<KaSoundManager>::instance()->playSound(validationSound);
        onClicked.call();
    }
    return !clickPassThrough;
}
