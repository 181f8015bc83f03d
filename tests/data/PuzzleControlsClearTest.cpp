// The controls a player clicks on the sample's puzzles and on the teapot's question box stand
// clear of everything else drawn. Every puzzle laid on a plain backdrop (a frame, a dial or a
// lock on a gradient or a stone floor), drawn through the real window at the two smallest window
// sizes a player may choose, has under each of its drawn buttons, and within a margin around it,
// no edge of what is drawn beneath (the rim of a frame, a dial's border, another part's
// outline), and no rim running along the bottom or the sides of its screen. (The shelves, the
// orrery and the sky dial lay their buttons on busy pictures by design.) The close button beside
// a document page keeps the margin from the page. The teapot's box keeps the margin from every
// part of the in-game interface, the object in hand included, and the dice's controls keep it
// from the box of the lines spoken.
#include "foundation/KaDeferredDeletion.h"
#include "game/Application.h"
#include "game/GameWarp.h"
#include "media/KaImage.h"
#include "puzzles/LuaPuzzle.h"
#include "puzzles/Puzzles.h"
#include "puzzles/XmlPuzzle.h"
#include "screens/DocumentsBrowser.h"
#include "screens/InventoryMenu.h"
#include "support/FakeClock.h"
#include "support/Framebuffer.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaClickableLayout.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteButton.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"

#include "SampleWindowTest.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The free border kept around a control, in window pixels.
const int kMargin = 8;
// The free band a puzzle's backdrop keeps along the edges of its screen, in window pixels.
const int kScreenMargin = 8;
// Edges along this many pixels of a row or a column, or more, are a rim: a frame's side.
const int kLeastRim = 16;
// The free border kept between the teapot's box and the interface beside it, in window pixels.
const int kBoxMargin = 12;
// A change of colour between two neighbouring pixels by this much or more is an edge.
const int kEdgeStep = 32;
// Edges along fewer pixels than this are a speck of a picture's grain, not an outline.
const int kLeastEdge = 6;

struct Box {
    int left = 0, right = -1, bottom = 0, top = -1;
    bool shown() const { return right >= left; }
    Box grown(int by) const { return {left - by, right + by, bottom - by, top + by}; }
    bool meets(const Box& o) const
    {
        return shown() && o.shown() && left <= o.right && o.left <= right && bottom <= o.top && o.bottom <= top;
    }
};

std::string span(const Box& b)
{
    return "x " + std::to_string(b.left) + ".." + std::to_string(b.right) + ", y " + std::to_string(b.bottom) +
           ".." + std::to_string(b.top);
}

