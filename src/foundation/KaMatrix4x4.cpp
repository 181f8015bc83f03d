/*
 * Implements 4x4 float matrix arithmetic: identity, product, point transform, determinants and
 * inverse. The transform, translate and identity code treat m as column-major, with the
 * translation in m[12..14].
 */
#include "foundation/KaMatrix4x4.h"

#include <cstring>

namespace {

float det3(const float a[3][3])
{
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1])
         - a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0])
         + a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

} // namespace

void KaMatrix4x4::setIdentity()
{
    // Indices 0, 5, 10 and 15 are the diagonal.
    for (int i = 0; i < 16; ++i)
        m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

bool KaMatrix4x4::operator!=(const KaMatrix4x4& o) const
{
    // The comparison is bytewise, so 0.0f and -0.0f differ.
    return std::memcmp(m, o.m, sizeof(m)) != 0;
}

KaMatrix4x4 KaMatrix4x4::operator*(const KaMatrix4x4& b) const
{
    KaMatrix4x4 r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += (*this)(i, k) * b(k, j);
            r(i, j) = sum;
        }
    }
    return r;
}

KaVector3f32 KaMatrix4x4::transform(const KaVector3f32& p) const
{
    const float x = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
    const float y = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
    const float z = m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    // A zero w is replaced to avoid dividing by zero, which gives very large coordinates instead.
    if (w == 0.0f)
        w = 1e-9f;
    return {x / w, y / w, z / w};
}

void KaMatrix4x4::scale(const KaVector3f32& v)
{
    KaMatrix4x4 s;
    s.m[0] = v.x;
    s.m[5] = v.y;
    s.m[10] = v.z;
    *this = *this * s;
}

void KaMatrix4x4::translate(const KaVector3f32& v)
{
    KaMatrix4x4 t;
    t.m[12] = v.x;
    t.m[13] = v.y;
    t.m[14] = v.z;
    *this = *this * t;
}

float KaMatrix4x4::determinant3x3() const
{
    // The rows built here are columns of the upper-left block, which leaves the determinant
    // unchanged.
    const float a[3][3] = {{m[0], m[4], m[8]}, {m[1], m[5], m[9]}, {m[2], m[6], m[10]}};
    return det3(a);
}

// Determinant of the 3 x 3 matrix left when row and col are taken out.
float KaMatrix4x4::minorDeterminant(int row, int col) const
{
    float a[3][3];
    int ri = 0;
    for (int r = 0; r < 4; ++r) {
        if (r == row)
            continue;
        int ci = 0;
        for (int c = 0; c < 4; ++c) {
            if (c == col)
                continue;
            a[ri][ci++] = (*this)(r, c);
        }
        ++ri;
    }
    return det3(a);
}

float KaMatrix4x4::determinant() const
{
    float det = 0.0f;
    for (int c = 0; c < 4; ++c) {
        const float term = (*this)(0, c) * minorDeterminant(0, c);
        // Cofactor expansion along row 0, with signs +, -, +, -.
        det += (c % 2 == 0) ? term : -term;
    }
    return det;
}

KaMatrix4x4 KaMatrix4x4::inverse() const
{
    KaMatrix4x4 r;
    const float det = determinant();
    // A singular matrix returns a default-constructed matrix, not an inverse.
    if (det == 0.0f)
        return r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Swapping row and column transposes the cofactors into the adjugate. For example,
            // diag(2,1,1,1) has det 2 and cofactor(0,0) 1, so r(0,0) = 0.5.
            const float cofactor = minorDeterminant(j, i);
            r(i, j) = ((i + j) % 2 == 0 ? cofactor : -cofactor) / det;
        }
    }
    return r;
}
