// Every text the sample shows on its flat screens is legible: drawn through the sample's own GUI
// files into the real window at the two smallest window sizes a player may choose, each text's
// ink stands out from everything around it (the WCAG contrast ratio of at least 4.5 to 1 between
// the ink and each pixel behind the text and within a margin around it), and that margin lies
// inside the window. The text's pixels are found by drawing the screen with the text and again
// without it; what changed is the text, the second picture is what lies behind it.
#include "foundation/KaCore.h"
#include "foundation/KaDeferredDeletion.h"
#include "foundation/KaQuaternion.h"
#include "foundation/KaSingleton.h"
#include "foundation/KaTimer.h"
#include "game/Application.h"
#include "game/FreshApplication.h"
#include "game/GameWarp.h"
#include "game/LoadingMenu.h"
#include "game/MainMenu.h"
#include "puzzles/LuaPuzzle.h"
#include "puzzles/PuzzlePuerta.h"
#include "puzzles/Puzzles.h"
#include "puzzles/XmlPuzzle.h"
#include "screens/BD.h"
#include "script/KaLuaGUI.h"
#include "script/KaXMLGUI.h"
#include "support/FakeClock.h"
#include "support/Framebuffer.h"
#include "support/LogCapture.h"
#include "media/KaImage.h"
#include "media/KaSoundManager.h"
#include "puzzles/PuzzleNumbers.h"
#include "puzzles/PuzzlePlanets.h"
#include "platform/PlatformEvent.h"
#include "ui/KaAnimation.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaClickableLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaInputMgr.h"
#include "ui/KaSprite.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"

#include "SampleWindowTest.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

const double kLeastContrast = 4.5;
// The free border every text keeps around its ink, in window pixels.
const int kMargin = 8;
// The free border a panel keeps to the window's edges, in window pixels.
const int kPanelMargin = 16;
// A pixel whose colour moves by less than this between the two pictures is not the text's.
const int kInkThreshold = 24;
// The free room a label keeps inside the picture it is written on, clear of the edges drawn in
// it (its frame, its sign), in window pixels: at each end of its lines, and above and below them.
const int kLabelEndRoom = 12;
const int kLabelRowRoom = 6;
// A change of colour between two neighbouring pixels by this much or more is an edge.
const int kEdgeStep = 32;
// Edges along fewer pixels than this are a speck of a picture's grain, not an outline.
const int kLeastEdge = 6;