int step(const test::Rgba& a, const test::Rgba& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

bool black(const test::Rgba& c) { return c.r == 0 && c.g == 0 && c.b == 0; }

template <class Size>
class PuzzleControlsClearTest : public test::SampleScreensTest<Size> {
    using Base = test::SampleScreensTest<Size>;

protected:
    using Base::shot;

    // The pixels that change when what show(false) hides is drawn, and the picture without it.
    // The three pictures show one moment: the clock stands still while they are drawn, so a part
    // that plays a movement by it (the radio's blinking talk button) shows the same frame in
    // each however long a picture takes to draw. A pixel that still changes between the two
    // pictures with it is not its.
    Box measure(const std::function<void(bool)>& show, test::Framebuffer* beneath = nullptr)
    {
        const test::FakeClock still;
        show(true);
        const test::Framebuffer with = shot();
        show(false);
        const test::Framebuffer without = shot();
        show(true);
        const test::Framebuffer again = shot();
        Box b{with.width(), -1, with.height(), -1};
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (step(with.at(x, y), without.at(x, y)) >= kEdgeStep && step(with.at(x, y), again.at(x, y)) < kEdgeStep) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.bottom = std::min(b.bottom, y);
                    b.top = std::max(b.top, y);
                }
        if (beneath)
            *beneath = without;
        return b;
    }

    // How many pixels of the box, kept to the picture, lie on an edge drawn in it: a strong
    // change of colour to the pixel beside or above, the black of the window's bands left out.
    static int edgesIn(const test::Framebuffer& picture, const Box& box)
    {
        int edges = 0;
        for (int y = std::max(1, box.bottom); y <= std::min(picture.height() - 1, box.top); ++y)
            for (int x = std::max(1, box.left); x <= std::min(picture.width() - 1, box.right); ++x) {
                const test::Rgba& here = picture.at(x, y);
                for (const test::Rgba& next : {picture.at(x - 1, y), picture.at(x, y - 1)})
                    if (!black(here) && !black(next) && step(here, next) >= kEdgeStep) {
                        ++edges;
                        break;
                    }
            }
        return edges;
    }

    // The first line within kScreenMargin of the bottom or a side of the screen (the largest 3 by
    // 2 rectangle in the middle of the window) along which a rim of the picture runs: a row along
    // the bottom, a column along a side; -1 when there is none. (The top holds the notice strip,
    // which has its own free border.)
    static int rimAlongTheScreensEdges(const test::Framebuffer& picture, std::string& which)
    {
        const int width = std::min(picture.width(), picture.height() * 3 / 2);
        const int height = width * 2 / 3;
        const int left = (picture.width() - width) / 2;
        const int bottom = (picture.height() - height) / 2;
        const auto rim = [](const test::Rgba& a, const test::Rgba& b) {
            return !black(a) && !black(b) && step(a, b) >= kEdgeStep;
        };
        const auto runs = [](int from, int to, const std::function<bool(int)>& rimAt) {
            int run = 0;
            for (int i = from; i <= to; ++i) {
                run = rimAt(i) ? run + 1 : 0;
                if (run >= kLeastRim)
                    return true;
            }
            return false;
        };
        for (int y = bottom + 1; y < bottom + kScreenMargin; ++y)
            if (runs(left, left + width - 1, [&](int x) { return rim(picture.at(x, y), picture.at(x, y - 1)); })) {
                which = "row";
                return y;
            }
        for (int d = 1; d < kScreenMargin; ++d)
            for (int x : {left + d, left + width - d})
                if (runs(bottom, bottom + height - 1, [&](int y) { return rim(picture.at(x, y), picture.at(x - 1, y)); })) {
                    which = "column";
                    return x;
                }
        return -1;
    }

    void expectClear(const std::function<void(bool)>& show, const std::string& what)
    {
        test::Framebuffer beneath(0, 0, 1, 1);
        const Box drawn = measure(show, &beneath);
        if (!drawn.shown())
            return;
        const int edges = edgesIn(beneath, drawn.grown(kMargin));
        EXPECT_LT(edges, kLeastEdge) << what << ", drawn over " << span(drawn) << ", lies over " << edges
                                     << " pixels of edges drawn beneath it or within " << kMargin << " pixels of it";
    }

    // The window pixels (rows counted from the top, as the pointer gives them) where a click
    // lands on the layout.
    Box clickBox(KaLayout* layout)
    {
        Box b{Size::kWidth, -1, Size::kHeight, -1};
        for (int y = 0; y < Size::kHeight; ++y)
            for (int x = 0; x < Size::kWidth; ++x)
                if (layout->isMouseIn(KaVector2s32(x, y))) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.bottom = std::min(b.bottom, y);
                    b.top = std::max(b.top, y);
                }
        return b;
    }

    // The layouts under layout that take clicks and are drawn, the blocker over the whole window
    // left out.
    static void clickables(KaLayout* layout, std::vector<KaLayout*>& found)
    {
        if (!layout->isVisible())
            return;
        if (dynamic_cast<KaClickableLayout*>(layout)) {
            if (layout->name() != "blocker")
                found.push_back(layout);
            return;
        }
        for (KaI3DObject2* child : layout->children())
            if (auto* below = dynamic_cast<KaLayout*>(child))
                clickables(below, found);
    }

    // Opens puzzle number in its variant over the in-game interface, loaded afresh; the layouts
    // it hangs under the application's root (the puzzles built from Lua files) go into tops.
    // Null when the puzzle did not open.
    static Puzzle* openPuzzle(int number, int variant, std::vector<KaLayout*>& tops)
    {
        GameWarp& game = Application::instance()->game();
        KaLayout& root = Application::instance()->rootLayout();
        game.LoadInGame();
        const std::set<KaI3DObject2*> before(root.children().begin(), root.children().end());
        game.puzzleNumber = number;
        game.capillaVariant = variant;
        game.ShowPuzzle();
        for (KaI3DObject2* child : root.children())
            if (!before.count(child))
                if (auto* top = dynamic_cast<KaLayout*>(child))
                    tops.push_back(top);
        Puzzle* puzzle = game.puzzles().byNumber(number);
        return puzzle && puzzle->isOpen() ? puzzle : nullptr;
    }

    static void closePuzzles()
    {
        GameWarp& game = Application::instance()->game();
        game.puzzles().closeAll();
        game.Unload();
        deleteDeferredObjects();
    }
};

