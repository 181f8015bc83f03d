/*
 * An invisible clickable rectangle driven by the input wrapper's mouse lists. While enabled,
 * handlePress and handleRelease sit at the button's world z and catchRelease at FLT_MAX, so
 * catchRelease meets each release first and records in releaseSeen whether it ended a press held
 * here. handleRelease reads that flag to decide on onClick. The pointers array holds the pointers
 * pressed on the button, and recount() turns it into the pressed state.
 */
#include "ui/KaButton.h"

#include "ui/KaInputMgrWrapper.h"

#include <cfloat>

namespace {

KaInputMgrWrapper* wrapper()
{
    return KaInputMgrWrapper::instance();
}

} // namespace

KaButton::KaButton()
{
    // Moves are watched for the button's whole life at priority 0; handleMove ignores pointers the
    // button does not hold, so it needs no enable check.
    wrapper()->onMouseMove().add(this, &KaButton::handleMove, 0.0f);
}

KaButton::~KaButton()
{
    // Disabling first releases a pressed button, firing onReleased, before the callbacks are
    // removed.
    setEnable(false);
    KaInputMgrWrapper* input = wrapper();
    input->onMouseUp().remove(this, &KaButton::handleRelease);
    input->onMouseUp().remove(this, &KaButton::catchRelease);
    input->onMouseDown().remove(this, &KaButton::handlePress);
    input->onMouseMove().remove(this, &KaButton::handleMove);
}

void KaButton::registerAtDepth()
{
    // The priority is the world z of the local origin, fixed when the callbacks are added, which
    // is why setPosition registers them again.
    const float z = worldTransformationMatrix().transform(KaVector3f32(0.0f, 0.0f, 0.0f)).z;
    wrapper()->onMouseDown().add(this, &KaButton::handlePress, z);
    wrapper()->onMouseUp().add(this, &KaButton::handleRelease, z);
}

void KaButton::unregisterPressAndRelease()
{
    wrapper()->onMouseDown().remove(this, &KaButton::handlePress);
    wrapper()->onMouseUp().remove(this, &KaButton::handleRelease);
}

void KaButton::setEnable(bool enable)
{
    if (enable == enabled)
        return;
    if (!enable && pressed) {
        pressed = false;
        onReleased.call();
    }
    enabled = enable;
    if (enable) {
        registerAtDepth();
        // FLT_MAX places catchRelease ahead of every handleRelease at a world z, so releaseSeen is
        // set before it is read.
        wrapper()->onMouseUp().add(this, &KaButton::catchRelease, FLT_MAX);
    } else {
        unregisterPressAndRelease();
        wrapper()->onMouseUp().remove(this, &KaButton::catchRelease);
        pointers.clear();
    }
}

void KaButton::setActive(bool value)
{
    active = value;
    if (!value) {
        pointers.clear();
        setPressed(false);
    }
}

void KaButton::setPressed(bool value)
{
    if (value == pressed)
        return;
    pressed = value;
    if (value)
        onPressed.call();
    else
        onReleased.call();
}

bool KaButton::isMouseIn(const KaVector2s32& point)
{
    float localX = 0.0f, localY = 0.0f;
    if (!flatLocalPoint(float(point.x), float(point.y), localX, localY))
        return false;
    const KaVector3f32 own = size();
    // Half-open range: with a size of 100 x 40, a local x of 100 is already outside.
    return 0.0f <= localX && localX < own.x && 0.0f <= localY && localY < own.y;
}

void KaButton::setScreen(KaScreen*)
{
}

void KaButton::setPosition(const KaVector3f32& position)
{
    homePosition = position;
    Ka3DObject::setPosition(position);
    if (enabled) {
        unregisterPressAndRelease();
        registerAtDepth();
    }
    // A held pointer may now lie inside or outside the moved button.
    recount();
}

bool KaButton::holds(unsigned pointer) const
{
    return pointers.find(pointer);
}

void KaButton::recount()
{
    unsigned inside = 0;
    if (enabled && active) {
        for (unsigned i = 0; i < pointers.count(); ++i) {
            if (isMouseIn(wrapper()->mousePosition(static_cast<const KaArray<unsigned>&>(pointers)[i])))
                ++inside;
        }
    }
    setPressed(inside > 0);
}

bool KaButton::handlePress(unsigned pointer)
{
    const KaVector2s32 p = wrapper()->mousePosition(pointer);
    if (!enabled)
        return false;
    // Recorded before the inside test, so a press outside can press the button later when the
    // pointer moves in.
    if (trackOutside)
        pointers.append(pointer);
    if (!isMouseIn(p))
        return false;
    if (active) {
        if (movable) {
            const KaVector3f32 at = position();
            const KaVector3f32 own = size();
            homePosition = at;
            // Grab point as a fraction of the size: at (100, 200) with size (50, 20), a press at
            // (110, 205) gives (0.2, 0.25).
            grabPointX = (float(p.x) - at.x) / own.x;
            grabPointY = (float(p.y) - at.y) / own.y;
        }
        if (!trackOutside)
            pointers.append(pointer);
        setPressed(true);
    }
    return !clickPassThrough;
}

bool KaButton::catchRelease(unsigned pointer)
{
    unsigned index = 0;
    if (!pointers.find(pointer, &index)) {
        releaseSeen = false;
        return false;
    }
    pointers.removeAtSwapLast(index);
    recount();
    releaseSeen = true;
    // Never stops the release, so the callbacks at world z still receive it.
    return false;
}

bool KaButton::handleRelease(unsigned pointer)
{
    if (!enabled)
        return false;
    const KaVector2s32 p = wrapper()->mousePosition(pointer);
    if (!isMouseIn(p) || !active)
        return false;
    // A click needs this release to end a press on this button and no other held pointer still
    // inside it.
    if (releaseSeen) {
        for (unsigned i = 0; i < pointers.count(); ++i) {
            if (isMouseIn(wrapper()->mousePosition(static_cast<const KaArray<unsigned>&>(pointers)[i])))
                return !clickPassThrough;
        }
        onClick.call();
        if (movable) {
            onDropped.call();
            // Goes back through setPosition, so the button registers again at its home z.
            setPosition(homePosition);
        }
    }
    return !clickPassThrough;
}

bool KaButton::handleMove(unsigned pointer)
{
    if (!holds(pointer))
        return false;
    if (pressed && movable) {
        const KaVector2s32 mouse = wrapper()->mousePosition(pointer);
        const KaVector3f32 own = size();
        const KaVector3f32 dragged(float(mouse.x) - grabPointX * own.x, float(mouse.y) - grabPointY * own.y, 0.0f);
        // The base setter leaves homePosition and the registered depth unchanged during the drag.
        Ka3DObject::setPosition(dragged);
    }
    recount();
    return false;
}
