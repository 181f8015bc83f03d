/*
 * Builds the camera's viewport, projection and view matrices through the renderer singleton, and
 * maps between world points and viewport pixels. apply runs applyProjection before
 * applyTransformation, because the projection step ends in the modelview mode that the second step
 * loads. projectPoint and getRay use the stored projection matrix, which only applyProjection on a
 * perspective camera updates, so they rely on an earlier apply.
 */
#include "media/KaCamera.h"

#include "foundation/KaCore.h"
#include "foundation/KaSingleton.h"
#include "media/KaRenderer.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415927f;

KaMatrix4x4 rotationMatrix(KaQuaternion q)
{
    return q.toMatrix();
}

// Whole-unit pivot of a size: floor(s + 0.5) and floor(0.5 - s) per axis.
KaVector3f32 pivot(const KaVector3f32& s)
{
    return KaVector3f32(std::floor(s.x + 0.5f), std::floor(s.y + 0.5f), 0.0f);
}

// For a size of (3.4, 2.6), pivot gives (3, 3) and this gives (-3, -3): the whole-unit point about
// which the scale and rotation turn.
KaVector3f32 pivotBack(const KaVector3f32& s)
{
    return KaVector3f32(std::floor(0.5f - s.x), std::floor(0.5f - s.y), 0.0f);
}

} // namespace

bool (*KaCamera::upsideDownQuery)() = nullptr;

KaCamera::KaCamera() = default;

KaCamera::~KaCamera() = default;

void KaCamera::setOrthoPlanes(float left, float right, float bottom, float top)
{
    orthoLeft = left;
    orthoRight = right;
    orthoBottom = bottom;
    orthoTop = top;
}

void KaCamera::setViewport(uint32_t width, uint32_t height)
{
    viewportX = 0;
    viewportY = 0;
    viewportWidth = width;
    viewportHeight = height;
}

KaMatrix4x4 KaCamera::perspectiveMatrix() const
{
    // Only elements 0, 5, 10, 11 and 14 are nonzero; 10 and 11 map depth between the near and far
    // planes.
    const float a = 1.0f / std::tan(fov * 0.5f);
    const float aspect = float(viewportWidth) / float(viewportHeight);
    KaMatrix4x4 m;
    float* e = m.data();
    for (int i = 0; i < 16; ++i)
        e[i] = 0.0f;
    e[0] = a / aspect;
    e[5] = a;
    e[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    e[11] = farPlane * nearPlane / (nearPlane - farPlane);
    e[14] = -1.0f;
    return m;
}

void KaCamera::applyProjection()
{
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    const KaVector3f32 s = scale();
    // The viewport size is multiplied by the node's scale and truncated to whole pixels.
    renderer->viewport(viewportX, viewportY, int(float(viewportWidth) * s.x), int(float(viewportHeight) * s.y));

    KaMatrix4x4 o = rotationMatrix(orientation);
    o.scale(projectionScale);

    renderer->setMatrixMode(KaRenderer::Projection);
    if (kind == Perspective) {
        projection = perspectiveMatrix();
        // The inverse of the orientation-and-scale matrix is multiplied with the perspective
        // matrix before loading.
        renderer->loadProjectionMatrix(o.inverse() * projection);
    } else if (kind == Orthographic) {
        renderer->ortho(orthoLeft, orthoRight, orthoBottom, orthoTop, nearPlane, farPlane);
        renderer->scale(projectionScale.x, projectionScale.y, projectionScale.z);
        KaVector3f32 axis;
        float angle = 0.0f;
        orientation.toAxisAngle(axis, angle);
        // The orthographic path builds the turn with the renderer's own calls, converting the
        // angle from radians to degrees and negating it.
        renderer->rotate(-angle * 180.0f / kPi, axis.x, axis.y, axis.z);
    }
    renderer->setMatrixMode(KaRenderer::ModelView);
}

void KaCamera::applyTransformation()
{
    const KaVector3f32 s = size();
    const KaVector3f32 p = pivot(s);
    const KaVector3f32 b = pivotBack(s);

    KaMatrix4x4 m;
    m.translate(p);
    m.scale(scale());
    m.translate(b);

    const bool locked = KaSingleton<KaCore>::instance()->orientationLocked();
    // The half-turn about Z is applied only when the core has not locked orientation and an
    // installed query reports the display upside down.
    if (!locked && upsideDownQuery && upsideDownQuery()) {
        m.translate(p);
        m = m * rotationMatrix(KaQuaternion::fromAxisAngle(KaVector3f32(0.0f, 0.0f, 1.0f), kPi));
        m.translate(b);
    }

    // Each transform sits between a pivot and a pivotBack translation, so it acts about the pivot
    // rather than the origin. The conjugated rotation and the negated position undo the camera's
    // own placement.
    m.translate(p);
    m = m * rotationMatrix(rotation().conjugate());
    m.translate(b);
    m.translate(-position());

    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    renderer->loadMatrix(m);
    // Only the alpha comes from the node colour; the RGB channels are always white.
    renderer->color(1.0f, 1.0f, 1.0f, float(color().a));
}

void KaCamera::apply()
{
    applyProjection();
    applyTransformation();
}

KaQuaternion KaCamera::normalizedRotation()
{
    KaQuaternion r = rotation();
    r.normalize();
    setRotation(r);
    return r;
}

KaVector3f32 KaCamera::projectPoint(const KaVector3f32& point)
{
    // normalizedRotation writes the normalised quaternion back into the node, so projecting a
    // point also rewrites a rotation that was not of unit length.
    const KaQuaternion r = normalizedRotation();
    const KaMatrix4x4 v = projection * rotationMatrix(r.conjugate());
    const KaVector3f32 p = v.transform(point);

    KaMatrix4x4 turn = rotationMatrix(orientation);
    const KaVector3f32 c1 = turn.transform(KaVector3f32(float(viewportX), float(viewportY), 0.0f));
    const KaVector3f32 c2 = turn.transform(
        KaVector3f32(float(viewportX) + float(viewportWidth), float(viewportY) + float(viewportHeight), 0.0f));
    // These are half the turned viewport extent in whole pixels: an unturned 800 x 600 viewport
    // gives 400 and 300, so a projected x from -1 to 1 maps to 0 to 800.
    const float hw = std::trunc(std::fabs(std::trunc(c2.x - c1.x) * 0.5f));
    const float hh = std::trunc(std::fabs(std::trunc(c2.y - c1.y) * 0.5f));
    return KaVector3f32(hw * (p.x + 1.0f), hh * (p.y + 1.0f), p.z);
}

void KaCamera::getRay(float x, float y, KaVector3f32& origin, KaVector3f32& direction)
{
    const KaVector3f32 extent = rotationMatrix(orientation).transform(
        KaVector3f32(float(viewportWidth), float(viewportHeight), 0.0f));
    // Pixel to normalised coordinates: x = 200 in an 800-wide viewport gives -0.5, and z is fixed
    // at 1.
    const KaVector3f32 n(x / std::fabs(extent.x) * 2.0f - 1.0f, y / std::fabs(extent.y) * 2.0f - 1.0f, 1.0f);
    direction = projection.inverse().transform(n);
    direction.normalize();
    direction = rotationMatrix(normalizedRotation()).transform(direction);
    // The origin stays at (0, 0, 0) whatever the node's position is.
    origin = KaVector3f32(0.0f, 0.0f, 0.0f);
}

void KaCamera::resetColor()
{
    KaSingleton<KaRenderer>::instance()->color(1.0f, 1.0f, 1.0f, 1.0f);
}