TYPED_TEST_SUITE(PuzzleControlsClearTest, test::PlayerWindowSizes);

TYPED_TEST(PuzzleControlsClearTest, EveryPuzzleOnABackdropKeepsItsButtonsAndItsFrameClear)
{
    struct Case {
        int number;
        int variant;
        const char* file; // the XML screen, or null for a Lua one
        // The XML screen's controls drawn as sprites under a plain click area.
        std::vector<const char*> sprites = {};
    };
    const Case cases[] = {
        {0, 0, "Texts/PuzzleCadenas.xml"},   {1, 0, "Texts/PuzzleVoix.xml", {"chat"}}, {2, 0, "Texts/PuzzleCofre.xml"},
        {3, 0, "Texts/PuzzlePuerta.xml"},    {5, 1, "Texts/PuzzleCapilla1.xml"},       {5, 2, "Texts/PuzzleCapilla2.xml"},
        {6, 0, "Texts/PuzzleLiquides.xml"}, {7, 0, nullptr},
    };
    for (const Case& c : cases) {
        const std::string puzzleName = "puzzle " + std::to_string(c.number) + "." + std::to_string(c.variant);
        std::vector<KaLayout*> tops;
        Puzzle* puzzle = this->openPuzzle(c.number, c.variant, tops);
        ASSERT_TRUE(puzzle) << puzzleName;
        int controls = 0;
        if (c.file) {
            auto* xml = dynamic_cast<XmlPuzzle*>(puzzle);
            ASSERT_NE(xml, nullptr) << puzzleName;
            TiXmlDocument document;
            ASSERT_TRUE(document.LoadFile(c.file)) << c.file;
            std::vector<const TiXmlElement*> buttons;
            std::function<void(const TiXmlNode*)> gather = [&](const TiXmlNode* node) {
                for (const TiXmlElement* e = node->FirstChildElement(); e; e = e->NextSiblingElement()) {
                    if (e->ValueStr() == "sprite_button")
                        buttons.push_back(e);
                    gather(e);
                }
            };
            gather(&document);
            for (const TiXmlElement* e : buttons) {
                KaSpriteButton* button = xml->guiObject().spriteButton(e->Attribute("name"));
                ASSERT_NE(button, nullptr) << c.file << ": " << e->Attribute("name");
                ++controls;
                this->expectClear([button](bool on) { button->upSprite.visible = on; },
                                  puzzleName + "'s " + e->Attribute("name"));
            }
            for (const char* name : c.sprites) {
                KaSprite* sprite = xml->guiObject().sprite(name);
                ASSERT_NE(sprite, nullptr) << c.file << ": " << name;
                ++controls;
                this->expectClear([sprite](bool on) { sprite->visible = on; }, puzzleName + "'s " + name);
            }
        } else {
            std::vector<KaLayout*> found;
            for (KaLayout* top : tops)
                this->clickables(top, found);
            for (KaLayout* layout : found) {
                ++controls;
                this->expectClear([layout](bool on) { layout->setVisible(on); },
                                  puzzleName + "'s " + layout->name().c_str());
            }
        }
        EXPECT_GT(controls, 0) << puzzleName << " shows no button";
        std::string which;
        const int line = this->rimAlongTheScreensEdges(this->shot(), which);
        EXPECT_EQ(line, -1) << puzzleName << ": a rim runs along the window's " << which << " " << line << ", within "
                            << kScreenMargin << " pixels of the edge of its screen";
        this->closePuzzles();
    }
}

