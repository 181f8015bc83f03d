#pragma once

#include "media/KaCamera.h"

// The camera through which the flat widgets (sprites, text widgets) draw: created on first use
// and kept for the whole run. The application configures it for the logical screen whenever
// the window's size changes; the widgets only apply it.
KaCamera& globalCamera();

// How much wider than tall a logical unit is drawn: the global camera's pixels per unit across
// over its pixels per unit up (1 while it has no viewport or no planes).
float logicalUnitAspect();

// While it lives, drawing happens in the global camera's space: both matrices are saved and
// set to the camera's. Its end sets the colour back to opaque white and restores both
// matrices, leaving the model-view matrix current.
class KaGlobalCameraDraw
{
public:
    KaGlobalCameraDraw();
    ~KaGlobalCameraDraw();
    KaGlobalCameraDraw(const KaGlobalCameraDraw&) = delete;
    KaGlobalCameraDraw& operator=(const KaGlobalCameraDraw&) = delete;
};
