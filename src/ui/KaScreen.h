#pragma once

#include "foundation/KaColor.h"
#include "foundation/KaSignal.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaVector3f32.h"

class KaRenderer;

// The drawing surface as the flat widgets and the input manager see it: its size in pixels,
// which the main window writes whenever it is resized, the renderer and a colour.
class KaScreen {
public:
    KaScreen() = default;
    virtual ~KaScreen() = default;
    KaScreen(const KaScreen&) = delete;
    KaScreen& operator=(const KaScreen&) = delete;

    static KaScreen* instance() { return KaSingleton<KaScreen>::instance(); }

    // Takes four fractions from 0 to 1; each channel becomes the integer part of value x 255
    // (values outside 0..1 are held to it).
    void setColor(float r, float g, float b, float a);

    KaVector3f32 size;
    KaRenderer* renderer = nullptr;
    KaSignal0Param sizeChanged;
    KaColor color = KaColor(0, 0, 0, 255);
};
