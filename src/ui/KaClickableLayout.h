#pragma once

#include "foundation/KaArray.h"
#include "foundation/KaColor.h"
#include "foundation/KaVector2s32.h"
#include "ui/KaLayout.h"

// What the button and check-box layouts share: their look layouts are children swapped in and
// out by role, an optional hit zone replaces the layout's own rectangle for hit tests, and the
// pointers that pressed the widget are followed (each once) until their release.
class KaClickableLayout : public KaLayout {
public:
    // The hit zone's test when there is one, else the layout's own rectangle.
    bool isMouseIn(const KaVector2s32& point) override;

    KaLayout* hitZone() const { return m_hitZone; }
    unsigned trackedPointerCount() const { return m_trackedPointers.count(); }
    // Whether pointer i is over the widget. The manager's position has y growing upward from
    // 1 at the bottom row to the window height at the top one; (x, trunc(H) - y) undoes that
    // exactly into window pixels, y growing downward from 0.
    bool isPointerInside(unsigned pointer);

    // Mouse callbacks report events as not handled, so widgets behind get them too.
    bool clickPassThrough = false;

protected:
    // Replaces the child stored in slot by layout (null only removes it), giving the new one
    // the debug colour when there is one.
    void replaceChild(KaLayout*& slot, KaLayout* layout, const KaColor* debugColor);
    void replaceHitZone(KaLayout* layout);
    // Takes the size of the look layout while this layout still has its default Pixel size.
    bool takesSizeOf(KaLayout* look);

    bool isAnyTrackedPointerInside();
    bool isTracked(unsigned pointer) const { return m_trackedPointers.find(pointer); }
    // Follows pointer (once, however often it presses).
    void track(unsigned pointer);
    // Stops following pointer; false when it was not followed.
    bool forget(unsigned pointer);
    void forgetAll() { m_trackedPointers.clear(); }

    KaLayout* m_hitZone = nullptr;
    // Set by the release catcher for the release being handled: it ended a press of this widget.
    bool m_releaseEndsPress = false;

private:
    KaArray<unsigned> m_trackedPointers;
};
