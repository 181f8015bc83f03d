#include "foundation/KaColor.h"

#include <cmath>

namespace {

// Low 8 bits of the product truncated toward zero; values far out of range
// (or not numbers) are reduced without undefined conversions.
uint8_t scaleChannel(uint8_t channel, float f)
{
    const double product = std::trunc(double(float(channel) * f));
    if (!std::isfinite(product))
        return 0;
    double low = std::fmod(product, 256.0);
    if (low < 0.0)
        low += 256.0;
    return uint8_t(low);
}

uint8_t modulateChannel(uint8_t a, uint8_t b)
{
    const long double v = ((static_cast<long double>(a) / 255.0L) * b / 255.0L) * 255.0L;
    return uint8_t(v);
}

} // namespace

KaColor KaColor::operator*(float f) const
{
    return {scaleChannel(r, f), scaleChannel(g, f), scaleChannel(b, f), scaleChannel(a, f)};
}

KaColor KaColor::operator+(const KaColor& o) const
{
    return {uint8_t(r + o.r), uint8_t(g + o.g), uint8_t(b + o.b), uint8_t(a + o.a)};
}

KaColor KaColor::modulate(const KaColor& x, const KaColor& y)
{
    return {modulateChannel(x.r, y.r), modulateChannel(x.g, y.g), modulateChannel(x.b, y.b),
            modulateChannel(x.a, y.a)};
}
