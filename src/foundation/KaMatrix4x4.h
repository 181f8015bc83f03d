#pragma once
#include "foundation/KaVector3f32.h"

// 4 x 4 float matrix in column-major order, as glLoadMatrixf expects: the
// element of row r and column c is m[4c + r], so an affine matrix keeps its
// translation at indices 12, 13 and 14. A new matrix is the identity.
class KaMatrix4x4 {
public:
    KaMatrix4x4() { setIdentity(); }

    void setIdentity();

    // The 4 floats of column c (rows 0 to 3).
    float* operator[](int c) { return m + 4 * c; }
    const float* operator[](int c) const { return m + 4 * c; }
    float& operator()(int r, int c) { return m[4 * c + r]; }
    float operator()(int r, int c) const { return m[4 * c + r]; }
    const float* data() const { return m; }
    float* data() { return m; }

    // Compares the 64 bytes, not the floats: +0 and -0 differ, equal NaNs match.
    bool operator!=(const KaMatrix4x4& o) const;
    bool operator==(const KaMatrix4x4& o) const { return !(*this != o); }

    // A * B: B is applied first.
    KaMatrix4x4 operator*(const KaMatrix4x4& b) const;

    // The point (p, 1) transformed and divided by w; a w of exactly 0 becomes 1e-9.
    KaVector3f32 transform(const KaVector3f32& p) const;
    // M := M * diagonal(v, 1).
    void scale(const KaVector3f32& v);
    // M := M * translation(v).
    void translate(const KaVector3f32& v);

    // Determinant of the upper-left 3 x 3 block.
    float determinant3x3() const;
    float determinant() const;
    // Adjugate over determinant; a singular matrix gives the identity.
    KaMatrix4x4 inverse() const;

private:
    float minorDeterminant(int row, int col) const;

    float m[16];
};
