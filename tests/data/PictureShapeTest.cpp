// Every picture keeps the shape it is drawn in whatever the window's: at the design's 3 by 2, at
// the 4 by 3 of 800 x 600, at a 16 by 9 full screen and in a window taller than wide, the strips'
// pages, the in-game interface's round buttons and gauge, the bag's slots and buttons, the
// questions' boxes, a zoomed document, the garden gate's rings and the boards' emblem as it
// turns are drawn as wide as their design has them against their height, within a pixel each
// way, and whole inside the window.
// Each part is found by drawing the window with it and without it.
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaPath.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaTimer.h"
#include "game/Application.h"
#include "game/GameWarp.h"
#include "media/KaImage.h"
#include "media/KaSoundManager.h"
#include "puzzles/PuzzlePuerta.h"
#include "puzzles/Puzzles.h"
#include "screens/BD.h"
#include "script/KaXMLGUI.h"
#include "support/FakeClock.h"
#include "ui/KaAnimation.h"
#include "ui/KaInputMgr.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteLayout.h"

#include "SampleWindowTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

// The two player sizes, a 16 by 9 full screen and a window taller than wide.
using ShapeWindowSizes = ::testing::Types<test::WindowSize<960, 640>, test::WindowSize<800, 600>,
                                          test::WindowSize<1280, 720>, test::WindowSize<600, 800>>;

// The pixels that change when a part is drawn.
struct Extent {
    int left = 0, right = -1, bottom = 0, top = -1;
    bool shown() const { return right >= 0; }
    int width() const { return right - left + 1; }
    int height() const { return top - bottom + 1; }
};

template <class Size>
class PictureShapeTest : public test::SampleWindowTest<Size> {
protected:
    // Where the window changes as show(true) draws a part and show(false) hides it.
    Extent measure(const std::function<void(bool)>& show)
    {
        const auto [with, without] = this->shotsWithAndWithout(show);
        Extent extent{with.width(), -1, with.height(), -1};
        for (int y = 0; y < with.height(); ++y) {
            for (int x = 0; x < with.width(); ++x) {
                if (test::near(with.at(x, y), without.at(x, y), 24))
                    continue;
                extent.left = std::min(extent.left, x);
                extent.right = std::max(extent.right, x);
                extent.bottom = std::min(extent.bottom, y);
                extent.top = std::max(extent.top, y);
            }
        }
        return extent;
    }

    // The part is drawn across : up, within a pixel each way (its edge pixels may blend with what
    // lies beside it), and (when whole) clear of the window's edges, so that nothing of it is cut
    // off.
    void expectShape(const Extent& part, int across, int up, const std::string& what, bool whole = true)
    {
        ASSERT_TRUE(part.shown()) << what << " shows nothing";
        const std::string drawn = what + " drawn x " + std::to_string(part.left) + ".." + std::to_string(part.right)
                                  + ", y " + std::to_string(part.bottom) + ".." + std::to_string(part.top);
        EXPECT_NEAR(part.width() * up, part.height() * across, across + up)
            << drawn << ", not " << across << " by " << up;
        if (whole) {
            const bool inside =
                part.left > 0 && part.bottom > 0 && part.right < Size::kWidth - 1 && part.top < Size::kHeight - 1;
            EXPECT_TRUE(inside) << drawn << ", cut by the window's edge";
        }
    }

    void expectLayoutShape(KaLuaGUI& gui, const char* name, int across, int up, bool whole = true)
    {
        KaLayout* layout = gui.layout(name);
        ASSERT_NE(layout, nullptr) << name;
        expectShape(measure([layout](bool on) { layout->setVisible(on); }), across, up, name, whole);
    }
};

TYPED_TEST_SUITE(PictureShapeTest, ShapeWindowSizes);

