#pragma once

#include "media/KaCamera.h"

// The camera through which the flat widgets (sprites, text widgets) draw: created on first use
// and kept for the whole run. The application configures it for the logical screen whenever
// the window's size changes; the widgets only apply it.
KaCamera& globalCamera();