// A line Odo speaks as the dice open comes up in the box along the bottom of the window over
// the puzzle: every control of the dice keeps the margin from the place the box takes once up
// (the place its guard holds), so that a line spoken never covers one.
TYPED_TEST(PuzzleControlsClearTest, TheDiceControlsStandClearOfTheSpeechBox)
{
    std::vector<KaLayout*> tops;
    ASSERT_TRUE(this->openPuzzle(4, 0, tops));
    std::vector<KaLayout*> controls;
    for (KaLayout* top : tops)
        this->clickables(top, controls);
    EXPECT_GE(controls.size(), 7u) << "the five dice, the OK button and the cross";
    KaLuaGUI speech;
    ASSERT_NE(this->load(speech, "GUI/dialog.lua", "dialogLockButton"), nullptr);
    KaLayout* guard = speech.layout("dialogGuard");
    ASSERT_NE(guard, nullptr);
    const Box place = this->clickBox(guard);
    ASSERT_TRUE(place.shown());
    for (KaLayout* control : controls) {
        const Box drawn = this->clickBox(control);
        EXPECT_FALSE(drawn.grown(kBoxMargin).meets(place))
            << "the dice's " << control->name().c_str() << ", over " << span(drawn) << ", comes within " << kBoxMargin
            << " pixels of the speech box's place, " << span(place);
    }
    this->m_root.removeChildren();
    speech.unload();
    this->closePuzzles();
}

// The sky dial's "?" opens the page of its rule over the dial: the page stands in the middle of
// the window, and every control and label of the puzzle lies wholly under the page or clear of
// it by the margin, so that none shows cut at the page's edge. The controls and labels keep the
// margin from each other (the "?" from the close cross beside it), and the page's own button
// keeps it from the page's border.
TYPED_TEST(PuzzleControlsClearTest, TheSkyDialsRulePageStandsInTheMiddleAndCutsNoControlOrLabel)
{
    std::vector<KaLayout*> tops;
    ASSERT_TRUE(this->openPuzzle(10, 0, tops));
    KaLayout* page = nullptr;
    std::vector<KaLayout*> parts;
    std::function<void(KaLayout*)> gather = [&](KaLayout* layout) {
        if (layout->name() == "diary") {
            page = layout;
            return;
        }
        if (!layout->isVisible())
            return;
        if (dynamic_cast<KaClickableLayout*>(layout) || dynamic_cast<KaTextLayout*>(layout)) {
            if (layout->name() != "blocker")
                parts.push_back(layout);
            return;
        }
        for (KaI3DObject2* child : layout->children())
            if (auto* below = dynamic_cast<KaLayout*>(child))
                gather(below);
    };
    for (KaLayout* top : tops)
        gather(top);
    ASSERT_NE(page, nullptr);
    const Box paper = this->measure([page](bool on) { page->setVisible(on); });
    page->setVisible(false);
    ASSERT_TRUE(paper.shown());
    EXPECT_NEAR(paper.left + paper.right, TypeParam::kWidth - 1, 2)
        << "the rule's page, drawn over " << span(paper) << ", is off the middle of a window " << TypeParam::kWidth
        << " wide";
    std::vector<std::pair<std::string, Box>> drawnParts;
    for (KaLayout* part : parts) {
        const Box drawn = this->measure([part](bool on) { part->setVisible(on); });
        if (drawn.shown())
            drawnParts.emplace_back(part->name().c_str(), drawn);
        const bool under = drawn.left >= paper.left && drawn.right <= paper.right && drawn.bottom >= paper.bottom &&
                           drawn.top <= paper.top;
        EXPECT_TRUE(!drawn.shown() || under || !drawn.grown(kMargin).meets(paper))
            << "the sky dial's " << part->name().c_str() << ", drawn over " << span(drawn)
            << ", is cut by the edge of the rule's page, drawn over " << span(paper);
    }
    for (size_t i = 0; i < drawnParts.size(); ++i)
        for (size_t j = i + 1; j < drawnParts.size(); ++j)
            EXPECT_FALSE(drawnParts[i].second.grown(kMargin).meets(drawnParts[j].second))
                << "the sky dial's " << drawnParts[i].first << ", drawn over " << span(drawnParts[i].second)
                << ", comes within " << kMargin << " pixels of its " << drawnParts[j].first << ", drawn over "
                << span(drawnParts[j].second);
    page->setVisible(true);
    std::vector<KaLayout*> pageControls;
    this->clickables(page, pageControls);
    for (KaLayout* control : pageControls) {
        if (control->name() == "diaryBlocker")
            continue;
        this->expectClear([control](bool on) { control->setVisible(on); },
                          "the rule page's " + std::string(control->name().c_str()));
    }
    this->closePuzzles();
}

