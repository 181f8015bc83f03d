#pragma once
#include "foundation/KaVector3f32.h"

class KaMatrix4x4;

// Rotation as x, y, z, w floats; (0, 0, 0, 1) is the identity. Only unit
// quaternions describe rotations: the operations that need one normalise first.
struct KaQuaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    KaQuaternion() = default;
    KaQuaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    bool operator==(const KaQuaternion& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    bool operator!=(const KaQuaternion& o) const { return !(*this == o); }

    // Hamilton product, left operand first: (a * b) rotates by b, then by a.
    KaQuaternion operator*(const KaQuaternion& b) const;

    // Divides by the length unless the length is not above 1e-9.
    void normalize();
    // (-x, -y, -z, w): the inverse rotation of a unit quaternion.
    KaQuaternion conjugate() const { return {-x, -y, -z, w}; }

    // Rotation of angle radians about axis; the axis is used as given.
    static KaQuaternion fromAxisAngle(const KaVector3f32& axis, float angle);
    // Axis and angle of the rotation, without normalising first; the identity
    // gives angle 0 and axis (0, 0, 0). w is clamped to [-1, 1] so rounding
    // never produces NaN.
    void toAxisAngle(KaVector3f32& axis, float& angle) const;
    // Spherical interpolation between the normalised a and b, taking the longer
    // arc when their dot product is negative; the result is not renormalised.
    static KaQuaternion slerp(const KaQuaternion& a, const KaQuaternion& b, float t);
    // Normalises this quaternion in place, then returns its rotation matrix.
    KaMatrix4x4 toMatrix();
};
