/*
 * Holds an object's position, size, scale, rotation and opacity, and builds its local matrix from
 * them. The matrix is a translation to the position, a turn about the rotation centre, then a
 * scale about the scale centre. Centres are fractions of the size, so (0.5, 0.5, 0.5) is the
 * middle. World values are built up the parent chain, and flatLocalPoint inverts the 2D part of
 * the world matrix to map a point into the object's coordinates. Only position and size changes
 * fire signals, and only when the value differs.
 */
#include "media/Ka3DObject.h"

#include "foundation/KaQuaternion.h"

#include <cmath>

Ka3DObject::Ka3DObject()
    : m_screen(nullptr), m_parent(nullptr), m_position(0, 0, 0), m_size(0, 0, 0), m_scale(1, 1, 1),
      m_scaleCenter(0.5f, 0.5f, 0.5f), m_auxiliaryFlag(false), m_auxiliaryVector(0, 0, 0),
      m_rotationCenter(0.5f, 0.5f, 0.5f), m_rotation(0), m_opacity(1.0f)
{
}

Ka3DObject::~Ka3DObject()
{
    m_parent = nullptr;
}

// The point is given in the same coordinates as the position and stored as a fraction of the size.
// z is ignored and the z centre kept. With position (10, 20) and size (100, 50), the point (60,
// 45) gives (0.5, 0.5).
void Ka3DObject::setRotationCenterAt(float x, float y, float)
{
    const KaVector3f32 at = position();
    const KaVector3f32 extent = size();
    m_rotationCenter.x = (x - at.x) / extent.x;
    m_rotationCenter.y = (y - at.y) / extent.y;
}

void Ka3DObject::setScreen(KaScreen* screen)
{
    m_screen = screen;
}

KaScreen* Ka3DObject::screen()
{
    return m_screen;
}

KaI3DObject* Ka3DObject::parent()
{
    return m_parent;
}

void Ka3DObject::setParent(KaI3DObject* parent)
{
    m_parent = parent;
}

KaVector3f32 Ka3DObject::position()
{
    return m_position;
}

void Ka3DObject::setPosition(const KaVector3f32& position)
{
    // An equal value returns early, so listeners hear only real changes.
    if (position == m_position)
        return;
    m_position = position;
    m_positionChanged.call();
}

KaSignal0Param& Ka3DObject::onPositionChanged()
{
    return m_positionChanged;
}

KaVector3f32 Ka3DObject::worldPosition()
{
    KaI3DObject* above = parent();
    // Only the positions are summed up the chain; the parents' rotation and scale are left out,
    // unlike worldTransformationMatrix.
    return above ? position() + above->worldPosition() : position();
}

KaVector3f32 Ka3DObject::size()
{
    return m_size;
}

void Ka3DObject::setSize(const KaVector3f32& size)
{
    if (size == m_size)
        return;
    m_size = size;
    m_sizeChanged.call();
}

KaSignal0Param& Ka3DObject::onSizeChanged()
{
    return m_sizeChanged;
}

// A reference is returned, so callers can change the factors without setScale and without a
// signal.
KaVector3f32& Ka3DObject::scale()
{
    return m_scale;
}

void Ka3DObject::setScale(const KaVector3f32& scale)
{
    m_scale = scale;
}

KaVector3f32& Ka3DObject::scaleCenter()
{
    return m_scaleCenter;
}

void Ka3DObject::setScaleCenter(const KaVector3f32& center)
{
    m_scaleCenter = center;
}

bool Ka3DObject::auxiliaryFlag()
{
    return m_auxiliaryFlag;
}

void Ka3DObject::setAuxiliaryFlag(bool flag, const KaVector3f32& vector)
{
    m_auxiliaryFlag = flag;
    m_auxiliaryVector = vector;
}

float Ka3DObject::rotation()
{
    return m_rotation;
}

void Ka3DObject::setRotation(float degrees)
{
    m_rotation = degrees;
}

KaVector3f32 Ka3DObject::rotationCenter()
{
    return m_rotationCenter;
}

void Ka3DObject::setRotationCenter(float x, float y, float z)
{
    m_rotationCenter = KaVector3f32(x, y, z);
}

float Ka3DObject::opacity()
{
    return m_opacity;
}

void Ka3DObject::setOpacity(float opacity)
{
    m_opacity = opacity;
}

// Whole-unit pivot and back-pivot of a size and a centre: floor(s * c + 0.5) and
// floor(0.5 - s * c). For s * c exactly k + 0.5 they leave a shift of one unit.
static void pivots(const KaVector3f32& size, const KaVector3f32& center, KaVector3f32& pivot, KaVector3f32& back)
{
    const float x = size.x * center.x;
    const float y = size.y * center.y;
    const float z = size.z * center.z;
    // Size 101 at centre 0.5 gives 50.5: pivot 51 and back -50, which leaves a net shift of +1.
    // Size 100 gives 50 and -50, which cancel.
    pivot = KaVector3f32(std::floor(x + 0.5f), std::floor(y + 0.5f), std::floor(z + 0.5f));
    back = KaVector3f32(std::floor(0.5f - x), std::floor(0.5f - y), std::floor(0.5f - z));
}

KaMatrix4x4 Ka3DObject::transformationMatrix()
{
    KaMatrix4x4 matrix;
    matrix.translate(position());
    const KaVector3f32 extent = size();
    KaVector3f32 pivot;
    KaVector3f32 back;
    const float degrees = rotation();
    // A zero angle skips the pivot translations, so their rounding shift never applies then.
    if (degrees != 0) {
        pivots(extent, rotationCenter(), pivot, back);
        // Half the angle in radians, for a quaternion (0, 0, sin, cos) about the z axis; 90
        // degrees gives about 0.785.
        const float half = degrees * 3.1415927f / 180.0f / 2.0f;
        KaQuaternion turn(0, 0, std::sin(half), std::cos(half));
        matrix.translate(pivot);
        matrix = matrix * turn.toMatrix();
        matrix.translate(back);
    }
    const KaVector3f32 factors = scale();
    // Only exactly (1, 1, 1) skips the scale; any other factor, even (1, 1, 2), pivots on all
    // three axes.
    if (!(factors.x == 1 && factors.y == 1 && factors.z == 1)) {
        pivots(extent, scaleCenter(), pivot, back);
        matrix.translate(pivot);
        matrix.scale(factors);
        matrix.translate(back);
    }
    return matrix;
}

KaMatrix4x4 Ka3DObject::worldTransformationMatrix()
{
    KaI3DObject* above = parent();
    // The parent's world matrix is multiplied on the left of this object's own matrix.
    return above ? above->worldTransformationMatrix() * transformationMatrix() : transformationMatrix();
}

bool Ka3DObject::flatLocalPoint(float x, float y, float& localX, float& localY)
{
    const KaMatrix4x4 world = worldTransformationMatrix();
    // Only the upper-left 2×2 part and the entries at (0,3) and (1,3), taken as the x and y
    // translation, are used; z plays no part.
    const float a = world(0, 0), b = world(0, 1), c = world(1, 0), d = world(1, 1);
    const float det = a * d - b * c;
    // A singular 2D part, such as a zero x or y scale, has no inverse: false, and the outputs are
    // left untouched.
    if (det == 0.0f)
        return false;
    const float px = x - world(0, 3);
    const float py = y - world(1, 3);
    // This is the inverse of the 2×2 part applied to the shifted point. With scale 2 and no turn,
    // a = d = 2 and det = 4, so px = 10 gives localX = 5.
    localX = (d * px - b * py) / det;
    localY = (a * py - c * px) / det;
    return true;
}