// The tool box's column of slots: the selection frame, set on each slot, lies wholly on the
// column's panel, off its border, and a tool in a slot (the oil can, whose picture is round and
// fills its square) lies on the slot's own square with a band of it all round, touching neither
// the panel nor the border beside the square.
TYPED_TEST(PuzzleControlsClearTest, TheToolBoxsFrameAndToolsLieInsideTheirColumnAndSlots)
{
    const test::Rgba border{150, 118, 70, 255};
    const test::Rgba panel{52, 40, 30, 255};
    // The pixels of box (grown by `by`) in picture near one of the colours.
    const auto pixelsOf = [](const test::Framebuffer& picture, const Box& box, int by,
                             std::initializer_list<test::Rgba> colours) {
        int count = 0;
        const Box area = box.grown(by);
        for (int y = std::max(area.bottom, 0); y <= std::min(area.top, picture.height() - 1); ++y)
            for (int x = std::max(area.left, 0); x <= std::min(area.right, picture.width() - 1); ++x)
                for (const test::Rgba& colour : colours)
                    count += step(picture.at(x, y), colour) < 16 ? 1 : 0;
        return count;
    };
    KaLuaGUI tools;
    this->load(tools, "Inventory/ToolBoxGUI.lua", "toolBox");
    KaSpriteLayout* frame = tools.spriteLayout("selectionSprite");
    ASSERT_NE(frame, nullptr);
    int slots = 0;
    for (KaLayout* slot; (slot = tools.layout(("page0Slot" + std::to_string(slots)).c_str())); ++slots) {
        const std::string name = "tool slot " + std::to_string(slots);
        const KaVector3f32 at = slot->userPosition();
        frame->setPosition(KaVector3f32(at.x, at.y, frame->userPosition().z));
        test::Framebuffer beneath(0, 0, 1, 1);
        const Box drawn = this->measure([frame](bool on) { frame->setVisible(on); }, &beneath);
        ASSERT_TRUE(drawn.shown()) << name;
        EXPECT_EQ(pixelsOf(beneath, drawn, 0, {border}), 0)
            << "the selection frame on " << name << ", drawn over " << span(drawn) << ", lies on the column's border";
        frame->setVisible(false);

        KaSpriteLayout tool;
        tool.setSizeType(KaLayout::Percent);
        tool.setSize(KaVector3f32(1, 1, 0));
        ASSERT_TRUE(tool.load("Inventory/Objects/oilcan.png"));
        slot->addChild(&tool);
        const Box can = this->measure([&tool](bool on) { tool.setVisible(on); }, &beneath);
        slot->removeChild(&tool);
        ASSERT_TRUE(can.shown()) << name;
        EXPECT_EQ(pixelsOf(beneath, can, 2, {border, panel}), 0)
            << "the oil can in " << name << ", drawn over " << span(can) << ", comes within 2 pixels of the slot's edge";
        frame->setVisible(true);
    }
    EXPECT_GT(slots, 0);
    this->m_root.removeChildren();
    tools.unload();
    deleteDeferredObjects();
}