// The opening strip's first page is drawn 3 by 2 whole in the window, its next button keeps its
// 48 x 32 shape, and the black bands beside the page hide what lies under the strip.
TYPED_TEST(PictureShapeTest, AStripPageKeepsItsShapeBetweenBands)
{
    KaSpriteLayout under;
    ASSERT_TRUE(this->fillWindow(under, 255));
    this->m_root.addChild(&under);

    BD& strips = Application::instance()->game().comicStrips();
    strips.placeAt(KaLayout::worldZ(this->m_root) + this->m_root.zSize());
    test::FakeClock clock;
    const auto frame = [&] {
        this->playFrame(clock);
    };
    strips.Display("intro", 2, false);
    const auto whole = [&strips] { return strips.nextButton().upSprite.visible && !strips.fade().isRunning(); };
    for (int turn = 0; turn < 200 && !whole(); ++turn) {
        frame();
        // The narration, which plays in real time, holds the page until the test is done.
        if (strips.pageSound().isPlaying())
            strips.pageSound().pause();
    }
    ASSERT_TRUE(whole()) << "the first page is never whole";
    ASSERT_EQ(strips.pageIndex(), 0);

    KaSprite& page = strips.pageSprite(0);
    const Extent drawn = this->measure([&page](bool on) { page.visible = on; });
    this->expectShape(drawn, 3, 2, "the ferry's page", false);
    // As large as the window lets it be, in its middle.
    EXPECT_TRUE(drawn.width() >= TypeParam::kWidth - 1 || drawn.height() >= TypeParam::kHeight - 1)
        << "the page is " << drawn.width() << " x " << drawn.height();
    EXPECT_NEAR(drawn.left, TypeParam::kWidth - 1 - drawn.right, 1);
    EXPECT_NEAR(drawn.bottom, TypeParam::kHeight - 1 - drawn.top, 1);
    this->expectShape(this->measure([&strips](bool on) { strips.nextButton().setVisible(on); }), 3, 2,
                      "the next button");

    // Nothing of the white under the strip shows beside the page.
    const test::Framebuffer window = this->shot();
    int whitePixels = 0;
    for (int y = 0; y < window.height(); ++y) {
        for (int x = 0; x < window.width(); ++x) {
            const bool onPage = x >= drawn.left && x <= drawn.right && y >= drawn.bottom && y <= drawn.top;
            if (!onPage && test::near(window.at(x, y), test::Rgba{255, 255, 255, 255}, 24))
                ++whitePixels;
        }
    }
    EXPECT_EQ(whitePixels, 0) << "what lies under the strip shows beside its page";

    strips.Unload();
    this->m_root.removeChildren();
}

// The in-game interface lies over the whole window, as the scene does, and its round buttons,
// the slot of the object in hand and the gauge keep their shapes.
TYPED_TEST(PictureShapeTest, TheInGameButtonsAndGaugeKeepTheirShapes)
{
    KaLuaGUI gui;
    ASSERT_NE(this->load(gui, "GUI/InGame.lua", "inGame"), nullptr);
    this->expectLayoutShape(gui, "inventoryButton", 1, 1);
    this->expectLayoutShape(gui, "helpButton", 1, 1);
    this->expectLayoutShape(gui, "currentObjectFrame", 1, 1);
    this->expectLayoutShape(gui, "healthEmpty", 16, 72);
    this->expectLayoutShape(gui, "skipVideoButton", 2, 1);
    this->m_root.removeChildren();
    gui.unload();
    deleteDeferredObjects();
}

