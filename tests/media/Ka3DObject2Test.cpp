/*
 * Tests the scene node Ka3DObject2: which signals its setters fire and in what order, how a child
 * listens to its parent's matrix and colour and stops when detached or orphaned, how children are
 * ordered, and how world position, matrix, scale, colour and rotation combine with the parent's.
 * SignalLog appends one letter per fired signal, so each test checks a whole sequence as a single
 * string. A last test checks that overrides of position and of the parent colour hook are used by
 * the base code.
 */
#include "media/Ka3DObject2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Records the order in which a node's signals fire.
struct SignalLog {
    std::string fired;
    // Each handler returns false, as the signals' handlers expect a bool.
    bool matrix() { fired += "M"; return false; }
    bool color() { fired += "C"; return false; }
    bool position() { fired += "P"; return false; }
    bool size() { fired += "S"; return false; }
    bool children() { fired += "K"; return false; }

    void watch(Ka3DObject2& node)
    {
        node.onWorldTransformationMatrixChanged().add(this, &SignalLog::matrix, 0);
        node.onWorldColorChanged().add(this, &SignalLog::color, 0);
        node.onPositionChanged().add(this, &SignalLog::position, 0);
        node.onSizeChanged().add(this, &SignalLog::size, 0);
        node.onChildrenChanged().add(this, &SignalLog::children, 0);
    }
};

TEST(Ka3DObject2, NewNodeIsDetachedVisibleWhiteAndUntransformed)
{
    Ka3DObject2 node;
    EXPECT_EQ(node.parent(), nullptr);
    EXPECT_EQ(node.childCount(), 0u);
    EXPECT_TRUE(node.isVisible());
    EXPECT_TRUE(node.colorInheritance());
    EXPECT_EQ(node.color(), KaColor(255, 255, 255, 255));
    EXPECT_EQ(node.scale(), KaVector3f32(1, 1, 1));
    EXPECT_EQ(node.rotation(), KaQuaternion(0, 0, 0, 1));
    EXPECT_FALSE(node.worldTransformationMatrix() != KaMatrix4x4());
    EXPECT_TRUE(node.setName("node"));
    EXPECT_EQ(node.name(), KaString("node"));
}

TEST(Ka3DObject2, SettersFireOnlyOnRealChangesExceptColour)
{
    Ka3DObject2 node;
    SignalLog log;
    log.watch(node);
    // Values equal to the defaults fire nothing; setVisible and setColorInheritance have no signal
    // among the five watched, so they add nothing either.
    node.setPosition(KaVector3f32(0, 0, 0));
    node.setSize(KaVector3f32(0, 0, 0));
    node.setScale(KaVector3f32(1, 1, 1));
    node.setRotation(KaQuaternion(0, 0, 0, 1));
    node.setVisible(false);
    node.setColorInheritance(false);
    EXPECT_EQ(log.fired, "");
    node.setColor(node.color());
    EXPECT_EQ(log.fired, "C");
    node.setPosition(KaVector3f32(1, 0, 0));
    node.setZPosition(5);
    node.setSize(KaVector3f32(2, 2, 0));
    node.setScale(KaVector3f32(2, 1, 1));
    node.setRotation(KaQuaternion(0, 0, 1, 0));
    // Traced: setColor fires C even for the same colour, setPosition and setZPosition each fire P
    // then M, setSize fires S alone, and setScale and setRotation each fire M.
    EXPECT_EQ(log.fired, "CPMPMSMM");
    // setZPosition replaces z only: (1, 0, 0) becomes (1, 0, 5).
    EXPECT_EQ(node.position(), KaVector3f32(1, 0, 5));
}

TEST(Ka3DObject2, ParentHooksComeAndGoWithTheParent)
{
    Ka3DObject2 parent;
    Ka3DObject2 child;
    SignalLog log;
    log.watch(child);
    child.setParent(&parent);
    // Attaching gives the child a new world matrix and colour, so it fires M then C.
    EXPECT_EQ(log.fired, "MC");
    parent.setPosition(KaVector3f32(1, 2, 3));
    parent.setColor(KaColor(1, 1, 1, 1));
    EXPECT_EQ(log.fired, "MCMC");
    child.setParent(nullptr);
    EXPECT_EQ(log.fired, "MCMC");
    parent.setPosition(KaVector3f32(4, 5, 6));
    EXPECT_EQ(log.fired, "MCMC");
    // After detaching, the parent's matrix and colour signals have no listeners left, so the
    // child's hooks went with it.
    EXPECT_EQ(parent.onWorldTransformationMatrixChanged().count(), 0u);
    EXPECT_EQ(parent.onWorldColorChanged().count(), 0u);
}