// A document page shown over the scene has its close button beside the page, in the window's
// margin: on every page of every document, shown over a grey room, the close button stands clear
// of the page's edge and of everything else drawn beneath it.
TYPED_TEST(PuzzleControlsClearTest, EveryDocumentPagesCloseButtonStandsClearOfThePage)
{
    KaSpriteLayout room;
    ASSERT_TRUE(this->fillWindow(room, 128));
    this->m_root.addChild(&room);
    GameWarp& game = Application::instance()->game();
    game.LoadInGame();
    DocumentsBrowser& browser = game.inventoryMenu().documentsBrowser();
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator("DocumentsBrowser/Documents/en")) {
        const std::string page = entry.path().stem().string();
        const size_t zoomed = page.find("_zoomed_");
        if (entry.path().extension() != ".png" || zoomed == std::string::npos)
            continue;
        browser.ShowDocument(page.substr(0, zoomed).c_str(), std::stoi(page.substr(zoomed + 8)));
        KaButtonLayout* close = browser.zoomGui().buttonLayout("button3");
        EXPECT_NE(close, nullptr) << page;
        if (!close)
            continue;
        ++pages;
        this->expectClear([close](bool on) { close->setVisible(on); }, page + "'s close button");
        browser.HideDocument();
    }
    EXPECT_GT(pages, 0);
    game.Unload();
    deleteDeferredObjects();
    this->m_root.removeChild(&room);
}

TYPED_TEST(PuzzleControlsClearTest, TheTeapotsBoxStandsClearOfTheInGameInterface)
{
    GameWarp& game = Application::instance()->game();
    game.LoadInGame();
    game.SetCurrentObjectSprite("Inventory/Objects/herb.png");
    game.cooking().AskToResetOrAddIngredient("tea", "pot_herb");
    ASSERT_TRUE(game.cooking().isAsking());
    // The box is all the question's layout shows but the dimming blocker under it.
    std::vector<KaLayout*> parts;
    for (KaI3DObject2* child : game.cooking().children())
        if (auto* question = dynamic_cast<KaLayout*>(child))
            for (KaI3DObject2* below : question->children())
                if (auto* part = dynamic_cast<KaLayout*>(below); part && part->name() != "blocker")
                    parts.push_back(part);
    const Box box = this->measure([&parts](bool on) {
        for (KaLayout* part : parts)
            part->setVisible(on);
    });
    ASSERT_TRUE(box.shown());
    // The parts of the interface are measured as they are drawn, without the dimming over them.
    for (KaI3DObject2* child : game.cooking().children())
        if (auto* question = dynamic_cast<KaLayout*>(child))
            for (KaI3DObject2* below : question->children())
                if (auto* part = dynamic_cast<KaLayout*>(below); part && part->name() == "blocker")
                    part->setVisible(false);
    KaLayout* inGame = game.inGameGUI().layout("inGame");
    ASSERT_NE(inGame, nullptr);
    for (KaI3DObject2* child : inGame->children()) {
        auto* part = dynamic_cast<KaLayout*>(child);
        if (!part || !part->isVisible())
            continue;
        const Box drawn = this->measure([part](bool on) { part->setVisible(on); });
        EXPECT_FALSE(drawn.grown(kBoxMargin).meets(box))
            << "the in-game " << part->name().c_str() << ", drawn over " << span(drawn)
            << ", comes within " << kBoxMargin << " pixels of the teapot's box, drawn over " << span(box);
    }
    game.cooking().CloseQuestion();
    game.Unload();
    deleteDeferredObjects();
}

} // namespace
