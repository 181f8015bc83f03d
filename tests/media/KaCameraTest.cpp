#include "media/KaCamera.h"

#include "media/KaMesh.h"
#include "media/KaRenderer.h"
#include "media/MediaGLTest.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>

namespace {

using V = KaVector3f32;
constexpr float kPi = 3.1415927f;

// The scene camera: 90 degrees, near 1, far 4096, 800 x 600.
void makeSceneCamera(KaCamera& camera, uint32_t width = 800, uint32_t height = 600)
{
    camera.kind = KaCamera::Perspective;
    camera.fov = kPi / 2.0f;
    camera.nearPlane = 1.0f;
    camera.farPlane = 4096.0f;
    camera.setViewport(width, height);
}

KaMatrix4x4 glMatrix(GLenum which)
{
    KaMatrix4x4 m;
    glGetFloatv(which, m.data());
    return m;
}

// An orthographic camera on the 64 x 64 test window, one unit a pixel, origin bottom left.
void makePixelCamera(KaCamera& camera)
{
    camera.kind = KaCamera::Orthographic;
    camera.setOrthoPlanes(0, 64, 0, 64);
    camera.nearPlane = -10;
    camera.farPlane = 10;
    camera.setViewport(64, 64);
}

// A square from (0, 0) to (side, side) drawn as a triangle strip.
KaMesh unitQuad(float side)
{
    KaMesh quad;
    quad.setConf(4, 4, 6);
    quad.setVertex(0, 0, 0, 0);
    quad.setVertex(1, side, 0, 0);
    quad.setVertex(2, 0, side, 0);
    quad.setVertex(3, side, side, 0);
    for (uint16_t i = 0; i < 4; ++i)
        quad.setIndex(i, i);
    return quad;
}

} // namespace

TEST(KaCamera, PerspectiveMatrixHasTheEnginesOwnLayout)
{
    KaCamera camera;
    makeSceneCamera(camera);
    const KaMatrix4x4 m = camera.perspectiveMatrix();
    const float* e = m.data();
    EXPECT_FLOAT_EQ(e[0], 0.75f);
    EXPECT_FLOAT_EQ(e[5], 1.0f);
    EXPECT_FLOAT_EQ(e[10], -4097.0f / 4095.0f);
    EXPECT_FLOAT_EQ(e[11], -4096.0f / 4095.0f);
    EXPECT_FLOAT_EQ(e[14], -1.0f);
    for (int i : {1, 2, 3, 4, 6, 7, 8, 9, 12, 13, 15})
        EXPECT_EQ(e[i], 0.0f) << "element " << i;
}

TEST(KaCamera, DefaultsAndViewport)
{
    KaCamera camera;
    EXPECT_EQ(camera.kind, KaCamera::None);
    EXPECT_EQ(camera.fov, 40.0f);
    EXPECT_EQ(camera.nearPlane, 10.0f);
    EXPECT_EQ(camera.farPlane, 4000.0f);
    EXPECT_EQ(camera.upVector, V(0, 1, 0));
    camera.viewportX = 5;
    camera.setViewport(320, 200);
    EXPECT_EQ(camera.viewportX, 0);
    EXPECT_EQ(camera.viewportWidth, 320u);
    camera.setOrthoPlanes(1, 2, 3, 4);
    EXPECT_EQ(camera.orthoTop, 4.0f);
}

using KaCameraGL = MediaGLTest;

TEST_F(KaCameraGL, ProjectPointAndRay)
{
    KaCamera camera;
    makeSceneCamera(camera);
    camera.applyProjection();

    const V centre = camera.projectPoint(V(0, 0, -500));
    EXPECT_FLOAT_EQ(centre.x, 400.0f);
    EXPECT_FLOAT_EQ(centre.y, 300.0f);
    // Depth of a point d ahead with these planes: (4097 d / 4095 - 1) / (4096 d / 4095).
    EXPECT_NEAR(centre.z, (4097.0 * 500 / 4095 - 1) / (4096.0 * 500 / 4095), 1e-5);

    V origin, direction;
    camera.getRay(400, 300, origin, direction);
    EXPECT_EQ(origin, V(0, 0, 0));
    EXPECT_NEAR(direction.x, 0.0f, 1e-6);
    EXPECT_NEAR(direction.y, 0.0f, 1e-6);
    EXPECT_NEAR(direction.z, -1.0f, 1e-6);

    camera.getRay(800, 300, origin, direction);
    EXPECT_GT(direction.x, 0.0f);
    EXPECT_NEAR(direction.length(), 1.0f, 1e-5);
    // The field of view is vertical: the right edge lies at atan(800 / 600) from the axis.
    EXPECT_NEAR(direction.x / -direction.z, 800.0f / 600.0f, 1e-3);

    // A ray through a pixel projects back onto that pixel.
    const float pixels[][2] = {{100, 50}, {640, 480}, {12, 590}};
    for (const auto& p : pixels) {
        camera.getRay(p[0], p[1], origin, direction);
        const V back = camera.projectPoint(origin + direction * 300.0f);
        EXPECT_NEAR(back.x, p[0], 0.05) << p[0] << "," << p[1];
        EXPECT_NEAR(back.y, p[1], 0.05) << p[0] << "," << p[1];
    }
}

