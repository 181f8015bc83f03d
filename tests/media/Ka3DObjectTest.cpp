/*
 * Checks Ka3DObject's defaults, which setters fire the position and size signals, and how its
 * transformation matrix places points under rotation, scale and a parent. Each test builds plain
 * objects, sets a few values and reads positions back through the matrix or the world getters.
 */
#include "media/Ka3DObject.h"

#include <gtest/gtest.h>

namespace {

// Counts how often each handler runs, so the test can tell which setters emitted which signal.
struct Counter {
    int position = 0;
    int size = 0;
    bool onPosition() { ++position; return false; }
    bool onSize() { ++size; return false; }
};

// Maps a local point with z = 0 through the object's own matrix only, without the parent's.
KaVector3f32 apply(Ka3DObject& object, float x, float y)
{
    return object.transformationMatrix().transform(KaVector3f32(x, y, 0));
}

TEST(Ka3DObject, NewObjectHasUnitScaleCentredPivotsAndFullOpacity)
{
    Ka3DObject object;
    EXPECT_EQ(object.screen(), nullptr);
    EXPECT_EQ(object.parent(), nullptr);
    EXPECT_EQ(object.scale(), KaVector3f32(1, 1, 1));
    EXPECT_EQ(object.scaleCenter(), KaVector3f32(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(object.rotationCenter(), KaVector3f32(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(object.rotation(), 0);
    EXPECT_EQ(object.opacity(), 1.0f);
    EXPECT_FALSE(object.auxiliaryFlag());
}

TEST(Ka3DObject, OnlyPositionAndSizeChangesFire)
{
    Ka3DObject object;
    Counter counter;
    object.onPositionChanged().add(&counter, &Counter::onPosition, 0);
    object.onSizeChanged().add(&counter, &Counter::onSize, 0);
    // Setting position and size to their current zero values must not fire, and scale, rotation
    // and opacity are never wired to either signal.
    object.setPosition(KaVector3f32(0, 0, 0));
    object.setSize(KaVector3f32(0, 0, 0));
    object.setScale(KaVector3f32(2, 2, 2));
    object.setRotation(10);
    object.setOpacity(0.5f);
    EXPECT_EQ(counter.position + counter.size, 0);
    object.setPosition(KaVector3f32(1, 0, 0));
    object.setSize(KaVector3f32(1, 0, 0));
    EXPECT_EQ(counter.position, 1);
    EXPECT_EQ(counter.size, 1);
}

TEST(Ka3DObject, QuarterTurnIsAboutTheCentrePixel)
{
    Ka3DObject object;
    object.setPosition(KaVector3f32(10, 20, 0));
    object.setSize(KaVector3f32(100, 50, 0));
    // With rotation 0 the point only moves by the position: (7, 3) + (10, 20) = (17, 23).
    EXPECT_EQ(apply(object, 7, 3), KaVector3f32(17, 23, 0));  // no pivot at rotation 0
    object.setRotation(90);
    // The centre of a 100 x 50 object is (50, 25); plus the position it lands at (60, 45) and
    // stays there under the quarter turn.
    const KaVector3f32 centre = apply(object, 50, 25);
    EXPECT_NEAR(centre.x, 60, 1e-4);
    EXPECT_NEAR(centre.y, 45, 1e-4);
    const KaVector3f32 corner = apply(object, 0, 0);  // (-50, -25) about the centre turns to (25, -50)
    EXPECT_NEAR(corner.x, 60 + 25, 1e-4);
    EXPECT_NEAR(corner.y, 45 - 50, 1e-4);
}

TEST(Ka3DObject, ScaleAboutAHalfPixelCentreGrowsFromTheLeftEdge)
{
    Ka3DObject object;
    object.setSize(KaVector3f32(3, 3, 0));
    object.setScale(KaVector3f32(2, 2, 1));
    // Despite the default scale centre of 0.5, the origin stays fixed and the far corner (3, 3)
    // doubles to (6, 6).
    EXPECT_EQ(apply(object, 0, 0), KaVector3f32(0, 0, 0));
    EXPECT_EQ(apply(object, 3, 3), KaVector3f32(6, 6, 0));
}

TEST(Ka3DObject, RotationCentreAtAPoint)
{
    Ka3DObject object;
    object.setPosition(KaVector3f32(10, 10, 0));
    object.setSize(KaVector3f32(40, 20, 0));
    object.setRotationCenter(0.5f, 0.5f, 0.75f);
    // x = 20 lies (20 - 10) / 40 = 0.25 across and y = 30 lies (30 - 10) / 20 = 1.0 up; the z
    // argument 123 is ignored and z keeps 0.75.
    object.setRotationCenterAt(10 + 40 / 4.0f, 10 + 20, 123);
    EXPECT_EQ(object.rotationCenter(), KaVector3f32(0.25f, 1.0f, 0.75f));
}

TEST(Ka3DObject, WorldPositionAddsTheParentsAndTheMatrixChainsThem)
{
    Ka3DObject parent;
    Ka3DObject child;
    child.setParent(&parent);
    parent.setPosition(KaVector3f32(100, 100, 0));
    parent.setSize(KaVector3f32(10, 10, 0));
    parent.setRotation(45);
    parent.setScale(KaVector3f32(3, 3, 1));
    child.setPosition(KaVector3f32(10, 20, 0));
    // The world position adds the parent's position, (100, 100) + (10, 20), untouched by the
    // parent's rotation and scale, which only the matrix applies.
    EXPECT_EQ(child.worldPosition(), KaVector3f32(110, 120, 0));
    const KaMatrix4x4 expected = parent.worldTransformationMatrix() * child.transformationMatrix();
    EXPECT_FALSE(child.worldTransformationMatrix() != expected);
    KaVector3f32 aux(1, 2, 3);
    child.setAuxiliaryFlag(true, aux);
    EXPECT_TRUE(child.auxiliaryFlag());
}

} // namespace
