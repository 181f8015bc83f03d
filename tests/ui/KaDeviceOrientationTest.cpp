/*
 * Tests KaDeviceOrientation: its singleton starts upright with a zero reading, it averages a
 * moving window over its sample ring and turns the mean by its rotation, and its upside-down flag
 * together with the core's orientation lock decides whether the camera's view is turned. The last
 * test needs a real GL context and reads the model-view matrix that the camera sets.
 */
#include "ui/KaDeviceOrientation.h"

#include "foundation/KaCore.h"
#include "foundation/KaSingleton.h"
#include "media/KaCamera.h"
#include "support/GLWindow.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

TEST(KaDeviceOrientation, StartsUprightWithZeroReading)
{
    KaDeviceOrientation* orientation = KaSingleton<KaDeviceOrientation>::instance();
    EXPECT_EQ(orientation, KaSingleton<KaDeviceOrientation>::instance());
    EXPECT_FALSE(orientation->isUpsideDown());
    EXPECT_EQ(orientation->averagedSample(), KaVector3f32(0, 0, 0));
    EXPECT_EQ(orientation->rotation, KaQuaternion(0, 0, 0, 1));
    ASSERT_NE(KaCamera::upsideDownQuery, nullptr);
    EXPECT_FALSE(KaCamera::upsideDownQuery());
}

TEST(KaDeviceOrientation, AveragesTheTwentyNewestSamples)
{
    KaDeviceOrientation orientation;
    orientation.samples[0] = KaVector3f32(20, 0, 0);
    // One sample of 20 divided by 20 gives 1: the mean always divides by twenty, zero samples
    // included.
    EXPECT_EQ(orientation.averagedSample(), KaVector3f32(1, 0, 0));

    // The window wraps: index 2 takes 2, 1, 0, 99 ... 83; 82 is the 21st and left out.
    orientation.sampleIndex = 2;
    orientation.samples[83] = KaVector3f32(0, 40, 0);
    orientation.samples[82] = KaVector3f32(0, 0, 1000);
    // Sample 0 still gives x 20 / 20 = 1, sample 83 gives y 40 / 20 = 2, and the 1000 at index 82
    // falls outside the window.
    EXPECT_EQ(orientation.averagedSample(), KaVector3f32(1, 2, 0));

    // The mean is turned by the rotation: a quarter turn about z takes x to y.
    orientation.rotation = KaQuaternion(0, 0, std::sin(0.7853982f), std::cos(0.7853982f));
    const KaVector3f32 turned = orientation.averagedSample();
    // Turning the mean (1, 2) a quarter turn about z gives (-2, 1).
    EXPECT_NEAR(turned.x, -2.0f, 1e-5);
    EXPECT_NEAR(turned.y, 1.0f, 1e-5);

    orientation.upsideDown = true;
    // Reset clears the flag, the index and the stored samples.
    orientation.reset();
    EXPECT_FALSE(orientation.isUpsideDown());
    EXPECT_EQ(orientation.sampleIndex, 0);
    EXPECT_EQ(orientation.samples[83], KaVector3f32(0, 0, 0));
}

TEST(KaDeviceOrientation, UpsideDownTurnsTheCameraOnlyWhenOrientationIsUnlocked)
{
    test::GLWindow gl;
    ASSERT_TRUE(gl.ready()) << gl.why();
    KaDeviceOrientation* orientation = KaSingleton<KaDeviceOrientation>::instance();
    KaCore* core = KaSingleton<KaCore>::instance();
    KaCamera camera;
    camera.setSize(KaVector3f32(32, 32, 0));

    struct Case {
        bool upsideDown, locked;
        KaVector3f32 seen; // where the view puts the point (16, 16)
    };
    const Case cases[] = {
        {false, true, KaVector3f32(16, 16, 0)},
        {true, true, KaVector3f32(16, 16, 0)}, // the program always runs locked
        {true, false, KaVector3f32(48, 48, 0)}, // half a turn about the size pivot
    };
    for (const Case& c : cases) {
        orientation->upsideDown = c.upsideDown;
        core->setOrientationLocked(c.locked);
        camera.applyTransformation();
        KaMatrix4x4 view;
        glGetFloatv(GL_MODELVIEW_MATRIX, view.data());
        const KaVector3f32 p = view.transform(KaVector3f32(16, 16, 0));
        EXPECT_NEAR(p.x, c.seen.x, 1e-4) << c.upsideDown << c.locked;
        EXPECT_NEAR(p.y, c.seen.y, 1e-4) << c.upsideDown << c.locked;
    }
    // Puts the shared singletons back to upright and locked for the tests that follow.
    orientation->reset();
    core->setOrientationLocked(true);
}
