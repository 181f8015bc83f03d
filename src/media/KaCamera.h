#pragma once
#include "foundation/KaMatrix4x4.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaVector3f32.h"
#include "media/Ka3DObject2.h"

#include <cstdint>

// Node of the object tree that sets the viewport, the projection (perspective or
// orthographic) and the modelview matrix for what is drawn through it, projects
// world points into the viewport and casts the ray through a viewport point.
// Its users set the public fields, then apply it before drawing.
class KaCamera : public Ka3DObject2 {
public:
    enum Kind { None = 0, Perspective = 1, Orthographic = 2 };

    KaCamera();
    ~KaCamera() override;

    void setOrthoPlanes(float left, float right, float bottom, float top);
    // Viewport at (0, 0) of the given size in window pixels.
    void setViewport(uint32_t width, uint32_t height);

    // Sets the viewport and loads the projection; leaves the modelview mode current.
    void applyProjection();
    // Loads the camera's view into the modelview matrix and sets the colour to
    // white with the node colour's alpha.
    void applyTransformation();
    void apply();

    // The perspective matrix of the current field of view, planes and viewport.
    KaMatrix4x4 perspectiveMatrix() const;

    // The point's position inside the viewport, measured from its corner, and its
    // depth, through the projection of the last application.
    KaVector3f32 projectPoint(const KaVector3f32& point);
    // The ray through (x, y), in pixels inside the viewport with y counted from its
    // bottom edge: it starts at the camera's origin (0, 0, 0) and its direction has
    // length 1.
    void getRay(float x, float y, KaVector3f32& origin, KaVector3f32& direction);

    // Opaque white through the renderer.
    void resetColor();

    // Whether the display is upside down; the device-orientation service installs
    // the query, and without one the display is upright.
    static bool (*upsideDownQuery)();

    int kind = None;
    float orthoLeft = 0.0f;
    float orthoRight = 0.0f;
    float orthoBottom = 0.0f;
    float orthoTop = 0.0f;
    // In radians; its half goes straight into the tangent.
    float fov = 40.0f;
    float nearPlane = 10.0f;
    float farPlane = 4000.0f;
    int viewportX = 0;
    int viewportY = 0;
    uint32_t viewportWidth = 0;
    uint32_t viewportHeight = 0;
    KaVector3f32 upVector = KaVector3f32(0.0f, 1.0f, 0.0f);
    KaI3DObject2* target = nullptr;
    // Turns the projected picture about the view axis.
    KaQuaternion orientation;
    KaVector3f32 projectionScale = KaVector3f32(1.0f, 1.0f, 1.0f);
    // The last perspective matrix built by applyProjection.
    KaMatrix4x4 projection;

private:
    // Normalises the node's rotation in place and returns it.
    KaQuaternion normalizedRotation();
};
