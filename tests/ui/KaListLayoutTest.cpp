/*
 * Exercises KaListLayout, which spreads its children along the direction vector and keeps the gap
 * between neighbours within minimumMargin and maximumMargin. The list arranges its children only
 * when its own size is set, or when a parent's resize reaches a percent-sized list. The List
 * helper owns leaf children of fixed pixel sizes and converts their centre-relative positions into
 * offsets from the list's left and upper edges. In every case the direction and margins are
 * assigned before the size is set, because assigning those plain fields does not trigger an
 * arrangement.
 */
#include "ui/KaListLayout.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

namespace {

struct Extent {
    float w, h;
};

// A list and its leaf children, each of the given size in pixels.
struct List {
    // Each child is added to the list in vector order, which is also the order along the
    // direction.
    explicit List(const std::vector<Extent>& sizes)
    {
        for (const Extent& s : sizes)
            add(s);
    }
    KaLayout& add(Extent s)
    {
        // The vector owns the layouts while the list holds raw pointers to them. children is
        // declared after list, so its layouts are destroyed before the list.
        children.emplace_back(new KaLayout);
        children.back()->setSize(KaVector3f32(s.w, s.h, 0));
        list.addChild(children.back().get());
        return *children.back();
    }
    // Where child i's centre lies from the list's left and upper edges.
    Extent centre(unsigned i)
    {
        const KaVector3f32 p = children[i]->position();
        // Positions are measured from the list's centre; adding half the list's size turns them
        // into offsets from its edges.
        return {p.x + list.xSize() / 2, p.y + list.ySize() / 2};
    }

