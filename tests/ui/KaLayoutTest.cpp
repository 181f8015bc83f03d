/*
 * Exercises KaLayout, the node that sizes and places itself against its parent. The tests cover
 * sizing in pixels or in fractions of the parent under the ratio modes, anchored positions, depth
 * stacking by child order, and recomputation that waits until a value is read. They also cover
 * change signals, logging of a re-entered update, draw-list membership tied to having a parent,
 * detaching on destruction, mouse hit tests and the main window as root. Most tests hang a
 * stack-allocated child under a pixelParent and remove it before the test ends. Tests that use the
 * shared KaMainWindow singleton set its size first.
 */
#include "ui/KaLayout.h"

#include "foundation/KaSingleton.h"
#include "support/LogCapture.h"
#include "ui/KaMainWindow.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A layout that counts the updates that really computed something.
class CountingLayout : public KaLayout {
public:
    // The dirty flag is read before the base update runs. The test that reads three times and
    // expects one run relies on the base update clearing the flag, so each counter counts only the
    // calls that had work to do.
    void updateSize() override
    {
        sizeRuns += m_sizeDirty ? 1 : 0;
        KaLayout::updateSize();
    }
    void updatePosition() override
    {
        positionRuns += m_positionDirty ? 1 : 0;
        KaLayout::updatePosition();
    }
    void updateWorldMatrix() override
    {
        matrixRuns += m_worldMatrixDirty ? 1 : 0;
        KaLayout::updateWorldMatrix();
    }
    // Tests zero these counters after the first full computation, so later assertions count only
    // the work caused by later changes.
    int sizeRuns = 0;
    int positionRuns = 0;
    int matrixRuns = 0;
};

// A parent of size w x h in pixels whose own centre is the origin of the space its children
// are placed in.
std::unique_ptr<KaLayout> pixelParent(float w, float h)
{
    std::unique_ptr<KaLayout> parent(new KaLayout);
    parent->setSize(KaVector3f32(w, h, 0.0f));
    // A pixel position of zero and a z position of zero put the parent at the origin. Child
    // offsets and world depths can then be read directly, e.g. a world z of 0.4 is the sum of two
    // child depths of 0.2.
    parent->setPositionType(KaLayout::Pixel);
    parent->setPosition(KaVector3f32(0.0f, 0.0f, 0.0f));
    parent->setZPosition(0.0f);
    return parent;
}

bool drawListHolds(KaLayout& layout)
{
    // Every layout's draw callback calls render on its own layout; the list holds callbacks
    // bound to layouts, so look for one whose object is this layout.
    const KaSignal0Param& list = KaSingleton<KaMainWindow>::instance()->drawList2D;
    for (const auto& callback : list) {
        // The draw list can hold callbacks of other kinds; the cast yields null for those, and
        // they are skipped.
        const auto* bound = dynamic_cast<const KaLayout::KaInverseZPriorityCallback0Param<KaLayout>*>(callback.get());
        if (bound && bound->object() == &layout)
            return true;
    }
    return false;
}

void expectSize(KaLayout& layout, float w, float h)
{
    // The tolerance absorbs float error from the ratio arithmetic, such as 320 * 16 / 9.
    EXPECT_NEAR(layout.xSize(), w, 1e-3f);
    EXPECT_NEAR(layout.ySize(), h, 1e-3f);
}

} // namespace