double luminance(const test::Rgba& c)
{
    auto linear = [](uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(const test::Rgba& a, const test::Rgba& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

int difference(const test::Rgba& a, const test::Rgba& b)
{
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// What one text looks like on the screen.
struct Reading {
    bool shown = false;       // some pixel changed with the text
    bool inside = true;       // its ink and margin lie within the window
    double contrast = 0.0;    // the least ratio between its ink and what lies behind and around it
    test::Rgba ink;
    test::Rgba worst;         // the pixel behind or around the text nearest the ink
    int left = 0, right = -1, bottom = 0, top = -1; // the pixels that changed, margin left out
};

// Compares the picture with the text and the one without it.
Reading read(const test::Framebuffer& with, const test::Framebuffer& without)
{
    Reading reading;
    int left = with.width(), right = -1, bottom = with.height(), top = -1;
    int strongest = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const int d = difference(with.at(x, y), without.at(x, y));
            if (d < kInkThreshold)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
            if (d > strongest) {
                strongest = d;
                reading.ink = with.at(x, y);
            }
        }
    }
    if (right < 0)
        return reading;
    reading.shown = true;
    reading.left = left;
    reading.right = right;
    reading.bottom = bottom;
    reading.top = top;
    left -= kMargin;
    right += kMargin;
    bottom -= kMargin;
    top += kMargin;
    reading.inside = left >= 0 && bottom >= 0 && right < with.width() && top < with.height();
    reading.contrast = 1e9;
    for (int y = std::max(0, bottom); y <= std::min(top, with.height() - 1); ++y) {
        for (int x = std::max(0, left); x <= std::min(right, with.width() - 1); ++x) {
            const double ratio = contrast(reading.ink, without.at(x, y));
            if (ratio < reading.contrast) {
                reading.contrast = ratio;
                reading.worst = without.at(x, y);
            }
        }
    }
    return reading;
}

// The pixels a reading spans, for a message.
std::string span(const Reading& r)
{
    return "x " + std::to_string(r.left) + ".." + std::to_string(r.right) + ", y " + std::to_string(r.bottom) + ".."
           + std::to_string(r.top);
}

// How many pixels of the picture within the label's free room around the ink, kept to the
// picture's span, lie on an edge drawn in it: a strong change of colour from the pixel beside or
// below.
int edgesAround(const test::Framebuffer& picture, const Reading& ink, const Reading& drawn)
{
    int edges = 0;
    const int bottom = std::max(drawn.bottom + 1, ink.bottom - kLabelRowRoom);
    const int top = std::min(drawn.top, ink.top + kLabelRowRoom);
    const int left = std::max(drawn.left + 1, ink.left - kLabelEndRoom);
    const int right = std::min(drawn.right, ink.right + kLabelEndRoom);
    for (int y = bottom; y <= top; ++y)
        for (int x = left; x <= right; ++x) {
            const test::Rgba& here = picture.at(x, y);
            if (difference(here, picture.at(x - 1, y)) >= kEdgeStep || difference(here, picture.at(x, y - 1)) >= kEdgeStep)
                ++edges;
        }
    return edges;
}

// What stands over the screens beneath it, named, as drawn.
using Plates = std::vector<std::pair<std::string, Reading>>;

// The objects' names and descriptions of an object texts file, as the inventory shows them: the
// language's file, else the English one.
std::vector<std::string> objectTexts(const std::string& path, const std::string& english)
{
    std::vector<std::string> texts;
    TiXmlDocument document;
    if (!document.LoadFile(path.c_str()) && !document.LoadFile(english.c_str()))
        return texts;
    for (const TiXmlElement* object = document.FirstChildElement("Object"); object;
         object = object->NextSiblingElement("Object")) {
        const char* name = object->Attribute("name");
        const char* description = object->Attribute("description");
        texts.push_back(std::string(name ? name : "") + "<br/>" + (description ? description : ""));
    }
    return texts;
}

// The languages of the sample's text tables.
std::vector<std::string> languages()
{
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(test::kSampleData + "/Texts")) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 6 && name.compare(2, 4, ".xml") == 0)
            found.push_back(name.substr(0, 2));
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The sample's flat screens, each a GUI file with its top layout.
struct Screen {
    const char* file;
    const char* top;
    const char* hidden; // a layout closed when the screen appears, or null
    const char* under = nullptr; // the file of the screen it lies over, with its top layout
    const char* underTop = nullptr;
};
const Screen kScreens[] = {
    {"GUI/MainMenu.lua", "menu", nullptr},
    {"GUI/OptionsMenu.lua", "menu2", nullptr},
    {"GUI/LoadingMenu.lua", "menu", nullptr},
    {"GUI/ConfirmNewGame.lua", "confirm", nullptr},
    {"GUI/ConfirmLoadGame.lua", "confirm", nullptr},
    {"GUI/Credits.lua", "menu", nullptr},
    {"GUI/PuzzleDices.lua", "puzzleDices", nullptr},
    {"GUI/PuzzlePlanets.lua", "puzzlePlanets", nullptr},
    {"GUI/PuzzleAstralTheme.lua", "puzzleAstralTheme", "diary"},
    {"Inventory/Inventory.lua", "inventory", nullptr},
    {"InventoryMenu/InventoryMenu.lua", "inventoryMenu", nullptr, "Inventory/Inventory.lua", "inventory"},
    {"Inventory/ToolBoxGUI.lua", "toolBox", nullptr},
};

// The sample's screens on a real window of a player's size.
template <class Size>
class TextContrastTest : public test::SampleWindowTest<Size> {
    using Base = test::SampleWindowTest<Size>;

protected:
    using Base::shot;

    // Checks every screen of the sample in every language, each loaded over the screen it lies
    // over: check(layout, where) on the screen as it first appears and, when it opens a page over
    // itself, on that page alone over it. arrange(gui, true) runs once the screen is loaded, and
    // arrange(gui, false) before it is unloaded.
    void checkEveryScreen(const std::function<void(KaLayout*, const std::string&)>& check,
                          const std::function<void(KaLuaGUI&, bool)>& arrange = nullptr)
    {
        for (const std::string& language : languages()) {
            SCOPED_TRACE(language);
            KaCore::instance()->setLanguage(language.c_str());
            for (const Screen& screen : kScreens) {
                KaLuaGUI below;
                if (screen.under)
                    this->load(below, screen.under, screen.underTop);
                KaLuaGUI gui;
                KaLayout* top = this->load(gui, screen.file, screen.top);
                if (arrange)
                    arrange(gui, true);
                KaLayout* page = screen.hidden ? gui.layout(screen.hidden) : nullptr;
                if (page)
                    page->setVisible(false);
                check(top, screen.file);
                if (page) {
                    page->setVisible(true);
                    check(page, std::string(screen.file) + " " + screen.hidden);
                }
                if (arrange)
                    arrange(gui, false);
                gui.unload();
                below.unload();
                this->m_root.removeChildren();
                deleteDeferredObjects();
            }
        }
    }

    // Draws the screen with and without what show(false) hides.
    Reading measure(const std::function<void(bool)>& show)
    {
        const auto [with, without] = this->shotsWithAndWithout(show);
        return read(with, without);
    }

    Reading measure(KaTextLayout* text)
    {
        return measure([text](bool on) { text->setVisible(on); });
    }

    // The notice strips along the top, each file's as drawn.
    Plates noticePlates()
    {
        Plates plates;
        for (const char* file : {"GUI/NotifyObject.lua", "GUI/NotifyHowTo.lua", "GUI/NotifyBrief.lua"}) {
            KaLuaGUI gui;
            KaLayout* notice = this->load(gui, file, "notify");
            EXPECT_NE(notice, nullptr) << file;
            if (notice) {
                plates.emplace_back(file, measure([notice](bool on) { notice->setVisible(on); }));
                EXPECT_TRUE(plates.back().second.shown) << file;
                notice->setVisible(false);
            }
            this->m_root.removeChildren();
            gui.unload();
            deleteDeferredObjects();
        }
        return plates;
    }

    // The spoken lines' box of the dialog file loaded into gui, raised as the dialog screen
    // raises it; null when the file lacks it.
    static KaLayout* raiseDialogBox(KaLuaGUI& gui)
    {
        KaLayout* box = gui.layout("dialog");
        const KaLuaGUI::AnchorAnimation* up = gui.layoutAnchorLinearAnimation("dialogAnimationUp");
        EXPECT_NE(box, nullptr);
        EXPECT_NE(up, nullptr);
        if (box)
            box->setAnchor(up ? up->end : KaVector3f32(0.5f, 1.0f, 0.0f));
        return box;
    }

    // What is shown lies wholly beside each plate, none of it under one.
    static void expectBeside(const Reading& shown, const std::string& what, const Plates& plates)
    {
        EXPECT_TRUE(shown.shown) << what << " shows nothing";
        for (const auto& plate : plates) {
            const Reading& p = plate.second;
            const bool apart = shown.right < p.left || p.right < shown.left || shown.top < p.bottom || p.top < shown.bottom;
            EXPECT_TRUE(apart) << what << " at " << span(shown) << " lies under " << plate.first << " at " << span(p);
        }
    }

    void expectLegible(const Reading& reading, const std::string& what, bool mustShow)
    {
        if (mustShow) {
            EXPECT_TRUE(reading.shown) << what << ": nothing of the text stands out from what lies behind it";
        }
        if (!reading.shown)
            return;
        EXPECT_TRUE(reading.inside) << what << ": the text and its margin leave the window";
        EXPECT_GE(reading.contrast, kLeastContrast)
            << what << ": ink " << ::testing::PrintToString(reading.ink) << " against "
            << ::testing::PrintToString(reading.worst);
    }

    // Every text layout under layout, each measured as the file writes it.
    // Every text layout under layout, each measured as the file writes it and named by its
    // place in the walk.
    void expectEveryLabelLegible(KaLayout* layout, const std::string& where)
    {
        int index = 0;
        expectEveryLabelLegible(layout, where, index);
    }
    void expectEveryLabelLegible(KaLayout* layout, const std::string& where, int& index)
    {
        if (!layout)
            return;
        if (auto* text = dynamic_cast<KaTextLayout*>(layout)) {
            expectLegible(measure(text), where + ", text layout " + std::to_string(index++), false);
            return;
        }
        for (KaI3DObject2* child : layout->children())
            if (auto* below = dynamic_cast<KaLayout*>(child))
                expectEveryLabelLegible(below, where, index);
    }

    // Every text layout written straight on a picture under layout (a look of a button or a
    // box, a card, a plate) lies inside that picture as drawn, with free room around it clear of
    // the picture's frame and sign: the picture is drawn alone among its siblings (the other
    // looks of its button hidden) and without its texts, with and without it, then each text on
    // it with and without the text.
    void expectEveryLabelOnItsPicture(KaLayout* layout, const std::string& where)
    {
        if (!layout)
            return;
        for (KaI3DObject2* child : layout->children())
            if (auto* below = dynamic_cast<KaLayout*>(child))
                expectEveryLabelOnItsPicture(below, where);
        auto* picture = dynamic_cast<KaSpriteLayout*>(layout);
        if (!picture)
            return;
        std::vector<KaTextLayout*> labels;
        for (KaI3DObject2* child : picture->children())
            if (auto* label = dynamic_cast<KaTextLayout*>(child))
                labels.push_back(label);
        if (labels.empty())
            return;
        std::vector<std::pair<KaLayout*, bool>> siblings;
        std::string owner = "its parent";
        if (auto* parent = dynamic_cast<KaLayout*>(picture->parent())) {
            owner = parent->name().c_str();
            for (KaI3DObject2* child : parent->children()) {
                auto* sibling = dynamic_cast<KaLayout*>(child);
                if (sibling && sibling != picture) {
                    siblings.emplace_back(sibling, sibling->isVisible());
                    sibling->setVisible(false);
                }
            }
        }
        const bool pictureShown = picture->isVisible();
        for (KaTextLayout* label : labels)
            label->setVisible(false);
        const Reading drawn = measure([picture](bool on) { picture->setVisible(on); });
        const test::Framebuffer plain = shot();
        for (size_t i = 0; i < labels.size(); ++i) {
            labels[i]->setVisible(true);
            const Reading ink = measure(labels[i]);
            labels[i]->setVisible(false);
            if (!ink.shown)
                continue;
            EXPECT_TRUE(drawn.shown && ink.left >= drawn.left && ink.right <= drawn.right && ink.bottom >= drawn.bottom
                        && ink.top <= drawn.top)
                << where << ": the label " << i << " of a look of " << owner << " spans " << span(ink)
                << ", the picture it is written on " << span(drawn);
            const int edges = edgesAround(plain, ink, drawn);
            EXPECT_LT(edges, kLeastEdge) << where << ": the label " << i << " of a look of " << owner << ", over "
                                         << span(ink) << ", has " << edges << " pixels of edges of its picture within "
                                         << kLabelEndRoom << " pixels of its ends or " << kLabelRowRoom
                                         << " of its rows";
        }
        for (KaTextLayout* label : labels)
            label->setVisible(true);
        picture->setVisible(pictureShown);
        for (const auto& sibling : siblings)
            sibling.first->setVisible(sibling.second);
    }
};

TYPED_TEST_SUITE(TextContrastTest, test::PlayerWindowSizes);

// The labels the GUI files write themselves, in every language of the sample, on their screens
// as they first appear, and the pages those screens open over themselves. A screen that lies over
// another (the in-game menu's buttons over the inventory) is measured over it.
TYPED_TEST(TextContrastTest, TheLabelsOfEveryScreenAreLegible)
{
    this->checkEveryScreen(
        [this](KaLayout* layout, const std::string& where) { this->expectEveryLabelLegible(layout, where); });
}

// Every label written on a picture lies inside it, clear of its frame, in every language of the
// sample: the labels of every screen as its GUI file writes them, with the load menu's cards put
// into their holders as the menu puts them (the desk's, a numbered save's and, disabled, an empty
// slot's).
TYPED_TEST(TextContrastTest, EveryLabelLiesInsideThePictureItIsWrittenOn)
{
    const std::pair<const char*, const char*> cards[] = {{"3", "slot0"}, {"10", "slot1"}};
    this->checkEveryScreen(
        [this](KaLayout* layout, const std::string& where) { this->expectEveryLabelOnItsPicture(layout, where); },
        [&cards](KaLuaGUI& gui, bool put) {
            for (const auto& card : cards) {
                KaLayout* slot = gui.layout(card.first);
                KaLayout* holder = slot ? gui.layout(card.second) : nullptr;
                if (holder && put)
                    holder->addChild(slot);
                else if (holder)
                    holder->removeChild(slot);
            }
        });
}

// The load menu's strip at rest, whichever slot is current, shows each card whole or not at all
// and stands in the middle of the window: with a card in every holder and the strip slid as the
// menu slides it to each slot in turn, none is cut by the window's edge, what shows is as far
// from the left edge as from the right, and the current card lies at the middle.
TYPED_TEST(TextContrastTest, TheLoadMenuShowsWholeCardsInTheMiddleOfTheWindow)
{
    KaLuaGUI gui;
    this->load(gui, "GUI/LoadingMenu.lua", "menu");
    KaLayout* strip = gui.layout("slots");
    ASSERT_NE(strip, nullptr);
    std::vector<std::pair<KaLayout*, KaLayout*>> held;
    for (int j = 0;; ++j) {
        KaLayout* holder = gui.layout(("slot" + std::to_string(j)).c_str());
        KaLayout* card = gui.layout(std::to_string(j).c_str());
        if (!holder || !card)
            break;
        holder->addChild(card);
        held.emplace_back(holder, card);
    }
    EXPECT_GT(held.size(), 2u);
    const auto showCards = [&held](bool on) {
        for (const auto& h : held)
            h.second->setVisible(on);
    };
    const KaVector3f32 home = strip->userPosition();
    const int width = TypeParam::kWidth;
    for (size_t current = 0; current < held.size(); ++current) {
        strip->setPosition(home - KaVector3f32(LoadingMenu::kSlideStep * float(current), 0.0f, 0.0f));
        const Reading shown = this->measure(showCards);
        ASSERT_TRUE(shown.shown) << "slot" << current << " current";
        EXPECT_TRUE(shown.left > 0 && shown.right < width - 1)
            << "with slot" << current << " current, a card is cut by the window's edge: the cards span x "
            << shown.left << ".." << shown.right;
        EXPECT_NEAR(shown.left + shown.right, width - 1, 2)
            << "with slot" << current << " current, the cards span x " << shown.left << ".." << shown.right
            << " of a window " << width << " wide";
        KaLayout* card = held[current].second;
        EXPECT_TRUE(card->isMouseIn(KaVector2s32(width / 2, int(0.45f * TypeParam::kHeight))))
            << "the current card, in slot" << current << ", is not at the middle";
    }
    strip->setPosition(home);
    for (const auto& h : held)
        h.first->removeChild(h.second);
    gui.unload();
    this->m_root.removeChildren();
    deleteDeferredObjects();
}

// Every button and label of a menu drawn over a picture kept to its shape lies inside that
// picture, in every language of the sample: none hangs over the bands the window's shape leaves
// around it; one that lies partly on the menu's panel (a picture named "panel", drawn without
// what lies on it) lies wholly on it. A button keeps a margin of a fortieth of the picture's
// height from the picture's edges, at every window shape as at the picture's own, so that none
// sits against a band. A label the program writes (the main menu's version) is measured with
// its text.
TYPED_TEST(TextContrastTest, EveryMenuButtonAndLabelLiesInsideItsLetterboxedPicture)
{
    const std::pair<const char*, const char*> written[] = {{"versionNumber", MainMenu::kVersionText}};
    int measured = 0;
    for (const std::string& language : languages()) {
        SCOPED_TRACE(language);
        KaCore::instance()->setLanguage(language.c_str());
        for (const Screen& screen : kScreens) {
            KaLuaGUI gui;
            KaLayout* top = this->load(gui, screen.file, screen.top);
            KaSpriteLayout* background = nullptr;
            if (top && top->children().count() > 0)
                background = dynamic_cast<KaSpriteLayout*>(static_cast<const KaArray<KaI3DObject2*>&>(top->children())[0]);
            if (background && background->ratioMode() == KaLayout::LetterBox) {
                std::vector<std::pair<KaLayout*, bool>> shown;
                for (KaI3DObject2* child : top->children())
                    if (auto* layout = dynamic_cast<KaLayout*>(child))
                        shown.emplace_back(layout, layout->isVisible());
                const Reading picture = this->measure([&shown, background](bool on) {
                    for (const auto& layout : shown)
                        layout.first->setVisible(layout.first == background && on);
                });
                for (const auto& layout : shown)
                    layout.first->setVisible(layout.second);
                ASSERT_TRUE(picture.shown) << screen.file;
                Reading panel;
                if (KaLayout* plate = gui.layout("panel")) {
                    std::vector<KaLayout*> onPanel;
                    for (KaI3DObject2* child : plate->children())
                        if (auto* layout = dynamic_cast<KaLayout*>(child); layout && layout->isVisible())
                            onPanel.push_back(layout);
                    for (KaLayout* layout : onPanel)
                        layout->setVisible(false);
                    panel = this->measure([plate](bool on) { plate->setVisible(on); });
                    for (KaLayout* layout : onPanel)
                        layout->setVisible(true);
                    EXPECT_TRUE(panel.shown) << screen.file << ": the panel shows nothing";
                }
                const auto within = [](const Reading& part, const Reading& whole) {
                    return part.left >= whole.left && part.right <= whole.right && part.bottom >= whole.bottom
                           && part.top <= whole.top;
                };
                const auto overlaps = [](const Reading& a, const Reading& b) {
                    return a.left <= b.right && b.left <= a.right && a.bottom <= b.top && b.bottom <= a.top;
                };
                std::function<void(KaLayout*)> visit = [&](KaLayout* layout) {
                    if (!layout->isVisible())
                        return;
                    if (auto* label = dynamic_cast<KaTextLayout*>(layout)) {
                        for (const auto& text : written)
                            if (label->name() == text.first)
                                label->setText(text.second);
                    }
                    if (dynamic_cast<KaClickableLayout*>(layout) || dynamic_cast<KaTextLayout*>(layout)) {
                        const Reading drawn = this->measure([layout](bool on) { layout->setVisible(on); });
                        if (drawn.shown) {
                            ++measured;
                            EXPECT_TRUE(within(drawn, picture))
                                << screen.file << ": " << layout->name().c_str() << " spans " << span(drawn)
                                << ", the picture " << span(picture);
                            EXPECT_TRUE(!panel.shown || !overlaps(drawn, panel) || within(drawn, panel))
                                << screen.file << ": " << layout->name().c_str() << " spans " << span(drawn)
                                << ", the panel " << span(panel);
                            const int margin = (picture.top - picture.bottom + 1) / 40;
                            const Reading inner{true, true, 0.0, {}, {}, picture.left + margin, picture.right - margin,
                                                picture.bottom + margin, picture.top - margin};
                            EXPECT_TRUE(!dynamic_cast<KaClickableLayout*>(layout) || within(drawn, inner))
                                << screen.file << ": " << layout->name().c_str() << " spans " << span(drawn)
                                << ", less than " << margin << " pixels inside the picture " << span(picture);
                        }
                        return;
                    }
                    for (KaI3DObject2* child : layout->children())
                        if (auto* below = dynamic_cast<KaLayout*>(child))
                            visit(below);
                };
                visit(top);
            }
            gui.unload();
            this->m_root.removeChildren();
            deleteDeferredObjects();
        }
    }
    EXPECT_GT(measured, 0);
}

// An answer the player may give in a talk stands on a plate that hides the room behind it: drawn
// over a black and over a white background, every pixel across the plate's middle, lengthwise and
// crosswise, is the same, so nothing of the room shows through among the answer's letters.
TYPED_TEST(TextContrastTest, AnAnswerHidesTheRoomBehindIt)
{
    KaSpriteLayout background;
    ASSERT_TRUE(this->fillWindow(background, 255));
    KaLuaGUI gui;
    KaLayout* answer = this->load(gui, "GUI/answer.lua", "answer");
    ASSERT_NE(answer, nullptr);
    KaTextLayout* text = gui.textLayout("text");
    ASSERT_NE(text, nullptr);
    text->setText("<section style=\"left\"/><color r=\"20\" g=\"20\" b=\"40\"/>"
                  "<font file=\"Common/Fonts/Arial_r_16.tef\"/>Where is Ines?");
    // The background goes under the answer.
    this->m_root.removeChild(answer);
    this->m_root.addChild(&background);
    this->m_root.addChild(answer);

    background.setVisible(false);
    const Reading plate = this->measure([answer](bool on) { answer->setVisible(on); });
    ASSERT_TRUE(plate.shown) << "the answer shows nothing over black";
    const test::Framebuffer overBlack = this->shot();
    background.setVisible(true);
    const test::Framebuffer overWhite = this->shot();
    // The plate's outermost pixels blend with what lies beside it as the picture is stretched.
    const int edge = 2;
    const int middleX = (plate.left + plate.right) / 2;
    const int middleY = (plate.bottom + plate.top) / 2;
    int differing = 0;
    std::string first;
    auto compare = [&](int x, int y) {
        if (!test::near(overBlack.at(x, y), overWhite.at(x, y)) && differing++ == 0)
            first = "(" + std::to_string(x) + ", " + std::to_string(y) + "): " + ::testing::PrintToString(overBlack.at(x, y))
                    + " over black, " + ::testing::PrintToString(overWhite.at(x, y)) + " over white";
    };
    for (int x = plate.left + edge; x <= plate.right - edge; ++x)
        compare(x, middleY);
    for (int y = plate.bottom + edge; y <= plate.top - edge; ++y)
        compare(middleX, y);
    EXPECT_EQ(differing, 0) << "pixels across the answer's plate at " << span(plate)
                            << " show what lies behind it, first " << first;

    this->m_root.removeChildren();
    gui.unload();
    deleteDeferredObjects();
}

// The texts the program writes into the sample's screens: every spoken line in the dialog box,
// every notice in both notice panels, the teapot's questions, and every object's and tool's name
// and description in the inventory and the tool box, in every language of the sample.
TYPED_TEST(TextContrastTest, TheTextsTheProgramWritesAreLegible)
{
    // The markups the inventory and the tool box start their selected object's text with.
    const std::string inventoryMarkup = "<section style=\"center\" /><color r=\"50\" g=\"50\" b=\"50\"/>"
                                        "<font file=\"Common/Fonts/Colaborate-Regular_r_24.tef\" />";
    const std::string toolMarkup = "<section style=\"center\" /><color r=\"255\" g=\"255\" b=\"255\"/>"
                                   "<font file=\"Common/Fonts/Colaborate-Regular_r_24.tef\" />";
    for (const std::string& language : languages()) {
        SCOPED_TRACE(language);
        KaCore::instance()->setLanguage(language.c_str());
        KaXMLGUI texts;
        ASSERT_TRUE(texts.Load(KaPath(("Texts/" + language + ".xml").c_str())));
        auto text = [&](const char* key) {
            const KaString* value = texts.value(key);
            EXPECT_NE(value, nullptr) << key;
            return value ? std::string(value->c_str()) : std::string();
        };
        // The texts of the table written as lines: the notices ("NOTE_"), the teapot's
        // ("Cooking"), and the spoken lines.
        std::vector<std::pair<std::string, std::string>> lines;
        std::vector<std::pair<std::string, std::string>> notices;
        {
            TiXmlDocument document;
            ASSERT_TRUE(document.LoadFile(("Texts/" + language + ".xml").c_str()));
            const TiXmlElement* table = document.FirstChildElement("texts");
            ASSERT_NE(table, nullptr);
            for (const TiXmlElement* value = table->FirstChildElement("value"); value;
                 value = value->NextSiblingElement("value")) {
                const std::string markup = value->Attribute("value") ? value->Attribute("value") : "";
                const std::string key = value->Attribute("name") ? value->Attribute("name") : "";
                if (markup.rfind("<section", 0) != 0 || key.rfind("Cooking", 0) == 0)
                    continue;
                if (key.rfind("NOTE_", 0) == 0)
                    notices.emplace_back(key, markup);
                else if (markup.find("style=\"left\"") != std::string::npos)
                    lines.emplace_back(key, markup);
            }
        }
        ASSERT_FALSE(lines.empty());
        ASSERT_FALSE(notices.empty());
        // A notice is centred in the strip, as the program centres the names of things picked up
        // there.
        for (const auto& notice : notices)
            EXPECT_EQ(notice.second.rfind("<section style=\"center\"", 0), 0u) << notice.first;

        struct Case {
            const char* file;
            const char* top;
            const char* layout;
            std::vector<std::pair<std::string, std::string>> texts;
        };
        std::vector<std::pair<std::string, std::string>> inventory;
        for (const std::string& object : objectTexts("Inventory/Objects/Objects_" + language + ".xml",
                                                        "Inventory/Objects/Objects_en.xml"))
            inventory.emplace_back(object, inventoryMarkup + object);
        std::vector<std::pair<std::string, std::string>> tools;
        for (const std::string& tool : objectTexts("Inventory/Objects/" + language + "/Tools.xml",
                                                      "Inventory/Objects/en/Tools.xml"))
            tools.emplace_back(tool, toolMarkup + tool);
        const std::string contains = text("CookingContains");
        const std::string add = text("CookingAskAddBegining") + " the sea fennel " + text("CookingAskAddEnding");
        const Case cases[] = {
            {"GUI/dialog.lua", "dialogLockButton", "text", lines},
            {"GUI/NotifyObject.lua", "notify", "text", notices},
            {"GUI/NotifyHowTo.lua", "notify", "text", notices},
            {"GUI/NotifyBrief.lua", "notify", "text", notices},
            {"Cooking/CookingGUI.lua", "cooking", "textContains", {{"CookingContains", contains + " Honey"}}},
            {"Cooking/CookingGUI.lua", "cooking", "textReset", {{"CookingReset", text("CookingReset")}}},
            {"Cooking/CookingGUI.lua", "cooking", "textAdd", {{"CookingAskAdd", add}}},
            {"Inventory/Inventory.lua", "inventory", "text", inventory},
            {"Inventory/ToolBoxGUI.lua", "toolBox", "text", tools},
        };
        for (const Case& c : cases) {
            EXPECT_FALSE(c.texts.empty()) << c.file;
            KaLuaGUI gui;
            this->load(gui, c.file, c.top);
            // The dialog box raised as the dialog screen raises it.
            if (KaLayout* box = gui.layout("dialog") ? this->raiseDialogBox(gui) : nullptr) {
                const Reading panel = this->measure([box](bool on) { box->setVisible(on); });
                EXPECT_TRUE(panel.shown) << c.file << ": the raised dialog box shows nothing";
                EXPECT_TRUE(panel.left >= kPanelMargin && panel.bottom >= kPanelMargin
                            && panel.right + kPanelMargin < TypeParam::kWidth
                            && panel.top + kPanelMargin < TypeParam::kHeight)
                    << c.file << ": the raised dialog box spans x " << panel.left << ".." << panel.right
                    << " and y " << panel.bottom << ".." << panel.top << " of the window, closer than "
                    << kPanelMargin << " pixels to an edge";
            }
            KaTextLayout* layout = gui.textLayout(c.layout);
            EXPECT_NE(layout, nullptr) << c.file << ": " << c.layout;
            if (layout) {
                for (const auto& shown : c.texts) {
                    layout->setText(shown.second.c_str());
                    this->expectLegible(this->measure(layout),
                                        std::string(c.file) + " " + c.layout + " " + shown.first, true);
                }
            }
            gui.unload();
            this->m_root.removeChildren();
            deleteDeferredObjects();
        }
    }
}

// Notices come over other screens: a pick-up as a document opens, the tide table's answer to a
// click on it, a pick-up just before the bag opens, the well's reward over its grid and the
// well's own notice of how it is played, given as it opens. Each notice file of the strip along
// the top lies beside everything they show: each zoom page of every language with its buttons,
// each of the bag's slots (the selection frame drawn on it), the in-game menu's buttons, the tool
// box's close-up and slots and the well's grid, so nothing of them is hidden while a notice stays.
TYPED_TEST(TextContrastTest, TheNoticesLieBesideWhatTheScreensBeneathThemShow)
{
    const Plates plates = this->noticePlates();
    const auto expectBeside = [&](const Reading& shown, const std::string& what) {
        this->expectBeside(shown, what, plates);
    };

    // The zoom pages, each with its own buttons and the close button.
    {
        KaLuaGUI browser;
        browser.load("DocumentsBrowser/DocumentsBrowser.lua");
        KaLayout* zoomed = browser.layout("zoomed");
        KaSpriteLayout* page = browser.spriteLayout("zoomedSprite");
        ASSERT_NE(zoomed, nullptr);
        ASSERT_NE(page, nullptr);
        zoomed->setVisible(true);
        this->m_root.addChild(zoomed);
        int pages = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator("DocumentsBrowser/Documents")) {
            const std::string path = entry.path().generic_string();
            if (entry.path().extension() != ".png" || path.find("_zoomed_") == std::string::npos)
                continue;
            ++pages;
            KaImage picture;
            ASSERT_TRUE(picture.load(path.c_str())) << path;
            ASSERT_TRUE(page->loadFromImage(picture)) << path;
            KaLuaGUI zoomGui;
            const std::string buttons = "DocumentsBrowser/Documents/" + entry.path().stem().string() + ".lua";
            if (std::filesystem::exists(buttons)) {
                zoomGui.load(buttons.c_str());
                KaLayout* root = zoomGui.layout("root");
                ASSERT_NE(root, nullptr) << buttons;
                page->addChild(root);
            }
            expectBeside(this->measure([page](bool on) { page->setVisible(on); }), path);
            page->removeChildren();
            zoomGui.unload();
            deleteDeferredObjects();
        }
        EXPECT_GT(pages, 0);
        this->m_root.removeChildren();
        browser.unload();
        deleteDeferredObjects();
    }

    // The bag under the in-game menu.
    {
        KaLuaGUI inventory;
        KaLuaGUI menu;
        this->load(inventory, "Inventory/Inventory.lua", "inventory");
        KaLayout* buttons = this->load(menu, "InventoryMenu/InventoryMenu.lua", "inventoryMenu");
        KaSpriteLayout* frame = inventory.spriteLayout("selectionSprite");
        ASSERT_NE(frame, nullptr);
        ASSERT_NE(buttons, nullptr);
        int slots = 0;
        for (int page = 0; inventory.layout(("page" + std::to_string(page)).c_str()); ++page) {
            for (int s = 0;; ++s) {
                const std::string name = "page" + std::to_string(page) + "Slot" + std::to_string(s);
                KaLayout* slot = inventory.layout(name.c_str());
                if (!slot)
                    break;
                ++slots;
                const KaVector3f32 at = slot->userPosition();
                frame->setPosition(KaVector3f32(at.x, at.y, frame->userPosition().z));
                expectBeside(this->measure([frame](bool on) { frame->setVisible(on); }), name);
            }
        }
        EXPECT_GT(slots, 0);
        // The menu's buttons lie on its plate, kept to the screen's shape.
        KaLayout* plate = menu.layout("plate");
        ASSERT_NE(plate, nullptr);
        for (KaI3DObject2* child : plate->children()) {
            if (auto* button = dynamic_cast<KaLayout*>(child))
                expectBeside(this->measure([button](bool on) { button->setVisible(on); }),
                             "the in-game menu's " + std::string(button->name().c_str()));
        }
        menu.unload();
        inventory.unload();
        this->m_root.removeChildren();
        deleteDeferredObjects();
    }

    // The tool box: its close-up (the lamp's) and each tool slot with the selection frame on it.
    {
        KaLuaGUI tools;
        this->load(tools, "Inventory/ToolBoxGUI.lua", "toolBox");
        KaSpriteLayout* closeUp = tools.spriteLayout("objectUpSprite");
        KaSpriteLayout* frame = tools.spriteLayout("selectionSprite");
        ASSERT_NE(closeUp, nullptr);
        ASSERT_NE(frame, nullptr);
        KaImage lamp;
        ASSERT_TRUE(lamp.load("Inventory/Zooms/lamp.png"));
        ASSERT_TRUE(closeUp->loadFromImage(lamp));
        expectBeside(this->measure([closeUp](bool on) { closeUp->setVisible(on); }), "the tool box's close-up");
        for (int s = 0; tools.layout(("page0Slot" + std::to_string(s)).c_str()); ++s) {
            const KaVector3f32 at = tools.layout(("page0Slot" + std::to_string(s)).c_str())->userPosition();
            frame->setPosition(KaVector3f32(at.x, at.y, frame->userPosition().z));
            expectBeside(this->measure([frame](bool on) { frame->setVisible(on); }), "tool slot " + std::to_string(s));
        }
        tools.unload();
        this->m_root.removeChildren();
        deleteDeferredObjects();
    }

    // The well's grid, whose area its puzzle file gives in logical units, y up.
    {
        TiXmlDocument well;
        ASSERT_TRUE(well.LoadFile("Texts/PuzzleLiquides.xml"));
        const TiXmlElement* grid = nullptr;
        for (const TiXmlElement* e = well.FirstChildElement("button"); e && !grid; e = e->NextSiblingElement("button"))
            if (std::string(e->Attribute("name") ? e->Attribute("name") : "") == "Grid")
                grid = e;
        ASSERT_NE(grid, nullptr);
        const TiXmlElement* at = grid->FirstChildElement("position");
        const TiXmlElement* size = grid->FirstChildElement("size");
        ASSERT_TRUE(at && size);
        double x = 0, y = 0, width = 0, height = 0;
        at->QueryDoubleAttribute("x", &x);
        at->QueryDoubleAttribute("y", &y);
        size->QueryDoubleAttribute("x", &width);
        size->QueryDoubleAttribute("y", &height);
        Reading area;
        area.shown = width > 0 && height > 0;
        area.left = int(x * TypeParam::kWidth / 480);
        area.right = int((x + width) * TypeParam::kWidth / 480);
        area.bottom = int(y * TypeParam::kHeight / 320);
        area.top = int((y + height) * TypeParam::kHeight / 320);
        expectBeside(area, "the well's grid");
    }
}