TEST_F(KaCameraGL, RayFollowsTheNodeRotation)
{
    KaCamera camera;
    makeSceneCamera(camera);
    // Turned a quarter to the left about y: the centre ray looks along -x.
    camera.setRotation(KaQuaternion::fromAxisAngle(V(0, 1, 0), kPi / 2));
    camera.applyProjection();
    V origin, direction;
    camera.getRay(400, 300, origin, direction);
    EXPECT_NEAR(direction.x, -1.0f, 1e-5);
    EXPECT_NEAR(direction.z, 0.0f, 1e-5);
    const V projected = camera.projectPoint(V(-100, 0, 0));
    EXPECT_NEAR(projected.x, 400.0f, 1e-3);
    EXPECT_NEAR(projected.y, 300.0f, 1e-3);
}

TEST_F(KaCameraGL, ApplyLoadsProjectionAndView)
{
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();

    KaCamera perspective;
    makeSceneCamera(perspective, 64, 48);
    perspective.setPosition(V(1, 2, 3));
    perspective.apply();
    EXPECT_EQ(renderer->matrixMode(), KaRenderer::ModelView);
    const KaMatrix4x4 p = glMatrix(GL_PROJECTION_MATRIX);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(p.data()[i], perspective.projection.data()[i]) << i;
    const KaMatrix4x4 mv = glMatrix(GL_MODELVIEW_MATRIX);
    EXPECT_EQ(mv.transform(V(1, 2, 3)), V(0, 0, 0));
    GLint vp[4];
    glGetIntegerv(GL_VIEWPORT, vp);
    EXPECT_EQ(vp[2], 64);
    EXPECT_EQ(vp[3], 48);

    // A camera of no kind leaves the projection as it was but still loads the view.
    KaCamera none;
    none.setPosition(V(0, 0, 10));
    none.applyProjection();
    none.applyTransformation();
    const KaMatrix4x4 kept = glMatrix(GL_PROJECTION_MATRIX);
    EXPECT_FALSE(kept != p);
    EXPECT_EQ(glMatrix(GL_MODELVIEW_MATRIX).transform(V(0, 0, 10)), V(0, 0, 0));
}

TEST_F(KaCameraGL, ViewScalesAboutTheSizeCentre)
{
    KaCamera camera;
    camera.setSize(V(240, 160, 0));
    camera.setScale(V(2, 2, 1));
    camera.applyTransformation();
    const KaMatrix4x4 mv = glMatrix(GL_MODELVIEW_MATRIX);
    EXPECT_EQ(mv.transform(V(240, 160, 0)), V(240, 160, 0));
    EXPECT_EQ(mv.transform(V(250, 150, 0)), V(260, 140, 0));
}

TEST_F(KaCameraGL, NodeAlphaIsPassedAsIsAndClampedByOpenGL)
{
    KaCamera camera;
    makePixelCamera(camera);
    KaMesh quad = unitQuad(64);
    struct Case {
        uint8_t alpha;
        test::Rgba seen;
    };
    // 0 to 255 goes straight to glColor: 0 is transparent, anything else opaque.
    const Case cases[] = {{0, rgba(0, 0, 0, 255)}, {1, rgba(255, 255, 255, 255)}, {128, rgba(255, 255, 255, 255)}};
    for (const Case& c : cases) {
        camera.setColor(KaColor(255, 255, 255, c.alpha));
        renderer()->reset();
        camera.apply();
        quad.render();
        EXPECT_EQ(readPixel(32, 32), c.seen) << int(c.alpha);
    }
}

TEST_F(KaCameraGL, OrthographicCameraDrawsAndTurnsAboutItsSizePivot)
{
    KaRenderer* renderer = KaSingleton<KaRenderer>::instance();
    KaCamera camera;
    makePixelCamera(camera);
    camera.setSize(V(32, 32, 0));

    // A red square over the lower-left quarter.
    KaMesh quad = unitQuad(32);

    struct Case {
        float turn; // camera rotation about z, radians
        int redX, redY, blackX, blackY;
    };
    // Turning the camera left turns the picture right about the pivot (32, 32).
    const Case cases[] = {{0, 16, 16, 48, 48}, {kPi / 2, 16, 48, 16, 16}, {kPi, 48, 48, 16, 16}};
    for (const Case& c : cases) {
        camera.setRotation(KaQuaternion::fromAxisAngle(V(0, 0, 1), c.turn));
        renderer->reset();
        camera.apply();
        renderer->color(1, 0, 0, 1);
        quad.render();
        EXPECT_EQ(readPixel(c.redX, c.redY), rgba(255, 0, 0, 255)) << c.turn;
        EXPECT_EQ(readPixel(c.blackX, c.blackY), rgba(0, 0, 0, 255)) << c.turn;
    }
}
