// Notices show in the strip along the top of the screen, over whatever screen is open, and a
// puzzle opened by a click often opens with one. Every puzzle the scripts open, drawn through the
// real window at the two smallest window sizes a player may choose, keeps the rows under each
// notice file's strip, and a margin around it, free of its frames, its controls and its texts:
// under the strip lies only the puzzle's backdrop, with no edge running along a row there (the
// top or bottom rim of a frame, a button or a line of text).
#include "foundation/KaDeferredDeletion.h"
#include "game/Application.h"
#include "game/GameWarp.h"
#include "puzzles/Puzzles.h"
#include "screens/Inventory.h"
#include "screens/InventoryMenu.h"
#include "screens/ToolBox.h"
#include "support/Framebuffer.h"

#include "SampleWindowTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The free border kept around a notice, in window pixels.
const int kMargin = 4;
// A change of colour between two pixels one above the other by this much or more is an edge.
const int kEdgeStep = 32;
// A run of edges along this many pixels of a row, or more, is a rim: the straight top of a frame
// runs along the whole row, the curved top of a ring along its highest rows only, for a few tens
// of pixels; a star or a speck of a picture's grain is narrower.
const int kLeastRun = 16;

struct Rect {
    int left = 0, right = -1, bottom = 0, top = -1;
};

