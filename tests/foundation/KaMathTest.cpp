/*
 * Checks the math value types: vector arithmetic and products, wrap-around of integer vectors,
 * quaternion products, normalisation and conversions, slerp branches, matrix layout, products and
 * inverse, and colour wrap-around and bit packing. The helpers compare float components within a
 * tolerance and build a matrix from row arrays through m(row, column). The matrix is stored column
 * by column, so m(r, c) is data()[c * 4 + r] and m[c][r].
 */
#include "foundation/KaColor.h"
#include "foundation/KaMatrix4x4.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaVector2s32.h"
#include "foundation/KaVector3f32.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

const float kPi = 3.14159265f;

// Checks each component within tol, 1e-5 by default.
void expectNear(const KaVector3f32& v, float x, float y, float z, float tol = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

void expectNear(const KaQuaternion& q, float x, float y, float z, float w, float tol = 1e-5f)
{
    EXPECT_NEAR(q.x, x, tol);
    EXPECT_NEAR(q.y, y, tol);
    EXPECT_NEAR(q.z, z, tol);
    EXPECT_NEAR(q.w, w, tol);
}

// Each rows[r][c] lands at m(r, c), so the arrays below read as printed rows whatever the storage
// order.
KaMatrix4x4 fromRows(const float rows[4][4])
{
    KaMatrix4x4 m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m(r, c) = rows[r][c];
    return m;
}

} // namespace

TEST(KaVector3f32Test, ArithmeticAndProducts)
{
    const KaVector3f32 a(1, 2, 3);
    const KaVector3f32 b(4, -5, 6);
    EXPECT_EQ(KaVector3f32(), KaVector3f32(0, 0, 0));
    EXPECT_EQ(a + b, KaVector3f32(5, -3, 9));
    EXPECT_EQ(a - b, KaVector3f32(-3, 7, -3));
    EXPECT_EQ(-a, KaVector3f32(-1, -2, -3));
    EXPECT_EQ(a * 2.0f, KaVector3f32(2, 4, 6));
    EXPECT_EQ(2.0f * a, KaVector3f32(2, 4, 6));
    EXPECT_EQ(a / 2.0f, KaVector3f32(0.5f, 1, 1.5f));
    // Subtracting a scalar subtracts it from every component.
    EXPECT_EQ(a - 1.0f, KaVector3f32(0, 1, 2));
    // Division by a vector is per component: 4/2, -5/5, 6/3.
    EXPECT_EQ(b / KaVector3f32(2, 5, 3), KaVector3f32(2, -1, 2));
    EXPECT_EQ(a.scaled(2, 3, 4), KaVector3f32(2, 6, 12));
    KaVector3f32 c = a;
    c += b;
    c *= 2.0f;
    EXPECT_EQ(c, KaVector3f32(10, -6, 18));
    EXPECT_NE(a, KaVector3f32(1, 2, 3.5f));

    // Dot of (1,2,3) and (4,-5,6) is 12.
    EXPECT_FLOAT_EQ(dot(a, b), 4 - 10 + 18);
    EXPECT_EQ(cross(KaVector3f32(1, 0, 0), KaVector3f32(0, 1, 0)), KaVector3f32(0, 0, 1));
    // Worked cross product: (2·6 + 15, 12 - 6, -5 - 8) = (27, 6, -13).
    EXPECT_EQ(cross(a, b), KaVector3f32(2 * 6 - 3 * -5, 3 * 4 - 1 * 6, 1 * -5 - 2 * 4));
    EXPECT_EQ(cross(a, 4, -5, 6), cross(a, b));
    // sqrt(9 + 16 + 144) = 13.
    EXPECT_FLOAT_EQ(KaVector3f32(3, 4, 12).length(), 13.0f);
    // Converting from an integer 2D vector sets z to zero.
    EXPECT_EQ(KaVector3f32(KaVector2s32(-3, 7)), KaVector3f32(-3, 7, 0));
}

TEST(KaVector3f32Test, NormalizeLeavesZeroVectorAlone)
{
    KaVector3f32 v(0, 3, 4);
    // (0,3,4) has length 5, so it becomes (0, 0.6, 0.8); the zero vector keeps its zeros instead
    // of dividing by a zero length.
    v.normalize();
    expectNear(v, 0, 0.6f, 0.8f);
    KaVector3f32 zero;
    zero.normalize();
    EXPECT_EQ(zero, KaVector3f32(0, 0, 0));
}