// The bag, its menu and its tool box lie on the screen's 3 by 2 plate: its slots and their
// selection frame stay square, whole in the window, its close buttons round; the questions the
// menus and the teapot ask keep their boxes' shapes, and the orrery its close button and mass
// boxes; a zoomed document keeps its picture's 4 by 3.
TYPED_TEST(PictureShapeTest, TheBagAndTheBoxesOverTheGameKeepTheirShapes)
{
    struct Part {
        const char* name;
        int across;
        int up;
        bool whole;
    };
    struct Screen {
        const char* file;
        const char* top;
        std::vector<Part> parts;
    };
    const Screen screens[] = {
        {"Inventory/Inventory.lua", "inventory", {{"plate", 3, 2, false}, {"selectionSprite", 1, 1, true}}},
        {"InventoryMenu/InventoryMenu.lua", "inventoryMenu", {{"quitButton", 1, 1, true}}},
        {"Inventory/ToolBoxGUI.lua", "toolBox", {{"plate", 3, 2, false}, {"quit", 1, 1, true}}},
        // Answers of 0.2 x 0.09 of the 480 x 320 screen, and of 76 x 30 units.
        {"GUI/ConfirmNewGame.lua", "confirm", {{"yes", 10, 3, true}}},
        {"Cooking/CookingGUI.lua", "cooking", {{"cancel", 76, 30, true}}},
        // The orrery's close button is round, its mass boxes 48 x 44 units.
        {"GUI/PuzzlePlanets.lua", "puzzlePlanets", {{"quitButton", 1, 1, true}, {"bigMasseButton", 48, 44, true}}},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.file);
        KaLuaGUI gui;
        ASSERT_NE(this->load(gui, screen.file, screen.top), nullptr);
        for (const Part& part : screen.parts)
            this->expectLayoutShape(gui, part.name, part.across, part.up, part.whole);
        // A slot draws what it holds over the whole of it: here a picture of its frame's.
        for (int s = 0; KaLayout* slot = gui.layout(("page0Slot" + std::to_string(s)).c_str()); ++s) {
            KaSpriteLayout held;
            held.setSizeType(KaLayout::Percent);
            held.setSize(KaVector3f32(1, 1, 0));
            ASSERT_TRUE(held.load(KaString("2D/Inventory/Selection.png")));
            slot->addChild(&held);
            this->expectShape(this->measure([&held](bool on) { held.setVisible(on); }), 1, 1,
                              "the slot " + std::to_string(s));
            slot->removeChild(&held);
        }
        this->m_root.removeChildren();
        gui.unload();
        deleteDeferredObjects();
    }

    KaLuaGUI documents;
    ASSERT_NE(this->load(documents, "DocumentsBrowser/DocumentsBrowser.lua", "zoomed"), nullptr);
    KaSpriteLayout* zoomed = documents.spriteLayout("zoomedSprite");
    ASSERT_NE(zoomed, nullptr);
    zoomed->load(KaPath("DocumentsBrowser/Documents/en/star_chart_zoomed_0.png"));
    this->expectShape(this->measure([zoomed](bool on) { zoomed->setVisible(on); }), 4, 3, "the star chart");
    this->m_root.removeChildren();
    documents.unload();
    deleteDeferredObjects();
}

// The emblem on the boards of the screen transition, a round picture sized in pixels, stays round
// as it turns on the closed upper board (drawn plain): at rest, an eighth and a quarter of a turn.
TYPED_TEST(PictureShapeTest, TheBoardsEmblemStaysRoundAsItTurns)
{
    KaLuaGUI gui;
    ASSERT_NE(this->load(gui, "GUI/RotationAnim.lua", "rotationAnim"), nullptr);
    KaSpriteLayout* upperBoard = gui.spriteLayout("plancheHaut");
    KaLayout* emblem = gui.layout("center");
    ASSERT_TRUE(upperBoard && emblem);
    upperBoard->setPosition(KaVector3f32(0.5f, 0.25f, 0));
    // A plain board, against which every pixel of the emblem shows.
    KaImage plain;
    create(6, plain, 8, 8, KaIntrusivePtr<KaPalette>());
    plain.fill(128, 128, 128, 255);
    ASSERT_TRUE(upperBoard->loadFromImage(plain));
    for (const float degrees : {0.0f, 45.0f, 90.0f}) {
        emblem->setRotation(KaQuaternion::fromAxisAngle(KaVector3f32(0, 0, 1), degrees * float(M_PI) / 180.0f));
        this->expectLayoutShape(gui, "center", 1, 1);
    }
    this->m_root.removeChildren();
    gui.unload();
    deleteDeferredObjects();
}

// The garden gate, opened as the story opens it, draws its outer ring round whole in the window.
TYPED_TEST(PictureShapeTest, TheGardenGatesRingsStayRound)
{
    PuzzlePuerta& gate = this->openGardenGate();
    GameWarp& game = Application::instance()->game();
    ASSERT_TRUE(gate.isOpen());
    KaSprite* mars = gate.guiObject().sprite("marte");
    ASSERT_NE(mars, nullptr);
    this->expectShape(this->measure([mars](bool on) { mars->visible = on; }), 1, 1, "the gate's Mars ring");
    gate.close();
    game.Unload();
    deleteDeferredObjects();
}

} // namespace
