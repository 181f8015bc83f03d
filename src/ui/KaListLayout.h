#pragma once

#include "ui/KaLayout.h"

// A layout that places its children one after the other along a direction, spreads the free
// space between them (on every axis), holds that spacing between a minimum and a maximum
// margin given as fractions of its own width and height, and then takes the size of the
// result. The arrangement runs only when the list's own size is pulled after it became dirty:
// adding or resizing children does not redo it. Children that are layouts are placed in
// `Percent` of the list; other children get their centre in the list's own coordinates.
class KaListLayout : public KaLayout {
public:
    KaListLayout();
    ~KaListLayout() override;

    void updateSize() override;

    // Per-axis factor applied to each child's size when advancing; (0, 1, 0) stacks downward.
    KaVector3f32 direction;
    // Bounds of the spacing, as fractions of the list's width (x) and height (y); z spacing
    // always ends at 0. Changing them marks nothing dirty.
    KaVector3f32 minimumMargin;
    KaVector3f32 maximumMargin;
};