TEST(KaVector2s32Test, IntegerArithmeticWraps)
{
    EXPECT_EQ(KaVector2s32(), KaVector2s32(0, 0));
    EXPECT_EQ(KaVector2s32(3, -4) + KaVector2s32(1, 1), KaVector2s32(4, -3));
    EXPECT_EQ(KaVector2s32(3, -4) - KaVector2s32(1, 1), KaVector2s32(2, -5));
    KaVector2s32 v(1, 2);
    v += KaVector2s32(10, 20);
    EXPECT_EQ(v, KaVector2s32(11, 22));
    EXPECT_NE(v, KaVector2s32(11, 23));
    // No undefined behaviour at the limits: the sum wraps.
    EXPECT_EQ((KaVector2s32(INT_MAX, INT_MIN) + KaVector2s32(1, 0)).x, INT_MIN);
    EXPECT_EQ((KaVector2s32(0, INT_MIN) - KaVector2s32(0, 1)).y, INT_MAX);
}

TEST(KaQuaternionTest, HamiltonProductComposesRotations)
{
    const KaQuaternion qz = KaQuaternion::fromAxisAngle(KaVector3f32(0, 0, 1), kPi / 2);
    const KaQuaternion qx = KaQuaternion::fromAxisAngle(KaVector3f32(1, 0, 0), kPi / 2);
    // (qz * qx) applies qx first: y goes to z, and the z-turn leaves it there.
    KaQuaternion both = qz * qx;
    expectNear(both.toMatrix().transform(KaVector3f32(0, 1, 0)), 0, 0, 1);
    KaQuaternion other = qx * qz;
    expectNear(other.toMatrix().transform(KaVector3f32(0, 1, 0)), -1, 0, 0);
    // Components are (x, y, z, w): w = 4·8 - (5 + 12 + 21) = -6 and x = 4·5 + 1·8 + 2·7 - 3·6 =
    // 24. The default quaternion is the identity.
    expectNear(KaQuaternion(1, 2, 3, 4) * KaQuaternion(5, 6, 7, 8), 24, 48, 48, -6);
    expectNear(KaQuaternion() * KaQuaternion(1, 2, 3, 4), 1, 2, 3, 4);
}

TEST(KaQuaternionTest, NormalizeAndToMatrix)
{
    // (0,0,2,2) normalises to a quarter turn about z, which maps x onto y; the bottom row holds no
    // translation and ends in 1.
    KaQuaternion q(0, 0, 2, 2);
    KaMatrix4x4 m = q.toMatrix();
    // toMatrix leaves the quaternion normalised.
    expectNear(q, 0, 0, std::sqrt(0.5f), std::sqrt(0.5f));
    expectNear(m.transform(KaVector3f32(1, 0, 0)), 0, 1, 0);
    EXPECT_FLOAT_EQ(m[3][3], 1.0f);
    EXPECT_FLOAT_EQ(m(3, 0), 0.0f);
    EXPECT_FLOAT_EQ(m[3][0], 0.0f);

    // A quaternion this small is left as it is rather than scaled up to unit length.
    KaQuaternion tiny(0, 0, 0, 1e-10f);
    tiny.normalize();
    EXPECT_EQ(tiny, KaQuaternion(0, 0, 0, 1e-10f));
}

TEST(KaQuaternionTest, AxisAngleRoundTrip)
{
    const KaQuaternion q = KaQuaternion::fromAxisAngle(KaVector3f32(0, 1, 0), 1.0f);
    // fromAxisAngle stores axis·sin(θ/2) in x, y, z and cos(θ/2) in w.
    expectNear(q, 0, std::sin(0.5f), 0, std::cos(0.5f));
    KaVector3f32 axis;
    float angle = 0;
    q.toAxisAngle(axis, angle);
    EXPECT_NEAR(angle, 1.0f, 1e-5f);
    expectNear(axis, 0, 1, 0);

    // The identity gives a zero angle and a zero axis.
    KaQuaternion().toAxisAngle(axis, angle);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, KaVector3f32(0, 0, 0));

    // Rounding can push w just past 1; the result must stay a number.
    KaQuaternion(0, 0, 0, 1.0000001f).toAxisAngle(axis, angle);
    // Angles 0 and 2π are what 2·acos gives at w = 1 and w = -1, so w is kept within that range.
    EXPECT_EQ(angle, 0.0f);
    EXPECT_FALSE(std::isnan(axis.x));
    KaQuaternion(0, 0, 0, -1.0000001f).toAxisAngle(axis, angle);
    EXPECT_NEAR(angle, 2 * kPi, 1e-5f);
}