TEST(Ka3DObject2, GrandchildHearsItsGrandparentMove)
{
    Ka3DObject2 root;
    Ka3DObject2 middle;
    Ka3DObject2 leaf;
    root.addChild(&middle);
    middle.addChild(&leaf);
    SignalLog log;
    log.watch(leaf);
    root.setPosition(KaVector3f32(0, 1, 0));
    // The leaf hears a move two levels up as M alone, since its own position is unchanged.
    EXPECT_EQ(log.fired, "M");
    root.setVisible(false);
    EXPECT_FALSE(leaf.isWorldVisible());
    // isVisible is the node's own flag; isWorldVisible also counts its ancestors.
    EXPECT_TRUE(leaf.isVisible());
}

TEST(Ka3DObject2, ChildrenKeepTheirOrder)
{
    Ka3DObject2 parent;
    Ka3DObject2 a;
    Ka3DObject2 b;
    Ka3DObject2 c;
    Ka3DObject2 stranger;
    SignalLog log;
    log.watch(parent);
    parent.addChild(&a);
    parent.addChild(&c);
    parent.addChildBefore(&b, &c);
    EXPECT_EQ(parent.child(0), &a);
    EXPECT_EQ(parent.child(1), &b);
    EXPECT_EQ(parent.child(2), &c);
    EXPECT_EQ(b.parent(), &parent);
    EXPECT_EQ(parent.childIndex(&c), 2);
    // A stranger gets index 0, the same as the first child, so 0 does not show membership.
    EXPECT_EQ(parent.childIndex(&stranger), 0);
    parent.addChildBefore(&stranger, &stranger);  // not a child: appended
    EXPECT_EQ(parent.child(3), &stranger);
    parent.removeChild(&b);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_EQ(parent.child(1), &c);
    // Two adds, two inserts and one removal give five K; removing b again fires nothing, and
    // removeChildren fires one K for all three left.
    EXPECT_EQ(log.fired, "KKKKK");
    parent.removeChild(&b);
    EXPECT_EQ(log.fired, "KKKKK");
    parent.removeChildren();
    EXPECT_EQ(parent.childCount(), 0u);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(log.fired, "KKKKKK");
}

TEST(Ka3DObject2, WorldPositionIgnoresTheParentRotationButTheMatrixDoesNot)
{
    Ka3DObject2 parent;
    Ka3DObject2 child;
    parent.addChild(&child);
    parent.setPosition(KaVector3f32(5, 5, 0));
    parent.setRotation(KaQuaternion::fromAxisAngle(KaVector3f32(0, 0, 1), 3.14159265f / 2));
    parent.setScale(KaVector3f32(2, 2, 2));
    child.setPosition(KaVector3f32(10, 0, 0));
    // worldPosition only adds positions: (5, 5, 0) + (10, 0, 0) = (15, 5, 0).
    EXPECT_EQ(child.worldPosition(), KaVector3f32(15, 5, 0));
    // The matrix scales the child's (10, 0, 0) by 2 to (20, 0, 0), turns it a quarter turn about z
    // to (0, 20, 0) and adds (5, 5, 0), giving (5, 25).
    const KaVector3f32 origin = child.worldTransformationMatrix().transform(KaVector3f32(0, 0, 0));
    EXPECT_NEAR(origin.x, 5, 1e-4);
    EXPECT_NEAR(origin.y, 25, 1e-4);
    EXPECT_EQ(child.worldScale(), KaVector3f32(2, 2, 2));
}