TEST(KaLayout, NewLayoutDefaults)
{
    KaLayout layout;
    EXPECT_EQ(layout.sizeType(), KaLayout::Pixel);
    EXPECT_EQ(layout.positionType(), KaLayout::Percent);
    EXPECT_EQ(layout.userSize(), KaVector3f32(1, 1, 1));
    EXPECT_EQ(layout.userPosition(), KaVector3f32(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(layout.anchor(), KaVector3f32(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(layout.ratio(), 1.0f);
    EXPECT_EQ(layout.ratioMode(), KaLayout::None);
    EXPECT_FLOAT_EQ(layout.safeAreaRatio(), 4.0f / 3.0f);
    EXPECT_EQ(layout.debugDrawMode(), 0);
    // A leaf's depth extent is 0.1; without a parent the position is not computed.
    EXPECT_EQ(layout.size(), KaVector3f32(1.0f, 1.0f, 0.1f));
    EXPECT_EQ(layout.position(), KaVector3f32(0.5f, 0.5f, 0.5f));
    // A non-empty name is accepted and reported as true.
    EXPECT_TRUE(layout.setName("panel"));
    EXPECT_EQ(layout.name(), KaString("panel"));
}

TEST(KaLayout, SizesInPixelsAndInFractionsOfTheParentWithTheRatioModes)
{
    struct Case {
        const char* what;
        float parentW, parentH;
        int sizeType;
        float userW, userH;
        int mode;
        float ratio;
        float w, h;
    };
    // Worked cases on a 480 x 320 parent. With letterbox and ratio 1 the height limits, giving 320
    // x 320. With ratio 2 the width limits, giving 480 x 240. Pan-scan keeps the height 320 and
    // lets the width reach about 568.9, wider than the parent. Pixel sizes drop the sign (-20
    // gives 20) and ignore the ratio. In percent a negative fraction keeps its sign: -0.5 * 480 =
    // -240.
    const Case cases[] = {
        {"pixel sizes are absolute", 480, 320, KaLayout::Pixel, -20, 30, KaLayout::LetterBox, 2, 20, 30},
        {"percent, no ratio", 480, 320, KaLayout::Percent, 1, 1, KaLayout::None, 1, 480, 320},
        {"letterbox 1 fits the height", 480, 320, KaLayout::Percent, 1, 1, KaLayout::LetterBox, 1, 320, 320},
        {"letterbox 2 fits the width", 480, 320, KaLayout::Percent, 1, 1, KaLayout::LetterBox, 2, 480, 240},
        {"panscan keeps the height", 480, 320, KaLayout::Percent, 1, 1, KaLayout::PanScan, 16.0f / 9, 320 * 16.0f / 9, 320},
        {"panscan below the safe area", 400, 320, KaLayout::Percent, 1, 1, KaLayout::PanScan, 1, 300, 320},
        {"half of the parent", 480, 320, KaLayout::Percent, 0.5f, 0.25f, KaLayout::None, 1, 240, 80},
        {"zero width skips the ratio", 480, 320, KaLayout::Percent, 0, 1, KaLayout::LetterBox, 2, 0, 320},
        {"negative width skips the ratio", 480, 320, KaLayout::Percent, -0.5f, 1, KaLayout::LetterBox, 2, -240, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<KaLayout> parent = pixelParent(c.parentW, c.parentH);
        KaLayout child;
        parent->addChild(&child);
        child.setSizeType(c.sizeType);
        // The z of 7 passed here is not taken into the user size, as the check below shows.
        child.setSize(KaVector3f32(c.userW, c.userH, 7.0f));
        child.setRatioMode(c.mode);
        child.setRatio(c.ratio);
        expectSize(child, c.w, c.h);
        EXPECT_EQ(child.userSize().z, 1.0f) << "z of the user size is kept";
        parent->removeChild(&child);
    }
}

TEST(KaLayout, FractionsWithoutAParentLeaveThePreviousValues)
{
    // Pixel sizes are applied without a parent. A percent size or percent position has nothing to
    // measure against, so the earlier 40 x 30 and the default centre 0.5 stay.
    KaLayout layout;
    layout.setSize(KaVector3f32(40, 30, 0));
    expectSize(layout, 40, 30);
    layout.setSizeType(KaLayout::Percent);
    layout.setSize(KaVector3f32(0.5f, 0.5f, 0));
    expectSize(layout, 40, 30);
    layout.setPosition(KaVector3f32(0.1f, 0.9f, 0));
    EXPECT_EQ(layout.position(), KaVector3f32(0.5f, 0.5f, 0.5f));
}

TEST(KaLayout, AnchorsPlaceTheLayoutAgainstItsParent)
{
    struct Case {
        float x, y, anchorX, anchorY;
        float expectedX, expectedY;
    };
    // The parent is 480 x 320 and the child 100 x 50; every case fits x = (px - 0.5) * 480 + (0.5
    // - ax) * 100, and y likewise with 320 and 50. For example, position (0, 0) with anchor (0, 0)
    // gives x = -240 + 50 = -190 and y = -160 + 25 = -135.
    const Case cases[] = {
        {0, 0, 0, 0, -190, -135},     // the corner lies on the parent's corner
        {0.5f, 0.5f, 0.5f, 0.5f, 0, 0}, // centred
        {1, 1, 1, 1, 190, 135},       // the opposite corners
        {1, 0, 1, 0, 190, -135},
        {0.5f, 0, 0.5f, 1, 0, -185},  // hangs above the parent's upper edge
    };
    std::unique_ptr<KaLayout> parent = pixelParent(480, 320);
    KaLayout child;
    child.setSize(KaVector3f32(100, 50, 0));
    parent->addChild(&child);
    for (const Case& c : cases) {
        child.setPosition(KaVector3f32(c.x, c.y, 0));
        child.setAnchor(KaVector3f32(c.anchorX, c.anchorY, 0));
        const KaVector3f32 at = child.position();
        EXPECT_FLOAT_EQ(at.x, c.expectedX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(at.y, c.expectedY) << c.x << "," << c.y;
    }
    // In pixels the user position is the position, whatever the anchor.
    child.setPositionType(KaLayout::Pixel);
    child.setPosition(KaVector3f32(12, -7, 0));
    EXPECT_FLOAT_EQ(child.position().x, 12);
    EXPECT_FLOAT_EQ(child.position().y, -7);
    parent->removeChild(&child);
}

TEST(KaLayout, ChildrenAreStackedInDepthInChildOrder)
{
    std::unique_ptr<KaLayout> parent = pixelParent(480, 320);
    KaLayout a, b, c, inner1, inner2;
    parent->addChild(&a);
    parent->addChild(&b);
    parent->addChild(&c);
    // A child's z is 0.1 plus the depth extents of its earlier siblings. The parent's extent is
    // 0.1 plus the extents of all its children, so three leaves give 0.1 + 0.3 = 0.4.
    EXPECT_FLOAT_EQ(a.position().z, 0.1f);
    EXPECT_FLOAT_EQ(b.position().z, 0.2f);
    EXPECT_FLOAT_EQ(c.position().z, 0.3f);
    EXPECT_FLOAT_EQ(parent->zSize(), 0.4f);

    // A child with children of its own takes their extent: its later siblings move up.
    b.addChild(&inner1);
    b.addChild(&inner2);
    EXPECT_FLOAT_EQ(b.zSize(), 0.3f);
    // Depths are placed when the parent is next asked (a frame asks every world matrix).
    parent->updateZ();
    // Here a is at 0.1 and b at 0.2; c follows b's new extent of 0.3, so c is at 0.2 + 0.3 = 0.5.
    // The parent's extent becomes 0.1 + 0.1 + 0.3 + 0.1 = 0.6.
    EXPECT_FLOAT_EQ(c.position().z, 0.1f + 0.1f + 0.3f);
    EXPECT_FLOAT_EQ(parent->zSize(), 0.6f);
    // World depth adds up through the tree: the later child draws nearer.
    EXPECT_NEAR(KaLayout::worldZ(inner2), 0.2f + 0.2f, 1e-5f);
    EXPECT_GT(KaLayout::worldZ(c), KaLayout::worldZ(inner2));

    // Inserting before a child restacks; an unknown "before" appends.
    KaLayout first, last;
    parent->addChildBefore(&first, &a);
    EXPECT_EQ(parent->child(0), &first);
    parent->updateZ();
    EXPECT_FLOAT_EQ(a.position().z, 0.2f);
    KaLayout stranger;
    // stranger is not a child of parent, so last goes to the end of the children.
    parent->addChildBefore(&last, &stranger);
    EXPECT_EQ(parent->child(parent->childCount() - 1), &last);

    // With b gone, the children are first, a, c and last. c is at 0.1 + 0.1 + 0.1 = 0.3, and the
    // parent's extent is 0.1 + 4 * 0.1 = 0.5.
    parent->removeChild(&b);
    parent->updateZ();
    EXPECT_FLOAT_EQ(c.position().z, 0.3f);
    EXPECT_FLOAT_EQ(parent->zSize(), 0.5f);
    // b is already detached from parent, so its own children must be taken off separately before
    // the stack objects are destroyed.
    b.removeChild(&inner1);
    b.removeChild(&inner2);
    parent->removeChildren();
}

TEST(KaLayout, ChangesAreComputedOnceWhenAsked)
{
    std::unique_ptr<KaLayout> parent = pixelParent(480, 320);
    CountingLayout child;
    parent->addChild(&child);
    child.setSizeType(KaLayout::Percent);
    child.setSize(KaVector3f32(0.5f, 0.5f, 0));
    // Reading the world matrix once computes size, position and matrix, so the counter reset below
    // starts from a settled state.
    child.worldTransformationMatrix();
    child.sizeRuns = child.positionRuns = child.matrixRuns = 0;

    // A change only marks.
    child.setSize(KaVector3f32(0.25f, 0.25f, 0));
    child.setPosition(KaVector3f32(0.0f, 0.0f, 0));
    EXPECT_EQ(child.sizeRuns + child.positionRuns + child.matrixRuns, 0);
    // The next frame's question computes each value once, however often it is asked.
    for (int i = 0; i < 3; ++i) {
        child.worldTransformationMatrix();
        child.size();
        child.position();
    }
    EXPECT_EQ(child.sizeRuns, 1);
    EXPECT_EQ(child.positionRuns, 1);
    EXPECT_EQ(child.matrixRuns, 1);
    // 0.25 of the 480 x 320 parent is 120 x 80.
    expectSize(child, 120, 80);

    // A parent's resize reaches the child when the parent's size is next computed.
    child.sizeRuns = 0;
    parent->setSize(KaVector3f32(800, 600, 0));
    EXPECT_EQ(child.sizeRuns, 0);
    parent->xSize();
    // Reading the parent's size only marks the child; the child's size is computed on the child's
    // own read below, as 0.25 of 800 x 600.
    EXPECT_EQ(child.sizeRuns, 0);
    expectSize(child, 200, 150);
    EXPECT_EQ(child.sizeRuns, 1);
    parent->removeChild(&child);
}

TEST(KaLayout, SignalsFireOnlyOnRealChanges)
{
    std::unique_ptr<KaLayout> parent = pixelParent(480, 320);
    KaLayout child;
    parent->addChild(&child);
    // Settling first keeps the first computation out of the counters created next.
    child.worldTransformationMatrix();
    test::SignalCounter matrix(child.onWorldTransformationMatrixChanged());
    test::SignalCounter moved(child.onPositionChanged());
    test::SignalCounter resized(child.onSizeChanged());

    // Setting the position the layout already has leaves nothing to recompute and fires nothing.
    child.setPosition(child.userPosition());
    child.worldTransformationMatrix();
    EXPECT_EQ(matrix.count, 0);
    EXPECT_EQ(moved.count, 0);

    child.setPosition(KaVector3f32(0.25f, 0.5f, 0));
    child.worldTransformationMatrix();
    child.worldTransformationMatrix();
    EXPECT_EQ(matrix.count, 1);
    EXPECT_EQ(moved.count, 1);

    // Another way to the same computed size fires nothing.
    child.setSize(KaVector3f32(480, 320, 0));
    child.size();
    EXPECT_EQ(resized.count, 1);
    child.setSizeType(KaLayout::Percent);
    child.setSize(KaVector3f32(1, 1, 0));
    child.size();
    EXPECT_EQ(resized.count, 1);
    parent->removeChild(&child);
}

TEST(KaLayout, ScaleAlwaysMarksTheWorldMatrixRotationOnlyOnAChange)
{
    std::unique_ptr<KaLayout> parent = pixelParent(480, 320);
    CountingLayout child;
    parent->addChild(&child);
    child.worldTransformationMatrix();
    child.matrixRuns = 0;

    // Setting the same scale still marks the world matrix; setting the same rotation does not.
    child.setScale(child.scale());
    child.worldTransformationMatrix();
    EXPECT_EQ(child.matrixRuns, 1);
    child.setRotation(child.rotation());
    child.worldTransformationMatrix();
    EXPECT_EQ(child.matrixRuns, 1);
    child.setRotation(KaQuaternion::fromAxisAngle(KaVector3f32(0, 0, 1), 0.5f));
    child.worldTransformationMatrix();
    EXPECT_EQ(child.matrixRuns, 2);
    parent->removeChild(&child);
}

TEST(KaLayout, AnUpdateReenteredFromItsOwnSignalsIsLoggedAndFinishes)
{
    std::unique_ptr<KaLayout> parent = pixelParent(480, 320);
    KaLayout child;
    parent->addChild(&child);
    child.setSizeType(KaLayout::Percent);
    child.setSize(KaVector3f32(0.5f, 0.5f, 0));
    child.size();

    // Computing the child's size asks its parent's, whose signal resizes the child again.
    test::SignalCounter parentResized(parent->onSizeChanged());
    // This action runs inside the parent's size signal and updates the child again while the
    // child's own size update is still running.
    parentResized.action = [&child] {
        child.setSize(KaVector3f32(0.25f, 0.25f, 0));
        child.xSize();
    };
    parent->setSize(KaVector3f32(600, 400, 0));
    child.setSize(KaVector3f32(0.75f, 0.75f, 0));
    {
        test::LogCapture log;
        child.xSize();
        // The re-entered update is logged once and the outer update still finishes.
        EXPECT_EQ(log.text(), "KaLayout::updateSize: Error reentrency detected\n");
    }
    parentResized.action = nullptr;
    // The value set inside the signal wins: 0.25 of 600 x 400 is 150 x 100, not the 0.75 set
    // before.
    expectSize(child, 150, 100);
    parent->removeChild(&child);
}

TEST(KaLayout, OnlyLayoutsWithAParentAreInTheDrawList)
{
    KaLayout layout;
    EXPECT_FALSE(drawListHolds(layout));
    std::unique_ptr<KaLayout> parent = pixelParent(100, 100);
    parent->addChild(&layout);
    EXPECT_TRUE(drawListHolds(layout));
    parent->removeChild(&layout);
    EXPECT_FALSE(drawListHolds(layout));
    {
        // shortLived is destroyed inside this block; the zero child count below shows that its
        // destructor took it out of parent.
        KaLayout shortLived;
        parent->addChild(&shortLived);
    }
    EXPECT_EQ(parent->childCount(), 0u);
}

TEST(KaLayout, DestroyingAParentLeavesItsChildrenDetached)
{
    KaLayout child;
    {
        std::unique_ptr<KaLayout> parent = pixelParent(100, 100);
        parent->addChild(&child);
        EXPECT_EQ(child.parent(), parent.get());
    }
    EXPECT_EQ(child.parent(), nullptr);
    EXPECT_FALSE(drawListHolds(child));
    // Nothing of the parent is left hooked on the child or the other way round.
    child.setSize(KaVector3f32(5, 5, 0));
    expectSize(child, 5, 5);
}

TEST(KaLayout, MouseHitTestInWindowPixelsCountsEdgesAsInside)
{
    KaMainWindow* window = KaSingleton<KaMainWindow>::instance();
    window->setSize(KaVector3f32(200, 100, 0));
    std::unique_ptr<KaLayout> parent = pixelParent(200, 100);
    KaLayout child;
    child.setPositionType(KaLayout::Pixel);
    child.setPosition(KaVector3f32(0, 0, 0));
    child.setSize(KaVector3f32(100, 50, 0));
    // Without a parent the hit test reports false even at the window centre.
    EXPECT_FALSE(child.isMouseIn(KaVector2s32(100, 50))) << "no parent";
    parent->addChild(&child);

    struct Case {
        int x, y;
        bool inside;
    };
    // The 200 x 100 window has its centre at pixel (100, 50). The 100 x 50 child centred there
    // spans columns 50 to 150 and rows 25 to 75, edges included; 49, 151, 24 and 76 fall outside.
    const Case cases[] = {
        {100, 50, true}, {50, 25, true}, {150, 75, true}, {50, 75, true},
        {49, 50, false}, {151, 50, false}, {100, 24, false}, {100, 76, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(child.isMouseIn(KaVector2s32(c.x, c.y)), c.inside) << c.x << "," << c.y;
    parent->removeChild(&child);
}

TEST(KaLayout, TheMainWindowIsTheRootThatLayoutsFollow)
{
    KaMainWindow* window = KaSingleton<KaMainWindow>::instance();
    window->setSize(KaVector3f32(300, 200, 0));
    KaLayout screen;
    screen.setSizeType(KaLayout::Percent);
    screen.setSize(KaVector3f32(1, 1, 0));
    window->addChild(&screen);
    expectSize(screen, 300, 200);

    test::SignalCounter windowResized(window->onSizeChanged());
    window->setSize(KaVector3f32(640, 480, 0));
    EXPECT_EQ(windowResized.count, 1);
    expectSize(screen, 640, 480);
    // The window's size and position are always in pixels.
    window->setSizeType(KaLayout::Percent);
    window->setPositionType(KaLayout::Percent);
    EXPECT_EQ(window->sizeType(), KaLayout::Pixel);
    EXPECT_EQ(window->positionType(), KaLayout::Pixel);
    window->removeChild(&screen);
}
