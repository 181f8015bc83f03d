/*
 * Implements quaternion arithmetic, axis-angle conversion both ways, spherical interpolation and
 * the rotation matrix. slerp normalises copies of its inputs, toMatrix normalises this object, and
 * toAxisAngle uses the components as they are.
 */
#include "foundation/KaQuaternion.h"

#include "foundation/KaMatrix4x4.h"

#include <algorithm>
#include <cmath>

KaQuaternion KaQuaternion::operator*(const KaQuaternion& b) const
{
    const KaQuaternion& a = *this;
    return {a.w * b.x + b.w * a.x + a.y * b.z - a.z * b.y,
            a.w * b.y + b.w * a.y + a.z * b.x - a.x * b.z,
            a.w * b.z + b.w * a.z + a.x * b.y - a.y * b.x,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

void KaQuaternion::normalize()
{
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    // The negated test also skips NaN lengths, leaving a zero or NaN quaternion unchanged.
    if (!(len > 1e-9f))
        return;
    x /= len;
    y /= len;
    z /= len;
    w /= len;
}

KaQuaternion KaQuaternion::fromAxisAngle(const KaVector3f32& axis, float angle)
{
    // Half angle: pi about (0, 0, 1) gives (0, 0, 1, 0), since sin(pi/2) = 1 and cos(pi/2) = 0.
    const float h = angle * 0.5f;
    const float s = std::sin(h);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
}

void KaQuaternion::toAxisAngle(KaVector3f32& axis, float& angle) const
{
    const float cw = std::clamp(w, -1.0f, 1.0f);
    angle = 2.0f * std::acos(cw);
    float s = std::sqrt(1.0f - cw * cw);
    // Near the identity s tends to 0; using 1 avoids dividing by it, and the axis is then the raw
    // x, y, z.
    if (std::fabs(s) < 0.0005f)
        s = 1.0f;
    axis = KaVector3f32(x / s, y / s, z / s);
}

KaQuaternion KaQuaternion::slerp(const KaQuaternion& start, const KaQuaternion& end, float t)
{
    KaQuaternion a = start;
    KaQuaternion b = end;
    a.normalize();
    b.normalize();
    const double c = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z + double(a.w) * b.w;
    const double eps = 1e-6;
    float s0;
    float s1;
    // When c is near 1, sin(theta) nears 0, so the weights become linear. When c is near -1, a
    // quarter turn is taken toward a quaternion perpendicular to b.
    if (c + 1.0 > eps) {
        if (1.0 - c > eps) {
            const double theta = std::acos(c);
            const double sinTheta = std::sin(theta);
            s0 = float(std::sin((1.0 - t) * theta) / sinTheta);
            s1 = float(std::sin(t * theta) / sinTheta);
        } else {
            s0 = 1.0f - t;
            s1 = t;
        }
    } else {
        const float halfPi = 1.5707964f;
        s0 = std::sin((1.0f - t) * halfPi);
        s1 = std::sin(t * halfPi);
        // (-y, x, -w, z) has zero dot product with b, and b is nearly -a here.
        b = KaQuaternion(-b.y, b.x, -b.w, b.z);
    }
    return {s0 * a.x + s1 * b.x, s0 * a.y + s1 * b.y, s0 * a.z + s1 * b.z, s0 * a.w + s1 * b.w};
}

KaMatrix4x4 KaQuaternion::toMatrix()
{
    normalize();
    // m starts as the identity, so the fourth row and column stay (0, 0, 0, 1).
    KaMatrix4x4 m;
    m(0, 0) = 1.0f - 2.0f * (y * y + z * z);
    m(0, 1) = 2.0f * (x * y - z * w);
    m(0, 2) = 2.0f * (x * z + y * w);
    m(1, 0) = 2.0f * (x * y + z * w);
    m(1, 1) = 1.0f - 2.0f * (x * x + z * z);
    m(1, 2) = 2.0f * (y * z - x * w);
    m(2, 0) = 2.0f * (x * z - y * w);
    m(2, 1) = 2.0f * (y * z + x * w);
    m(2, 2) = 1.0f - 2.0f * (x * x + y * y);
    return m;
}