TEST(Ka3DObject2, LocalMatrixScalesThenRotatesThenTranslates)
{
    Ka3DObject2 node;
    node.setPosition(KaVector3f32(1, 2, 3));
    node.setRotation(KaQuaternion(0, 0, 2, 0));  // not normalised: half a turn about Z
    node.setScale(KaVector3f32(2, 3, 4));
    // Traced: (1, 1, 1) scaled by (2, 3, 4) is (2, 3, 4), the half turn about z makes it (-2, -3,
    // 4), and moving by (1, 2, 3) gives (-1, -1, 7).
    const KaVector3f32 moved = node.transformationMatrix().transform(KaVector3f32(1, 1, 1));
    EXPECT_NEAR(moved.x, 1 - 2, 1e-5);
    EXPECT_NEAR(moved.y, 2 - 3, 1e-5);
    EXPECT_NEAR(moved.z, 3 + 4, 1e-5);
}

TEST(Ka3DObject2, WorldColourModulatesByTheParentUnlessInheritanceIsOff)
{
    Ka3DObject2 parent;
    Ka3DObject2 child;
    parent.addChild(&child);
    parent.setColor(KaColor(128, 128, 128, 128));
    child.setColor(KaColor(255, 128, 0, 255));
    // Each channel is about a × b / 255: 128 × 128 / 255 ≈ 64.25 gives 64, and 128 with 255 stays
    // 128.
    EXPECT_EQ(child.worldColor(), KaColor(128, 64, 0, 128));
    child.setColorInheritance(false);
    EXPECT_EQ(child.worldColor(), KaColor(255, 128, 0, 255));
}

TEST(Ka3DObject2, WorldRotationPutsTheParentOnTheLeft)
{
    Ka3DObject2 parent;
    Ka3DObject2 child;
    parent.addChild(&child);
    const KaQuaternion p = KaQuaternion::fromAxisAngle(KaVector3f32(1, 0, 0), 0.5f);
    const KaQuaternion c = KaQuaternion::fromAxisAngle(KaVector3f32(0, 1, 0), 0.3f);
    parent.setRotation(p);
    child.setRotation(c);
    // The two rotations are about different axes, so p * c and c * p differ and the order is
    // checked.
    EXPECT_EQ(child.worldRotation(), p * c);
}

TEST(Ka3DObject2, DeletingAParentOrphansItsChildrenAndDeletingAChildLeavesItsParent)
{
    Ka3DObject2 survivor;
    Ka3DObject2* parent = new Ka3DObject2;
    Ka3DObject2* grandparent = new Ka3DObject2;
    grandparent->addChild(parent);
    parent->addChild(&survivor);
    delete parent;
    EXPECT_EQ(survivor.parent(), nullptr);
    EXPECT_EQ(grandparent->childCount(), 0u);
    // The grandparent's matrix signal has no listeners left once the middle node is gone.
    EXPECT_EQ(grandparent->onWorldTransformationMatrixChanged().count(), 0u);
    SignalLog log;
    log.watch(survivor);
    survivor.setPosition(KaVector3f32(1, 1, 1));
    // Orphaned, the survivor fires only its own P and M.
    EXPECT_EQ(log.fired, "PM");
    delete grandparent;
}

// An override reached through the base algorithms and the parent's hook.
class ShiftedNode : public Ka3DObject2
{
public:
    // Returns a fixed position whatever is set.
    KaVector3f32 position() override { return KaVector3f32(100, 0, 0); }
    bool onParentWorldColorChanged() override
    {
        ++parentColourChanges;
        return Ka3DObject2::onParentWorldColorChanged();
    }
    int parentColourChanges = 0;
};

TEST(Ka3DObject2, OverridesTakeEffectInsideTheBaseAlgorithms)
{
    Ka3DObject2 parent;
    ShiftedNode child;
    parent.addChild(&child);
    EXPECT_EQ(child.worldPosition(), KaVector3f32(100, 0, 0));
    child.setZPosition(3);
    // The translation column keeps x at 100 even after setZPosition, so the matrix reads the
    // overridden position.
    EXPECT_EQ(child.worldTransformationMatrix()[3][0], 100);
    parent.setColor(KaColor(0, 0, 0, 0));
    // One parent colour change reaches the overridden hook exactly once.
    EXPECT_EQ(child.parentColourChanges, 1);
}

} // namespace