// The orrery opens with a notice in the strip along the top and its hint spoken in the raised box
// along the bottom: each of its controls, and each slot of its six beams with a mass in it, the
// beam level or tilted as far as it goes either way, lies beside both.
TYPED_TEST(TextContrastTest, TheOrreryLiesClearOfItsOpeningNoticeAndTheSpeechBox)
{
    Plates plates = this->noticePlates();
    {
        KaLuaGUI dialog;
        this->load(dialog, "GUI/dialog.lua", "dialogLockButton");
        KaLayout* box = this->raiseDialogBox(dialog);
        ASSERT_NE(box, nullptr);
        plates.emplace_back("the raised speech box", this->measure([box](bool on) { box->setVisible(on); }));
        EXPECT_TRUE(plates.back().second.shown);
        this->m_root.removeChildren();
        dialog.unload();
        deleteDeferredObjects();
    }

    KaLuaGUI gui;
    this->load(gui, "GUI/PuzzlePlanets.lua", "puzzlePlanets");
    KaLayout* central = gui.layout("centralAxis");
    ASSERT_NE(central, nullptr);
    for (const char* name : {"quitButton", "scrollButton", "helpButton", "marksLabel", "smallMasseButton",
                             "mediumMasseButton", "bigMasseButton", "smallMasseCountText", "mediumMasseCountText",
                             "bigMasseCountText"}) {
        KaLayout* control = gui.layout(name);
        EXPECT_NE(control, nullptr) << name;
        if (control)
            this->expectBeside(this->measure([control](bool on) { control->setVisible(on); }),
                               std::string("the orrery's ") + name, plates);
    }

    KaLuaGUI masseGui;
    masseGui.load("GUI/PuzzlePlanetsBigMasse.lua");
    KaLayout* masse = masseGui.layout("masse");
    ASSERT_NE(masse, nullptr);
    int slots = 0;
    for (int a = 0; a < PuzzlePlanets::kAxisCount; ++a) {
        const std::string file = "GUI/PuzzlePlanetsAxis" + std::to_string(a) + ".lua";
        KaLuaGUI axisGui;
        axisGui.load(file.c_str());
        KaLayout* axis = axisGui.layout("axis");
        EXPECT_NE(axis, nullptr) << file;
        if (!axis)
            continue;
        central->addChild(axis);
        for (int tilt : {-PuzzlePlanets::kMaxBalance, 0, PuzzlePlanets::kMaxBalance}) {
            axis->setRotation(zRotation(float(tilt)));
            for (const char* name : {"leftSlot0", "leftSlot1", "rightSlot0", "rightSlot1"}) {
                KaLayout* slot = axisGui.layout(name);
                if (!slot)
                    continue;
                ++slots;
                slot->addChild(masse);
                this->expectBeside(this->measure([masse](bool on) { masse->setVisible(on); }),
                                   file + " " + name + " tilted " + std::to_string(tilt), plates);
                slot->removeChild(masse);
            }
        }
        central->removeChild(axis);
        axisGui.unload();
    }
    EXPECT_GT(slots, 0);
    masseGui.unload();
    gui.unload();
    this->m_root.removeChildren();
    deleteDeferredObjects();
}

