#pragma once
#include "foundation/KaVector2s32.h"

// Three single-precision floats x, y, z; a plain value that allocates nothing.
struct KaVector3f32 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    KaVector3f32() = default;
    KaVector3f32(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    explicit KaVector3f32(const KaVector2s32& v) : x(float(v.x)), y(float(v.y)), z(0.0f) {}

    bool operator==(const KaVector3f32& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const KaVector3f32& o) const { return !(*this == o); }

    KaVector3f32 operator+(const KaVector3f32& o) const { return {x + o.x, y + o.y, z + o.z}; }
    KaVector3f32 operator-(const KaVector3f32& o) const { return {x - o.x, y - o.y, z - o.z}; }
    KaVector3f32 operator-() const { return {-x, -y, -z}; }
    KaVector3f32& operator+=(const KaVector3f32& o) { x += o.x; y += o.y; z += o.z; return *this; }

    KaVector3f32 operator*(float f) const { return {x * f, y * f, z * f}; }
    KaVector3f32 operator/(float f) const { return {x / f, y / f, z / f}; }
    // Takes the scalar from every component.
    KaVector3f32 operator-(float f) const { return {x - f, y - f, z - f}; }
    KaVector3f32& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
    // Component-wise quotient.
    KaVector3f32 operator/(const KaVector3f32& o) const { return {x / o.x, y / o.y, z / o.z}; }
    // Component-wise product with three factors.
    KaVector3f32 scaled(float sx, float sy, float sz) const { return {x * sx, y * sy, z * sz}; }

    float length() const;
    // Divides by the length; a vector of length exactly 0 stays as it is.
    void normalize();
};

inline KaVector3f32 operator*(float f, const KaVector3f32& v) { return v * f; }

float dot(const KaVector3f32& a, const KaVector3f32& b);
KaVector3f32 cross(const KaVector3f32& a, const KaVector3f32& b);
KaVector3f32 cross(const KaVector3f32& a, float bx, float by, float bz);