TEST(KaQuaternionTest, SlerpEndsAndBranches)
{
    const KaQuaternion a(0, 0, 0, 2);                      // normalised inside slerp
    const KaQuaternion b = KaQuaternion::fromAxisAngle(KaVector3f32(0, 0, 1), kPi / 2);
    expectNear(KaQuaternion::slerp(a, b, 0), 0, 0, 0, 1);
    expectNear(KaQuaternion::slerp(a, b, 1), b.x, b.y, b.z, b.w);
    const KaQuaternion mid = KaQuaternion::slerp(a, b, 0.5f);
    KaVector3f32 axis;
    float angle;
    mid.toAxisAngle(axis, angle);
    // Half-way from the identity to a quarter turn about z is an eighth turn, π/4.
    EXPECT_NEAR(angle, kPi / 4, 1e-5f);

    // Nearly equal: linear weights.
    const KaQuaternion near(0, 0, 1e-4f, 1);
    const KaQuaternion lin = KaQuaternion::slerp(KaQuaternion(), near, 0.5f);
    // Linear weights of 0.5 each put z half-way, at 0.5e-4.
    EXPECT_NEAR(lin.z, 0.5e-4f, 1e-7f);

    // Opposite: the perpendicular branch.
    expectNear(KaQuaternion::slerp(KaQuaternion(0, 0, 0, 1), KaQuaternion(0, 0, 0, -1), 1), 0, 0, 1, 0);
    // At t = 0 the result is still the first quaternion.
    expectNear(KaQuaternion::slerp(KaQuaternion(0, 0, 0, 1), KaQuaternion(0, 0, 0, -1), 0), 0, 0, 0, 1);

    // No shortest-path flip: a negative dot takes the longer arc, so the
    // half-way point of q and -q' is not q' itself.
    const KaQuaternion negB(-b.x, -b.y, -b.z, -b.w);
    const KaQuaternion longWay = KaQuaternion::slerp(KaQuaternion(), negB, 0.5f);
    // With the shorter arc, |w| at half-way would be cos(π/8) ≈ 0.924; here w must fall at least
    // 0.1 below that.
    EXPECT_LT(longWay.w, std::cos(kPi / 8) - 0.1f);
}