// The credits rise through the whole height of the screen: their lines keep to a column clear of
// the back button (with the margin between), so no line ever runs under it, they are legible
// on their way, seen halfway up, and they show only over the background's picture, never over
// the bands around it where the window's shape is not the picture's, seen as they come in.
TYPED_TEST(TextContrastTest, TheCreditsRiseClearOfTheirBackButton)
{
    for (const std::string& language : languages()) {
        SCOPED_TRACE(language);
        KaCore::instance()->setLanguage(language.c_str());
        KaLuaGUI gui;
        this->load(gui, "GUI/Credits.lua", "menu");
        KaTextLayout* text = gui.textLayout("text");
        KaButtonLayout* back = gui.buttonLayout("quitButton2");
        ASSERT_NE(text, nullptr);
        ASSERT_NE(back, nullptr);
        // Halfway through both animations: the text's middle at the screen's middle.
        text->setPosition(KaVector3f32(0.5f, 0.5f, 0.0f));
        text->setAnchor(KaVector3f32(0.5f, 0.5f, 0.0f));
        const Reading lines = this->measure(text);
        this->expectLegible(lines, "the credits halfway up", true);
        const Reading button = this->measure([back](bool on) { back->setVisible(on); });
        ASSERT_TRUE(button.shown);
        EXPECT_TRUE(lines.right + kMargin < button.left || button.right + kMargin < lines.left)
            << "the lines span the columns " << lines.left << " to " << lines.right << ", the back button "
            << button.left << " to " << button.right;
        auto* background = dynamic_cast<KaLayout*>(gui.layout("menu")->children()[0]);
        ASSERT_NE(background, nullptr);
        const Reading picture = this->measure([background](bool on) { background->setVisible(on); });
        ASSERT_TRUE(picture.shown);
        // The text's top a few rows above the window's bottom.
        text->setPosition(KaVector3f32(0.5f, 0.97f, 0.0f));
        text->setAnchor(KaVector3f32(0.5f, 0.0f, 0.0f));
        const Reading coming = this->measure(text);
        EXPECT_TRUE(!coming.shown || (coming.bottom >= picture.bottom && coming.top <= picture.top))
            << "the incoming lines show on the rows " << coming.bottom << " to " << coming.top
            << ", the background's picture spans " << picture.bottom << " to " << picture.top;
        gui.unload();
        this->m_root.removeChildren();
        deleteDeferredObjects();
    }
}

