/*
 * Turns fractional colour components into the bytes of the screen colour.
 */
#include "ui/KaScreen.h"

namespace {

uint8_t channel(float value)
{
    // The negated test also sends NaN to 0; for example, 0.5 gives 127.
    if (!(value > 0.0f))
        return 0;
    if (value >= 1.0f)
        return 255;
    return uint8_t(value * 255.0f);
}

} // namespace

void KaScreen::setColor(float r, float g, float b, float a)
{
    color = KaColor(channel(r), channel(g), channel(b), channel(a));
}