    KaListLayout list;
    std::vector<std::unique_ptr<KaLayout>> children;
};

TEST(KaListLayout, NewListStacksDownwardWithoutBounds)
{
    KaListLayout list;
    EXPECT_EQ(list.direction, KaVector3f32(0, 1, 0));
    // The defaults act as no bound: gaps may shrink to any overlap and grow without limit.
    EXPECT_EQ(list.minimumMargin, KaVector3f32(-1000000, -1000000, -1000000));
    EXPECT_EQ(list.maximumMargin, KaVector3f32(FLT_MAX, FLT_MAX, FLT_MAX));
}

TEST(KaListLayout, PlacesChildrenForEachDirectionAndMargin)
{
    const KaVector3f32 down(0, 1, 0);
    const KaVector3f32 right(1, 0, 0);
    const KaVector3f32 noMin(-1000000, -1000000, -1000000);
    const KaVector3f32 noMax(FLT_MAX, FLT_MAX, FLT_MAX);
    struct Case {
        const char* what;
        KaVector3f32 direction, minimumMargin, maximumMargin;
        Extent list;
        std::vector<Extent> children;
        Extent size;                 // the list's size once arranged
        std::vector<Extent> centres; // each child's centre from the list's left and upper edges
    };
    // Worked numbers. Three 40-tall children in 180 leave 60 free, two gaps of 30, so the centres
    // are at 20, 90 and 160. A maximum margin of 0.02 caps each gap at 0.02 * 180 = 3.6, so the
    // list shrinks to 120 + 7.2 = 127.2. Three 80-tall children overlap by 30 each; a minimum
    // margin of 0 clamps the gaps to 0, and the list grows to 240. Widths of 60 spread across as
    // well: 40 free, gaps of 20, centres at 30, 50 and 70.
    const Case cases[] = {
        {"free height spread between the children", down, noMin, noMax, {100, 180},
         {{100, 40}, {100, 40}, {100, 40}}, {100, 180}, {{50, 20}, {50, 90}, {50, 160}}},
        {"maximum margin holds the spacing and the list shrinks", down, noMin, KaVector3f32(FLT_MAX, 0.02f, FLT_MAX),
         {100, 180}, {{100, 40}, {100, 40}, {100, 40}}, {100, 127.2f}, {{50, 20}, {50, 63.6f}, {50, 107.2f}}},
        {"horizontal list", right, noMin, noMax, {180, 100},
         {{40, 100}, {40, 100}, {40, 100}}, {180, 100}, {{20, 50}, {90, 50}, {160, 50}}},
        {"children too tall overlap by the missing space", down, noMin, noMax, {100, 180},
         {{100, 80}, {100, 80}, {100, 80}}, {100, 180}, {{50, 40}, {50, 90}, {50, 140}}},
        {"minimum margin keeps them apart and the list grows", down, KaVector3f32(-1000000, 0, 0), noMax, {100, 180},
         {{100, 80}, {100, 80}, {100, 80}}, {100, 240}, {{50, 40}, {50, 120}, {50, 200}}},
        {"spacing spreads across the direction too", down, noMin, noMax, {100, 180},
         {{60, 40}, {60, 40}, {60, 40}}, {100, 180}, {{30, 20}, {50, 90}, {70, 160}}},
        {"a zero x bound keeps one column", down, noMin, KaVector3f32(0, FLT_MAX, FLT_MAX), {100, 180},
         {{60, 40}, {60, 40}, {60, 40}}, {60, 180}, {{30, 20}, {30, 90}, {30, 160}}},
        {"diagonal direction", KaVector3f32(1, 1, 0), noMin, noMax, {100, 100},
         {{40, 20}, {40, 20}}, {100, 100}, {{20, 10}, {80, 90}}},
        {"children of different sizes", down, noMin, noMax, {100, 100},
         {{20, 10}, {100, 30}, {50, 20}}, {100, 100}, {{10, 5}, {50, 10 + 20 + 15}, {25, 100 - 10}}},
        {"one child: no spacing, the list takes its size", down, noMin, noMax, {100, 180},
         {{70, 30}}, {70, 30}, {{35, 15}}},
        {"no child: the list becomes empty", down, noMin, noMax, {100, 180}, {}, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        List l(c.children);
        l.list.direction = c.direction;
        l.list.minimumMargin = c.minimumMargin;
        l.list.maximumMargin = c.maximumMargin;
        // Setting the size is what triggers the arrangement, so it comes after the fields above.
        l.list.setSize(KaVector3f32(c.list.w, c.list.h, 0));
        EXPECT_NEAR(l.list.xSize(), c.size.w, 1e-3);
        EXPECT_NEAR(l.list.ySize(), c.size.h, 1e-3);
        for (unsigned i = 0; i < c.centres.size(); ++i) {
            const Extent at = l.centre(i);
            EXPECT_NEAR(at.w, c.centres[i].w, 1e-3) << "child " << i;
            EXPECT_NEAR(at.h, c.centres[i].h, 1e-3) << "child " << i;
        }
    }
}

TEST(KaListLayout, ArrangementWaitsForTheListsOwnSizeChange)
{
    List l({{100, 40}, {100, 40}});
    l.list.setSize(KaVector3f32(100, 180, 0));
    EXPECT_EQ(l.list.ySize(), 180);
    // The list reports the size the user set, with z kept at 1, even though it computed the
    // arrangement from it.
    EXPECT_EQ(l.list.userSize(), KaVector3f32(100, 180, 1)); // the user's size is given back

    KaLayout& late = l.add({100, 40});
    l.children[0]->setSize(KaVector3f32(100, 100, 0));
    // Adding a child or resizing one does not rearrange the list: the list size stays 180 and
    // child 1 stays at 160.
    EXPECT_EQ(l.list.ySize(), 180);
    EXPECT_NEAR(l.centre(1).h, 160, 1e-3);
    EXPECT_NEAR(l.centre(2).h, 90, 1e-3); // the late child sits where a new layout sits: centred
    EXPECT_EQ(late.positionType(), KaLayout::Percent);

    l.list.setSize(KaVector3f32(100, 200, 0));
    EXPECT_EQ(l.list.ySize(), 200);
    EXPECT_NEAR(l.centre(0).h, 50, 1e-3);
    // After the resize to 200 the heights sum to 100 + 40 + 40 = 180, leaving 20 free and gaps of
    // 10. The centres are at 50, 100 + 10 + 20 = 130 and 200 - 20 = 180.
    EXPECT_NEAR(l.centre(1).h, 100 + 10 + 20, 1e-3);
    EXPECT_NEAR(l.centre(2).h, 200 - 20, 1e-3);
}

TEST(KaListLayout, ParentResizeRearrangesAPercentList)
{
    KaLayout parent;
    parent.setSize(KaVector3f32(200, 100, 0));
    List l({{50, 20}, {50, 20}});
    parent.addChild(&l.list);
    l.list.setSizeType(KaLayout::Percent);
    l.list.setSize(KaVector3f32(0.5f, 1, 0));
    // The list is 0.5 x 1 of the 200 x 100 parent, so it is 100 tall. Two 20-tall children leave
    // gaps of 60, putting child 1 at 20 + 60 + 10 = 90.
    EXPECT_NEAR(l.centre(1).h, 90, 1e-3);
    parent.setSize(KaVector3f32(200, 60, 0));
    // Reading the parent's size passes its new height of 60 to the list. The list then rearranges
    // with a gap of 20, moving child 1 to 50.
    parent.ySize(); // as the frame's draw would: the parent's new size reaches the list
    EXPECT_NEAR(l.list.ySize(), 60, 1e-3);
    EXPECT_NEAR(l.centre(1).h, 50, 1e-3);
    EXPECT_EQ(l.list.sizeType(), KaLayout::Percent);
}

TEST(KaListLayout, LayoutChildrenArePlacedInPercentOthersByTheirCentre)
{
    KaListLayout list;
    KaLayout layout;
    layout.setPositionType(KaLayout::Pixel);
    layout.setSize(KaVector3f32(100, 40, 0));
    Ka3DObject2 node;
    node.setSize(KaVector3f32(100, 40, 0));
    list.addChild(&layout);
    list.addChild(&node);
    list.setSize(KaVector3f32(100, 180, 0));
    EXPECT_EQ(list.ySize(), 180);
    // A layout child is switched to percent placement: y = 20 / 180 is its centre over the list
    // height. Its x of 0.5 is the middle.
    EXPECT_EQ(layout.positionType(), KaLayout::Percent);
    EXPECT_NEAR(layout.userPosition().x, 0.5f, 1e-6);
    EXPECT_NEAR(layout.userPosition().y, 20.0f / 180, 1e-6);
    // A node that is no layout gets its offset plus half its size as they are.
    EXPECT_EQ(node.position().x, 50);
    // The gap is 180 - 80 = 100, so the node's y is 40 + 100 + 20 = 160.
    EXPECT_EQ(node.position().y, 40 + 100 + 20);
}

TEST(KaListLayout, EmptyChildGivesAnEmptyListWithoutDividingByZero)
{
    List l({{0, 0}});
    l.list.setSize(KaVector3f32(100, 180, 0));
    // A single child of no size makes the list 0 x 0; the child keeps the default centre 0.5 and
    // is not divided by the zero extent.
    EXPECT_EQ(l.list.xSize(), 0);
    EXPECT_EQ(l.list.ySize(), 0);
    EXPECT_EQ(l.children[0]->userPosition().x, 0.5f);
    EXPECT_EQ(l.children[0]->userPosition().y, 0.5f);
}

} // namespace
