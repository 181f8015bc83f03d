/*
 * Invisible layout that absorbs clicks on the shared mouse signals. A press inside is tracked and
 * always consumed. The FLT_MAX release handler forgets the pointer and records whether that ended
 * a press. The z-ordered release handler then consumes exactly those releases, firing onClicked
 * when the release is inside and no other tracked pointer is still inside.
 */
#include "ui/KaClickCatcher.h"

#include "ui/KaInputMgrWrapper.h"

#include <cfloat>

KaClickCatcher::KaClickCatcher()
{
    using Z = KaLayout::KaZPriorityCallback1Param<unsigned, KaClickCatcher>;
    KaInputMgrWrapper* mouse = KaInputMgrWrapper::instance();
    m_pressCallback = KaSignal1Param<unsigned>::Pointer(new Z(this, &KaClickCatcher::onMousePress));
    m_releaseCallback = KaSignal1Param<unsigned>::Pointer(new Z(this, &KaClickCatcher::onMouseRelease));
    mouse->onMouseDown().addCallback(m_pressCallback);
    mouse->onMouseUp().add(this, &KaClickCatcher::onMouseReleaseFirst, FLT_MAX);
    mouse->onMouseUp().addCallback(m_releaseCallback);
}

KaClickCatcher::~KaClickCatcher()
{
    KaInputMgrWrapper* mouse = KaInputMgrWrapper::instance();
    mouse->onMouseDown().removeCallback(m_pressCallback);
    mouse->onMouseUp().remove(this, &KaClickCatcher::onMouseReleaseFirst);
    mouse->onMouseUp().removeCallback(m_releaseCallback);
}

void KaClickCatcher::setVisible(bool visible)
{
    KaClickableLayout::setVisible(visible);
    if (!visible)
        forgetAll();
}

bool KaClickCatcher::onMousePress(unsigned pointer)
{
    if (!isWorldVisible() || !isPointerInside(pointer))
        return false;
    track(pointer);
    return true;
}

bool KaClickCatcher::onMouseReleaseFirst(unsigned pointer)
{
    // Runs before any widget can take the release, so that no release leaves a pointer held.
    m_releaseEndsPress = forget(pointer);
    return false;
}

bool KaClickCatcher::onMouseRelease(unsigned pointer)
{
    if (!m_releaseEndsPress)
        return false;
    // Cleared so that the flag of one release cannot carry into the next one.
    m_releaseEndsPress = false;
    if (isWorldVisible() && isPointerInside(pointer) && !isAnyTrackedPointerInside())
        onClicked.call();
    // Consumed even when outside or hidden, since it ends a press this catcher took.
    return true;
}
