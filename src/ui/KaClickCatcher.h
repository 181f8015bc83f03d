#pragma once

#include "foundation/KaSignal.h"
#include "ui/KaClickableLayout.h"

// A clickable layout with no look that keeps its clicks from what lies under it. While it
// shows, a press on it goes no further, at its world z, nor does the release that ends such a
// press, wherever that release comes; a release on it that ends every press on it fires
// onClicked. The release of a press made elsewhere passes on, so whatever that press began
// under it (a drag, a held button) ends as it would without it. Hiding it forgets its presses.
class KaClickCatcher : public KaClickableLayout {
public:
    KaClickCatcher();
    ~KaClickCatcher() override;

    void setVisible(bool visible) override;

    KaSignal0Param onClicked;

private:
    bool onMousePress(unsigned pointer);
    bool onMouseReleaseFirst(unsigned pointer);
    bool onMouseRelease(unsigned pointer);

    // The callbacks at the layout's world z, kept to be taken out of the lists again.
    KaSignal1Param<unsigned>::Pointer m_pressCallback;
    KaSignal1Param<unsigned>::Pointer m_releaseCallback;
};
