/*
 * Hit testing and pointer bookkeeping shared by clickable layouts. isPointerInside turns a manager
 * position into window pixels and hands it to isMouseIn, which prefers the hit zone. The
 * tracked-pointer list holds each pressing pointer once, until forget or forgetAll.
 */
#include "ui/KaClickableLayout.h"

#include "foundation/KaSingleton.h"
#include "ui/KaInputMgr.h"
#include "ui/KaMainWindow.h"

#include <cmath>

bool KaClickableLayout::isMouseIn(const KaVector2s32& point)
{
    return m_hitZone ? m_hitZone->isMouseIn(point) : KaLayout::isMouseIn(point);
}

void KaClickableLayout::replaceChild(KaLayout*& slot, KaLayout* layout, const KaColor* debugColor)
{
    // The old child is removed from the layout before the slot forgets it; a null layout just
    // empties the slot.
    if (slot)
        removeChild(slot);
    slot = layout;
    if (!layout)
        return;
    addChild(layout);
    if (debugColor)
        layout->setDebugColor(*debugColor);
}

void KaClickableLayout::replaceHitZone(KaLayout* layout)
{
    const KaColor blue(0, 0, 255, 255);
    replaceChild(m_hitZone, layout, &blue);
}

bool KaClickableLayout::takesSizeOf(KaLayout* look)
{
    const KaVector3f32 own = userSize();
    // Only an exact 1 x 1 Pixel user size counts as the default; a 1 x 2 box, or a box of any
    // other size type, keeps its size.
    if (!look || sizeType() != Pixel || own.x != 1.0f || own.y != 1.0f)
        return false;
    setSize(look->size());
    return true;
}

bool KaClickableLayout::isPointerInside(unsigned pointer)
{
    const KaVector2s32 p = KaSingleton<KaInputMgr>::instance()->mousePosition(pointer);
    const float height = std::trunc(KaSingleton<KaMainWindow>::instance()->ySize());
    return isMouseIn(KaVector2s32(p.x, int32_t(height) - p.y));
}

bool KaClickableLayout::isAnyTrackedPointerInside()
{
    for (unsigned i = 0; i < m_trackedPointers.count(); ++i)
        if (isPointerInside(m_trackedPointers.at(i)))
            return true;
    return false;
}

void KaClickableLayout::track(unsigned pointer)
{
    if (!m_trackedPointers.find(pointer))
        m_trackedPointers.append(pointer);
}

bool KaClickableLayout::forget(unsigned pointer)
{
    unsigned index = 0;
    if (!m_trackedPointers.find(pointer, &index))
        return false;
    // Swapping in the last entry makes removal constant-time; the order of the list means nothing.
    m_trackedPointers.removeAtSwapLast(index);
    return true;
}