// The caption of every page of the sample's strips, on its page as the strip screen shows it:
// each page is reached as a player reaches it, through the next button.
TYPED_TEST(TextContrastTest, TheStripCaptionsAreLegible)
{
    test::FakeClock clock;
    auto frame = [&] {
        this->playFrame(clock);
    };
    for (const std::string& language : languages()) {
        SCOPED_TRACE(language);
        KaCore::instance()->setLanguage(language.c_str());
        ASSERT_TRUE(Application::instance()->texts().Load(KaPath(("Texts/" + language + ".xml").c_str())));
        for (const char* strip : {"intro", "dawn"}) {
            BD strips;
            strips.Display(strip, 2, false);
            for (int page = 0; page < 2; ++page) {
                const std::string what = std::string(strip) + "_" + std::to_string(page);
                for (int turn = 0; turn < 200 && (strips.pageIndex() != page || strips.fade().isRunning()); ++turn) {
                    frame();
                    // The narration, which plays in real time, holds the page until the next click.
                    if (strips.pageIndex() == page && strips.pageSound().isPlaying())
                        strips.pageSound().pause();
                }
                ASSERT_EQ(strips.pageIndex(), page) << what;
                ASSERT_FALSE(strips.fade().isRunning()) << what;
                this->expectLegible(this->measure([&](bool on) { strips.caption().visible = on; }), what, true);
                // The next button, 48 x 32 logical units from (420, 10), y up.
                const int x = 444 * TypeParam::kWidth / 480;
                const int y = TypeParam::kHeight - 26 * TypeParam::kHeight / 320;
                this->window()->platformWindow().postMouseMove(x, y);
                frame();
                this->window()->platformWindow().postButton(PlatformEvent::Left, true, x, y);
                frame();
                this->window()->platformWindow().postButton(PlatformEvent::Left, false, x, y);
                frame();
            }
            strips.Unload();
        }
    }
}