int step(const test::Rgba& a, const test::Rgba& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The pixels that change when what show(false) hides is drawn, as drawn in the window.
template <class Draw>
Rect changed(Draw draw, const std::function<void(bool)>& show)
{
    show(true);
    const test::Framebuffer with = draw();
    show(false);
    const test::Framebuffer without = draw();
    Rect r{with.width(), -1, with.height(), -1};
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (step(with.at(x, y), without.at(x, y)) >= kEdgeStep) {
                r.left = std::min(r.left, x);
                r.right = std::max(r.right, x);
                r.bottom = std::min(r.bottom, y);
                r.top = std::max(r.top, y);
            }
    return r;
}

// Whether two pixels one above the other are on either side of an edge drawn by the puzzle: the
// black bands the window's shape leaves around a puzzle are not the puzzle's.
bool isRim(const test::Rgba& a, const test::Rgba& b)
{
    const auto black = [](const test::Rgba& c) { return c.r == 0 && c.g == 0 && c.b == 0; };
    return !black(a) && !black(b) && step(a, b) >= kEdgeStep;
}

template <class Size>
class NoticeStripClearTest : public test::SampleScreensTest<Size> {
    using Base = test::SampleScreensTest<Size>;

protected:
    using Base::shot;

    // Where each notice file's strip is drawn.
    std::vector<std::pair<std::string, Rect>> strips()
    {
        std::vector<std::pair<std::string, Rect>> found;
        for (const char* file : {"GUI/NotifyObject.lua", "GUI/NotifyHowTo.lua", "GUI/NotifyBrief.lua"}) {
            KaLuaGUI gui;
            KaLayout* notice = this->load(gui, file, "notify");
            if (notice) {
                found.emplace_back(file, changed([this] { return shot(); },
                                                 [notice](bool on) { notice->setVisible(on); }));
                EXPECT_GE(found.back().second.right, 0) << file << " draws nothing";
            }
            this->m_root.removeChildren();
            gui.unload();
            deleteDeferredObjects();
        }
        return found;
    }

    // The first row under the strip, with its margin, along which a rim runs in the picture; -1
    // when there is none (rows count up from the window's bottom).
    static int rimRow(const test::Framebuffer& picture, const Rect& strip)
    {
        const int left = std::max(0, strip.left - kMargin);
        const int right = std::min(picture.width() - 1, strip.right + kMargin);
        const int bottom = std::max(1, strip.bottom - kMargin);
        const int top = std::min(picture.height() - 1, strip.top + kMargin);
        for (int y = bottom; y <= top; ++y) {
            int run = 0;
            for (int x = left; x <= right; ++x) {
                run = isRim(picture.at(x, y), picture.at(x, y - 1)) ? run + 1 : 0;
                if (run >= kLeastRun)
                    return y;
            }
        }
        return -1;
    }

    // No rim of the window's picture runs under any of the strips, with their margin.
    void expectClear(const std::vector<std::pair<std::string, Rect>>& strips, const std::string& what)
    {
        const test::Framebuffer picture = shot();
        for (const auto& strip : strips) {
            const Rect& s = strip.second;
            const int row = rimRow(picture, s);
            EXPECT_EQ(row, -1) << what << ": a rim runs along the window's row " << row << " under " << strip.first
                               << ", drawn over x " << s.left << ".." << s.right << ", y " << s.bottom << ".."
                               << s.top;
        }
    }

    // A screen of the game drawn alone over the window, where the game hangs it over the scene:
    // taken from its owner for the time of expectClear, between open and close.
    void expectClearAlone(KaI3DObject2& screen, const std::function<void()>& open, const std::function<void()>& close,
                          const std::string& what)
    {
        const auto strips = this->strips();
        ASSERT_FALSE(strips.empty());
        KaI3DObject2* owner = screen.parent();
        if (owner)
            owner->removeChild(&screen);
        this->m_root.addChild(&screen);
        open();
        expectClear(strips, what);
        close();
        this->m_root.removeChild(&screen);
        if (owner)
            owner->addChild(&screen);
    }
};

TYPED_TEST_SUITE(NoticeStripClearTest, test::PlayerWindowSizes);

TYPED_TEST(NoticeStripClearTest, EveryPuzzleKeepsTheNoticeStripClear)
{
    const auto strips = this->strips();
    ASSERT_FALSE(strips.empty());
    GameWarp& game = Application::instance()->game();
    game.LoadInGame();
    struct Case {
        int number;
        int variant;
        const char* name;
    };
    const Case cases[] = {
        {0, 0, "the padlock"}, {1, 0, "the radio"},      {2, 0, "the sea chest"},   {3, 0, "the garden gate"},
        {4, 0, "the dice"},    {5, 2, "the hatch"},      {6, 0, "the well"},        {7, 0, "the floor star"},
        {8, 0, "the shelves"}, {9, 0, "the orrery"},     {10, 0, "the sky dial"},
    };
    for (const Case& c : cases) {
        game.puzzleNumber = c.number;
        game.capillaVariant = c.variant;
        game.ShowPuzzle();
        Puzzle* puzzle = game.puzzles().byNumber(c.number);
        ASSERT_NE(puzzle, nullptr) << c.name;
        EXPECT_TRUE(puzzle->isOpen()) << c.name;
        this->expectClear(strips, c.name);
        game.puzzles().closeAll();
        deleteDeferredObjects();
    }
    game.Unload();
    deleteDeferredObjects();
}

// The tool box opens on a close-up of the scene (the gallery's lamp) with a notice saying what
// it wants: nothing of its panel's frame, the close-up's frame, the tool column or their controls
// lies under the strip and its margin.
TYPED_TEST(NoticeStripClearTest, TheToolBoxCloseUpBeginsBelowTheNoticeStrip)
{
    GameWarp& game = Application::instance()->game();
    game.LoadInGame();
    ToolBox& box = game.inventoryMenu().inventory().toolBox();
    this->expectClearAlone(
        box,
        [&box] {
            box.Show();
            box.ShowZoom("lamp");
            EXPECT_TRUE(box.isShown());
        },
        [&box] { box.Hide(); }, "the tool box");
    game.Unload();
    deleteDeferredObjects();
}

// A notice (an object taken, a note of the story) may show while the bag is open: nothing of the
// bag's panel, its slots or its buttons lies under the strip and its margin.
TYPED_TEST(NoticeStripClearTest, TheBagBeginsBelowTheNoticeStrip)
{
    GameWarp& game = Application::instance()->game();
    game.LoadInGame();
    InventoryMenu& menu = game.inventoryMenu();
    this->expectClearAlone(
        menu,
        [&menu] {
            EXPECT_TRUE(menu.Open());
            EXPECT_TRUE(menu.isOpen());
        },
        [&menu] { menu.Close(); }, "the bag");
    game.Unload();
    deleteDeferredObjects();
}

} // namespace