TEST(KaMatrix4x4Test, LayoutIdentityAndByteComparison)
{
    KaMatrix4x4 m;
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(m.data()[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    // Row 1, column 3 is stored at 3·4 + 1 = 13 and read as m[3][1].
    m(1, 3) = 7;
    EXPECT_EQ(m.data()[13], 7.0f);
    EXPECT_EQ(m[3][1], 7.0f);
    m.setIdentity();
    EXPECT_FALSE(m != KaMatrix4x4());

    // != compares bytes: -0.0 differs from +0.0 although they are equal as floats, and two NaNs
    // with the same bits count as equal.
    KaMatrix4x4 negZero;
    negZero[1][0] = -0.0f;
    EXPECT_TRUE(negZero != KaMatrix4x4());
    KaMatrix4x4 nanA, nanB;
    nanA[2][2] = std::nanf("");
    nanB[2][2] = nanA[2][2];
    EXPECT_FALSE(nanA != nanB);
}

TEST(KaMatrix4x4Test, ProductTransformAndRightMultiplication)
{
    const float ra[4][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    const float rb[4][4] = {{2, 0, 0, 1}, {0, 3, 0, 0}, {1, 0, 1, 0}, {0, 0, 0, 1}};
    const KaMatrix4x4 p = fromRows(ra) * fromRows(rb);
    // First row: (1,2,3,4) against rb's columns (2,0,1,0) and (1,0,0,1) gives 2 + 3 = 5 and 1 + 4
    // = 5.
    const float expected[4][4] = {{5, 6, 3, 5}, {17, 18, 7, 13}, {29, 30, 11, 21}, {41, 42, 15, 29}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(p(r, c), expected[r][c]) << r << "," << c;

    KaMatrix4x4 ts;
    // Each call multiplies on the right: translate then scale leaves the origin at (1,2,3), while
    // scale then translate scales the shift to (2,6,12).
    ts.translate(KaVector3f32(1, 2, 3));
    ts.scale(KaVector3f32(2, 3, 4));
    expectNear(ts.transform(KaVector3f32(0, 0, 0)), 1, 2, 3);
    EXPECT_EQ(ts(0, 0), 2.0f);
    EXPECT_EQ(ts(2, 2), 4.0f);
    KaMatrix4x4 st;
    st.scale(KaVector3f32(2, 3, 4));
    st.translate(KaVector3f32(1, 2, 3));
    expectNear(st.transform(KaVector3f32(0, 0, 0)), 2, 6, 12);

    // A zero w divides by 1e-9 instead of failing.
    KaMatrix4x4 proj;
    proj(3, 3) = 0;
    // The point (1,0,0) gets w = 0 here, so x becomes 1 / 1e-9 = 1e9.
    const KaVector3f32 far = proj.transform(KaVector3f32(1, 0, 0));
    EXPECT_FLOAT_EQ(far.x, 1e9f);
    EXPECT_FALSE(std::isinf(far.x));
}

TEST(KaMatrix4x4Test, DeterminantAndInverse)
{
    KaMatrix4x4 t;
    t.translate(KaVector3f32(1, 2, 3));
    // Inverting the translation maps (1,2,3) back to the origin.
    expectNear(t.inverse().transform(KaVector3f32(1, 2, 3)), 0, 0, 0);

    const float rows[4][4] = {{2, 0, 1, 3}, {1, 3, 0, -1}, {0, 1, 4, 2}, {1, 0, 0, 1}};
    const KaMatrix4x4 m = fromRows(rows);
    // The upper-left 3×3 block gives 2·(3·4 - 0·1) - 0 + 1·(1·1 - 3·0) = 25.
    EXPECT_NEAR(m.determinant3x3(), 2 * 12 - 0 + 1 * 1, 1e-4f);
    const KaMatrix4x4 product = m * m.inverse();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(product(r, c), r == c ? 1.0f : 0.0f, 1e-5f) << r << "," << c;

    // The second row is twice the first, so the determinant is zero, and inverse() returns the
    // identity rather than dividing by it.
    const float singularRows[4][4] = {{1, 2, 3, 4}, {2, 4, 6, 8}, {0, 1, 0, 1}, {1, 0, 0, 1}};
    const KaMatrix4x4 singular = fromRows(singularRows);
    EXPECT_EQ(singular.determinant(), 0.0f);
    EXPECT_FALSE(singular.inverse() != KaMatrix4x4());

    KaMatrix4x4 scaled;
    scaled.scale(KaVector3f32(2, 4, 8));
    // Diagonal 2, 4, 8, 1 gives 64.
    EXPECT_FLOAT_EQ(scaled.determinant(), 64.0f);
}

TEST(KaColorTest, ArithmeticWrapsAndPacks)
{
    // The default colour is opaque black.
    EXPECT_EQ(KaColor(), KaColor(0, 0, 0, 255));
    // Scaling truncates: 255 · 0.5 = 127.5 gives 127.
    EXPECT_EQ(KaColor(200, 100, 50, 255) * 0.5f, KaColor(100, 50, 25, 127));
    // Channels wrap modulo 256: 200·2 = 400 gives 144, and 255·2 = 510 gives 254.
    EXPECT_EQ(KaColor(200, 100, 50, 255) * 2.0f, KaColor(144, 200, 100, 254));
    // Sums wrap too: 300 gives 44, and 256 gives 0.
    EXPECT_EQ(KaColor(200, 0, 0, 255) + KaColor(100, 0, 0, 1), KaColor(44, 0, 0, 0));
    // Each channel is the product divided by 255: 128·128/255 ≈ 64.25 gives 64, and 255·255/255 =
    // 255.
    EXPECT_EQ(KaColor::modulate(KaColor(255, 128, 0, 255), KaColor(255, 128, 77, 255)), KaColor(255, 64, 0, 255));

    const KaColor white(255, 255, 255, 255);
    // 565 keeps the top 5, 6 and 5 bits, with red at bits 11–15; 555 leaves bit 15 clear, so white
    // is 0x7FFF. Alpha is not packed.
    EXPECT_EQ(white.pack565(), 0xFFFF);
    EXPECT_EQ(white.pack555(), 0x7FFF);
    EXPECT_EQ(KaColor(255, 0, 0, 0).pack565(), 0xF800);
    EXPECT_EQ(KaColor(0, 255, 0, 0).pack565(), 0x07E0);
    EXPECT_EQ(KaColor(0, 0, 255, 0).pack555(), 0x001F);
    EXPECT_EQ(KaColor(0, 255, 0, 0).pack555(), 0x03E0);
}