// The flat puzzles the game opens by number, each with a picture that spans its whole 480 x 320
// screen and shows up to its edges: a sprite of an XML screen or a layout of a Lua one. (The
// padlock's and the voice box's pictures fade into black at an edge; the dispatch fits their
// screens as it fits the other XML ones.)
struct FlatPuzzle {
    int32_t number;
    const char* picture;
};
const FlatPuzzle kFlatPuzzles[] = {
    {2, "fondo"}, {3, "fondo"}, {5, "Fondo"}, {6, "Background"}, {7, "plate"}, {8, "plate"}, {10, "plate"},
};

// The full-screen puzzles keep their shape at every window size: each flat puzzle, opened by the
// game, draws its screen 3 by 2; the gate's outer ring, opened as the story opens the gate, the
// sky dial's outer ring and the shelves' middle square are as wide as they are tall, within a
// pixel, the ring also once turned.
TYPED_TEST(TextContrastTest, TheRingsOfThePuzzlesAreDrawnRound)
{
    const auto expectShape = [](const Reading& part, int across, int up, const std::string& what) {
        ASSERT_TRUE(part.shown) << what;
        const int width = part.right - part.left + 1;
        const int height = part.top - part.bottom + 1;
        EXPECT_NEAR(width * up, height * across, std::max(across, up))
            << what << " spans " << span(part) << ", not " << across << " by " << up;
    };
    const auto expectRound = [&expectShape](const Reading& ring, const char* what) { expectShape(ring, 1, 1, what); };
    for (const FlatPuzzle& flat : kFlatPuzzles) {
        const std::string what = "the screen of puzzle " + std::to_string(flat.number);
        GameWarp& game = Application::instance()->game();
        game.LoadInGame();
        game.puzzleNumber = flat.number;
        game.ShowPuzzle();
        Puzzle* puzzle = game.puzzles().byNumber(flat.number);
        ASSERT_TRUE(puzzle && puzzle->isOpen()) << what;
        std::function<void(bool)> show;
        if (auto* xml = dynamic_cast<XmlPuzzle*>(puzzle)) {
            if (KaSprite* sprite = xml->guiObject().sprite(flat.picture))
                show = [sprite](bool on) { sprite->visible = on; };
        } else {
            auto* lua = dynamic_cast<LuaPuzzle*>(puzzle);
            KaLuaGUI* gui = lua ? &lua->gui() : dynamic_cast<KaLuaGUI*>(puzzle);
            if (KaLayout* layout = gui ? gui->layout(flat.picture) : nullptr)
                show = [layout](bool on) { layout->setVisible(on); };
        }
        EXPECT_TRUE(show) << what << " has no " << flat.picture;
        if (show)
            expectShape(this->measure(show), 3, 2, what);
        if (flat.number == 8) {
            KaLayout* middle = game.puzzles().library.gui().layout("foregroundButton");
            ASSERT_NE(middle, nullptr);
            const bool shown = middle->isVisible();
            expectShape(this->measure([middle](bool on) { middle->setVisible(on); }), 1, 1, "the shelves' middle square");
            middle->setVisible(shown);
        }
        puzzle->close();
        game.Unload();
        deleteDeferredObjects();
    }
    {
        PuzzlePuerta& gate = this->openGardenGate();
        GameWarp& game = Application::instance()->game();
        ASSERT_TRUE(gate.isOpen());
        KaSprite* mars = gate.guiObject().sprite("marte");
        ASSERT_NE(mars, nullptr);
        expectRound(this->measure([mars](bool on) { mars->visible = on; }), "the gate's Mars ring");
        gate.close();
        game.Unload();
        deleteDeferredObjects();
    }
    {
        KaLuaGUI gui;
        this->load(gui, "GUI/PuzzleAstralTheme.lua", "puzzleAstralTheme");
        KaLayout* ring = gui.layout("quadrant0");
        KaLayout* rule = gui.layout("diary");
        ASSERT_NE(ring, nullptr);
        ASSERT_NE(rule, nullptr);
        // Closed when the puzzle opens.
        rule->setVisible(false);
        expectRound(this->measure([ring](bool on) { ring->setVisible(on); }), "the sky dial's outer ring");
        // Turned, it stays round, so that its notch meets the help mark drawn on its band.
        ring->setRotation(KaQuaternion::fromAxisAngle(KaVector3f32(0.0f, 0.0f, 1.0f), 3.1415927f / 2.0f));
        expectRound(this->measure([ring](bool on) { ring->setVisible(on); }), "the sky dial's outer ring turned a quarter");
        gui.unload();
        this->m_root.removeChildren();
        deleteDeferredObjects();
    }
}

} // namespace
