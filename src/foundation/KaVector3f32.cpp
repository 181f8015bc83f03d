/*
 * Out-of-line vector math: the length, in-place normalisation that leaves a zero vector unchanged,
 * and the dot and cross products; the two-vector cross forwards to the three-float form.
 */
#include "foundation/KaVector3f32.h"

#include <cmath>

float KaVector3f32::length() const
{
    return std::sqrt(x * x + y * y + z * z);
}

void KaVector3f32::normalize()
{
    const float len = length();
    if (len == 0.0f)
        return;
    x /= len;
    y /= len;
    z /= len;
}

float dot(const KaVector3f32& a, const KaVector3f32& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

KaVector3f32 cross(const KaVector3f32& a, float bx, float by, float bz)
{
    return {a.y * bz - a.z * by, a.z * bx - a.x * bz, a.x * by - a.y * bx};
}

KaVector3f32 cross(const KaVector3f32& a, const KaVector3f32& b)
{
    return cross(a, b.x, b.y, b.z);
}
