/*
 * Interpolation for the three value types that the curve animations drive.
 */
#include "ui/KaCurveAnim2.h"

#include <cmath>

namespace {

uint8_t blendChannel(uint8_t start, uint8_t end, float v)
{
    // Example: start 0, end 255, v 1.1 gives 280, held to 255. Start 255, end 0, v 1.2 gives -51,
    // held to 0. A NaN sum also gives 0.
    const float sum = std::trunc(float(end) * v) + std::trunc(float(start) * (1.0f - v));
    if (!(sum > 0.0f))
        return 0;
    return sum >= 255.0f ? 255 : uint8_t(sum);
}

} // namespace

KaVector3f32 interpolateCurveValue(const KaVector3f32& start, const KaVector3f32& end, float v)
{
    return start * (1.0f - v) + end * v;
}

KaColor interpolateCurveValue(const KaColor& start, const KaColor& end, float v)
{
    return KaColor(blendChannel(start.r, end.r, v), blendChannel(start.g, end.g, v),
                   blendChannel(start.b, end.b, v), blendChannel(start.a, end.a, v));
}

KaQuaternion interpolateCurveValue(const KaQuaternion& start, const KaQuaternion& end, float v)
{
    return KaQuaternion::slerp(start, end, v);
}
