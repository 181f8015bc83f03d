/*
 * Check box whose four looks are child layouts, driven by the shared mouse signals. A press inside
 * a visible, enabled box tracks its pointer. Every release first forgets its pointer and records
 * whether that ended a press. The release handler at the layout's z then toggles between active
 * and unactive when the release lands inside and no other tracked pointer is still inside.
 * setState both changes the state and refreshes which looks show, so the look setters call it with
 * the current state just to apply visibility again.
 */
#include "ui/KaCheckboxLayout.h"

#include "foundation/KaSingleton.h"
#include "media/KaSoundManager.h"
#include "ui/KaInputMgrWrapper.h"

#include <cfloat>

namespace {

KaInputMgrWrapper* input()
{
    return KaInputMgrWrapper::instance();
}

const KaColor kLookDebugColor(0, 0, 0, 0);

bool isEnabledState(KaCheckboxLayout::State state)
{
    return state == KaCheckboxLayout::active || state == KaCheckboxLayout::unactive;
}

} // namespace

KaCheckboxLayout::KaCheckboxLayout()
{
    using Z = KaLayout::KaZPriorityCallback1Param<unsigned, KaCheckboxLayout>;
    KaInputMgrWrapper* mouse = input();
    // The press and release handlers go in at the layout's world z. The pointer-forgetting handler
    // goes in at FLT_MAX so that it sees every release, wherever it lands.
    m_releaseCallback = KaSignal1Param<unsigned>::Pointer(new Z(this, &KaCheckboxLayout::onMouseRelease));
    m_pressCallback = KaSignal1Param<unsigned>::Pointer(new Z(this, &KaCheckboxLayout::onMousePress));
    mouse->onMouseUp().addCallback(m_releaseCallback);
    mouse->onMouseUp().add(this, &KaCheckboxLayout::onMouseReleaseFirst, FLT_MAX);
    mouse->onMouseDown().addCallback(m_pressCallback);
    setDebugColor(KaColor(128, 128, 128, 255));
}

KaCheckboxLayout::~KaCheckboxLayout()
{
    // Each handler added in the constructor is removed again: the z-ordered ones through their
    // kept pointers, the FLT_MAX one by object and method.
    KaInputMgrWrapper* mouse = input();
    mouse->onMouseUp().removeCallback(m_releaseCallback);
    mouse->onMouseUp().remove(this, &KaCheckboxLayout::onMouseReleaseFirst);
    mouse->onMouseDown().removeCallback(m_pressCallback);
}

void KaCheckboxLayout::setActiveLayout(KaLayout* layout)
{
    replaceChild(m_activeLayout, layout, &kLookDebugColor);
    setState(m_state);
}

void KaCheckboxLayout::setUnactiveLayout(KaLayout* layout)
{
    replaceChild(m_unactiveLayout, layout, nullptr);
    // The unactive look gets the debug colour only when the box took its size, that is while the
    // box still had its default 1 x 1 Pixel size.
    if (takesSizeOf(m_unactiveLayout))
        m_unactiveLayout->setDebugColor(kLookDebugColor);
    setState(m_state);
}

void KaCheckboxLayout::setActiveDisabledLayout(KaLayout* layout)
{
    replaceChild(m_activeDisabledLayout, layout, &kLookDebugColor);
    setState(m_state);
}

void KaCheckboxLayout::setUnactiveDisabledLayout(KaLayout* layout)
{
    replaceChild(m_unactiveDisabledLayout, layout, &kLookDebugColor);
    setState(m_state);
}

void KaCheckboxLayout::setHitZone(KaLayout* layout)
{
    replaceHitZone(layout);
}

KaLayout* KaCheckboxLayout::lookOf(State state) const
{
    switch (state) {
    case active:
        return m_activeLayout;
    case unactive:
        return m_unactiveLayout;
    case activeDisabled:
        return m_activeDisabledLayout;
    case unactiveDisabled:
        return m_unactiveDisabledLayout;
    }
    return nullptr;
}

void KaCheckboxLayout::setState(State state)
{
    if (state != m_state) {
        m_state = state;
        // A press held across disabling would otherwise toggle the disabled box at its release.
        if (!isEnabledState(state))
            forgetAll();
        onStateChanged.call(state);
    }
    // Partner: the other look of the same enabled-ness.
    static const State kPartner[4] = {unactive, active, unactiveDisabled, activeDisabled};
    // Example: activeDisabled (2) pairs with unactiveDisabled. The partner is hidden only when the
    // state has its own look, so with a missing look the partner keeps whatever visibility it had.
    const State partner = kPartner[m_state];
    KaLayout* own = lookOf(m_state);
    if (own)
        own->setVisible(true);
    if (own && lookOf(partner))
        lookOf(partner)->setVisible(false);
    // Looks of the other enabled-ness are hidden whether or not the state's own look exists.
    for (State other : {active, unactive, activeDisabled, unactiveDisabled}) {
        if (isEnabledState(other) != isEnabledState(m_state) && lookOf(other))
            lookOf(other)->setVisible(false);
    }
}

void KaCheckboxLayout::setVisible(bool visible)
{
    KaLayout::setVisible(visible);
    if (!visible)
        forgetAll();
}

bool KaCheckboxLayout::onMousePress(unsigned pointer)
{
    // Disabled states take no press. Disabling also forgets all pointers, so only an enabled box
    // has tracked pointers.
    if (!isWorldVisible() || !isEnabledState(m_state) || !isPointerInside(pointer))
        return false;
    track(pointer);
    return !clickPassThrough;
}

bool KaCheckboxLayout::onMouseReleaseFirst(unsigned pointer)
{
    // Runs whatever the visibility, so that no release leaves a pointer held.
    m_releaseEndsPress = forget(pointer);
    return false;
}

bool KaCheckboxLayout::onMouseRelease(unsigned pointer)
{
    if (!isWorldVisible() || !isPointerInside(pointer))
        return false;
    // The released pointer is already forgotten, so this asks whether another press still rests on
    // the box. With two fingers down on it, the first to lift does nothing and the second toggles.
    if (m_releaseEndsPress && !isAnyTrackedPointerInside()) {
        // Unactive becomes active and active becomes unactive.
        const bool activating = m_state != active;
        setState(activating ? active : unactive);
        const KaString& sound = activating ? activationSound : unactivationSound;
        if (sound.size() != 0)
            KaSingleton<KaSoundManager>::instance()->playSound(sound);
        onStateChanged.call(m_state);
    }
    // Reached only for a release inside; it counts as handled even without a toggle, unless
    // clickPassThrough is set.
    return !clickPassThrough;
}
