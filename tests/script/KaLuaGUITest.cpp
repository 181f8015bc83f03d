/*
 * Tests KaLuaGUI, which runs a Lua GUI file and builds named layouts, animations and globals from
 * the constructor calls in it. Each test writes a script into a temporary folder, loads it while
 * capturing the log, and then looks the built objects up by name or by their address to check
 * their keys, their tree, their refusals and the unload that queues them for deferred deletion.
 * KaLuaGUIWindowTest adds the window and OpenGL context needed by fonts, pictures, video and
 * drawing. Both fixtures delete the deferred objects in their teardown, so no object from one test
 * outlives it.
 */
#include "script/KaLuaGUI.h"

#include "ScriptTestSupport.h"
#include "foundation/KaCore.h"
#include "foundation/KaDeferredDeletion.h"
#include "support/ImageFiles.h"
#include "support/ScriptErrorWatch.h"
#include "support/TempDir.h"
#include "support/VideoFixtures.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCheckboxLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaLayout.h"
#include "ui/KaListLayout.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"
#include "ui/TextWidgetSupport.h"
#include "ui/KaVideoLayout.h"
#include "ui/UiWindowTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using test::logOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Loads text as the GUI file "gui.lua" of dir and returns what the load logged; ran tells
// whether the file ran to its end.
std::string loadText(KaLuaGUI& gui, const test::TempDir& dir, const std::string& text, bool* ran = nullptr)
{
    // The file is always named "gui.lua", so a second load in the same test overwrites the first
    // one.
    KaPath path(dir.write("gui.lua", text).c_str());
    // Everything gui.load logs is captured, and ran reports its return value, which is false when
    // the file stops on an error.
    return logOf([&] {
        const bool result = gui.load(path);
        if (ran)
            *ran = result;
    });
}

class KaLuaGUITest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Some tests switch the language the file lookup uses, so it is set back to "en" for the
        // tests that follow.
        KaCore::instance()->setLanguage("en");
        // Unload and reload only queue their objects; they are freed here, before the next test.
        deleteDeferredObjects();
    }

    // Writes a GUI file into the test's folder and returns its path.
    KaPath file(const std::string& name, const std::string& text)
    {
        return KaPath(dir.write(name, text).c_str());
    }

    std::string load(KaLuaGUI& gui, const std::string& text, bool* ran = nullptr)
    {
        return loadText(gui, dir, text, ran);
    }

    test::TempDir dir;
};

// The GUI tests that need the window and its OpenGL context (fonts, pictures, drawing).
class KaLuaGUIWindowTest : public UiWindowTest {
protected:
    void TearDown() override
    {
        // The objects queued by unload are freed before the base fixture's own teardown runs.
        deleteDeferredObjects();
        UiWindowTest::TearDown();
    }

    std::string load(KaLuaGUI& gui, const std::string& text) { return loadText(gui, dir, text); }

    // Writes a PNG of one colour into the test's folder and returns its path.
    std::string picture(const std::string& name, int width, int height, KaColor color)
    {
        // Four bytes per pixel in RGBA order: an 8 x 4 picture gives 32 pixels, that is 128 bytes.
        std::vector<uint8_t> pixels;
        for (int i = 0; i < width * height; ++i)
            pixels.insert(pixels.end(), {color.r, color.g, color.b, color.a});
        return dir.write(name, test::encodePngRgba(width, height, pixels));
    }

    test::TempDir dir;
};

void expectVector(const KaVector3f32& v, float x, float y, float z, const char* what)
{
    EXPECT_FLOAT_EQ(v.x, x) << what;
    EXPECT_FLOAT_EQ(v.y, y) << what;
    EXPECT_FLOAT_EQ(v.z, z) << what;
}

// Upcasts to the node type that child() and parent() return, so pointer comparisons use the same
// type on both sides.
KaI3DObject2* node(KaLayout* layout)
{
    return layout;
}

TEST_F(KaLuaGUITest, LayoutKeysGlobalsAndChildrenBuildANamedTree)
{
    test::ScriptErrorWatch errors;
    KaLuaGUI gui;
    std::string log = load(gui, R"(
        KaLayout{
            name = "root", sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
            safeAreaRatio = 1.25, visible = false,
            KaLayout{name = "first", sizeType = Pixel, size = {120, 40}, anchor = {0, 1, 0.25},
                     positionType = Pixel, position = {10, 20, 5}},
            KaLayout{name = "second", sizeType = Percent, size = {0.5}, ratioMode = PanScan},
            KaListLayout{name = "list", direction = {1, 0, 0}, minimumMargin = {0.1, 0.2},
                         maximumMargin = {0.3}, ratioMode = None,
                         KaLayout{name = "item"}},
        }
        Solution = 7
        Word = "seven"
        Flag = true
        Table = {7}
    )");
    EXPECT_EQ(log, "");

    KaLayout* root = gui.layout("root");
    KaLayout* first = gui.layout("first");
    KaLayout* second = gui.layout("second");
    KaListLayout* list = gui.listLayout("list");
    ASSERT_TRUE(root && first && second && list && gui.layout("item"));
    EXPECT_EQ(root->name(), "root");
    EXPECT_EQ(root->sizeType(), KaLayout::Percent);
    EXPECT_FLOAT_EQ(root->ratio(), 1.5f);
    EXPECT_EQ(root->ratioMode(), KaLayout::LetterBox);
    EXPECT_FLOAT_EQ(root->safeAreaRatio(), 1.25f);
    EXPECT_FALSE(root->isVisible());
    ASSERT_EQ(root->childCount(), 3u);
    EXPECT_EQ(root->child(0), node(first));
    EXPECT_EQ(root->child(1), node(second));
    EXPECT_EQ(root->child(2), node(list));

    EXPECT_EQ(first->sizeType(), KaLayout::Pixel);
    // A size of two numbers keeps the depth at 1.
    expectVector(first->userSize(), 120, 40, 1, "size");
    expectVector(first->anchor(), 0, 1, 0.25f, "anchor (all three)");
    EXPECT_EQ(first->positionType(), KaLayout::Pixel);
    EXPECT_FLOAT_EQ(first->userPosition().x, 10);
    EXPECT_FLOAT_EQ(first->userPosition().y, 20);
    EXPECT_NE(first->userPosition().z, 5) << "the depth comes from the stacking, not the file";
    EXPECT_TRUE(first->isVisible());
    expectVector(second->userSize(), 0.5f, 1, 1, "a one-number size sets the width only");
    EXPECT_EQ(second->ratioMode(), KaLayout::PanScan);

    // The list keeps the list layout's own keys and is also found by the general lookup.
    EXPECT_EQ(gui.layout("list"), static_cast<KaLayout*>(list));
    expectVector(list->direction, 1, 0, 0, "direction");
    // Margin components that are left out keep their defaults: -1000000 for the minimum depth and
    // the float maximum, 3.4028235e38, for the maximum height and depth.
    expectVector(list->minimumMargin, 0.1f, 0.2f, -1000000, "minimum margin");
    expectVector(list->maximumMargin, 0.3f, 3.4028235e38f, 3.4028235e38f, "maximum margin");
    EXPECT_EQ(list->ratioMode(), KaLayout::None);
    ASSERT_EQ(list->childCount(), 1u);
    EXPECT_EQ(list->child(0), node(gui.layout("item")));

    // The number globals, and the file's own globals handed to the code.
    struct Global {
        const char* name;
        double value;
    };
    // The enumeration names are number globals (Pixel 0, Percent 1, None 0, LetterBox 1, PanScan
    // 2), just like the file's own Solution.
    for (const Global& g : {Global{"Pixel", 0}, Global{"Percent", 1}, Global{"None", 0},
                            Global{"LetterBox", 1}, Global{"PanScan", 2}, Global{"Solution", 7}}) {
        KaVariant v = gui.value(g.name);
        EXPECT_EQ(v.type(), KaVariant::Double) << g.name;
        EXPECT_EQ(v.toDouble(), g.value) << g.name;
    }
    EXPECT_EQ(gui.value("Word").toString(), "seven");
    EXPECT_TRUE(gui.value("Flag").toBool());
    // A table and a constructor name do not convert to a variant, so both read as Empty.
    EXPECT_EQ(gui.value("Table").type(), KaVariant::Empty);
    EXPECT_EQ(gui.value("KaLayout").type(), KaVariant::Empty);
    EXPECT_EQ(gui.value("__KaLuaGUIThis").type(), KaVariant::Empty) << "the GUI is no global";
    // Typed lookups find only their own kind, and names match with case, so "Root" finds nothing.
    EXPECT_EQ(gui.listLayout("root"), nullptr);
    EXPECT_EQ(gui.layout("Root"), nullptr);
}

TEST_F(KaLuaGUIWindowTest, TextLayoutsTakeTheirMarkupAndEitherSpellingOfTheInterline)
{
    test::ScriptErrorWatch errors;
    KaLuaGUI gui;
    // Font markup that the text blocks read; it is prefixed to every text below.
    const std::string font = "<font file='" + test::dejaVuTef() + "'/>";
    std::string log = load(gui, R"(
        local font = ")" + font + R"("
        local caption = {name = "caption", sizeType = Pixel, size = {200, 1}, interLine = 3,
                         interline = 5, text = font .. "Hello<br/>world"}
        for key, value in pairs(caption) do
            if key == "interLine" or key == "interline" then LastInterline = value end
        end
        KaLayout{name = "root", KaTextLayout(caption),
                 -- A percent layout has no width before it has a parent: a forced break before
                 -- a glyph must not stall its line breaking.
                 KaTextLayout{name = "narrow", sizeType = Percent, text = font .. "A<br/>W"}}
        KaTextLayout{name = "empty", text = ""}
    )");
    EXPECT_EQ(log, "");
    KaTextLayout* caption = gui.textLayout("caption");
    ASSERT_TRUE(caption && gui.textLayout("narrow") && gui.textLayout("empty"));
    EXPECT_EQ(gui.layout("caption"), static_cast<KaLayout*>(caption));
    EXPECT_EQ(gui.layout("root")->child(0), node(caption));
    // The font tag and the <br/> break are markup, so neither shows in the stored text.
    EXPECT_STREQ(caption->textBlock().text().c_str(), "Helloworld");
    EXPECT_EQ(caption->textBlock().interline, gui.value("LastInterline").toDouble());
    // The file asks for a height of 1, but a pixel text layout takes the height of its two lines.
    EXPECT_GT(caption->ySize(), 2) << "a pixel text layout takes the height of its text";
    EXPECT_STREQ(gui.textLayout("empty")->textBlock().text().c_str(), "");
}

TEST_F(KaLuaGUITest, AnimationKeysAreReadAndEachKindDrivesItsMember)
{
    test::ScriptErrorWatch errors;
    KaLuaGUI gui;
    std::string log = load(gui, R"(
        target = KaLayout{name = "target", sizeType = Pixel, size = {10, 10}}
        KaLayoutPositionLinearAnimation{name = "move", duration = 250, startValue = {1, 2, 3},
                                        endValue = {30, 40, 50}, curve = {0, 0.5, 1}, layout = target}
        KaLayoutAnchorLinearAnimation{name = "slide", endValue = {0, 1}, curve = {0, 1}}
        KaColorLinearAnimation{name = "fade", startValue = {10, 20, 30}, endValue = {1, 2, 3, 4},
                               curve = {0, 1}}
        KaRotationLinearAnimation{name = "turn", endValue = {0, 0, 1, 90}, curve = {0, 1}}
        KaColorLinearAnimation{curve = {1}}
    )");
    EXPECT_EQ(log, "");

    KaLuaGUI::PositionAnimation* move = gui.layoutPositionLinearAnimation("move");
    KaLuaGUI::AnchorAnimation* slide = gui.layoutAnchorLinearAnimation("slide");
    KaLuaGUI::ColorAnimation* fade = gui.colorLinearAnimation("fade");
    KaLuaGUI::RotationAnimation* turn = gui.rotationLinearAnimation("turn");
    ASSERT_TRUE(move && slide && fade && turn);
    EXPECT_EQ(gui.layoutPositionLinearAnimation("slide"), nullptr) << "maps are separate";
    EXPECT_EQ(gui.layout("move"), nullptr) << "animations are no layouts";

    EXPECT_FLOAT_EQ(move->duration, 250);
    expectVector(move->start, 1, 2, 3, "start");
    expectVector(move->end, 30, 40, 50, "end");
    ASSERT_EQ(move->curve.count(), 3u);
    EXPECT_DOUBLE_EQ(move->curve.at(1), 0.5);
    // A "layout" key is accepted without any log, yet it leaves the target null.
    EXPECT_EQ(move->target, nullptr) << "\"layout\" names no target";
    expectVector(slide->start, 0, 0, 0, "missing start value");
    EXPECT_FLOAT_EQ(slide->duration, 0);
    // A colour given with three channels gets an alpha of 255.
    EXPECT_EQ(fade->start, KaColor(10, 20, 30, 255));
    EXPECT_EQ(fade->end, KaColor(1, 2, 3, 4));
    // 90 degrees about z gives z = w = sin 45° = cos 45° = sqrt(0.5).
    EXPECT_NEAR(turn->end.z, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(turn->end.w, std::sqrt(0.5f), 1e-6);
    EXPECT_EQ(turn->start, KaQuaternion());

    // Aimed by the code, each animation drives its own member; a duration of 0 hands the last
    // sample at the first update.
    KaLayout* target = gui.layout("target");
    // Targets can only be set from C++, after the load.
    move->target = target;
    slide->target = target;
    fade->target = target;
    turn->target = target;
    for (KaAnimation* animation : std::initializer_list<KaAnimation*>{move, slide, fade, turn}) {
        // The duration lives in the curve base; setting it to 0 makes the first update apply the
        // end value.
        static_cast<KaCurveAnimBase*>(animation)->duration = 0;
        animation->play();
    }
    KaAnimation::updateAll();
    EXPECT_FLOAT_EQ(target->userPosition().x, 30);
    EXPECT_FLOAT_EQ(target->userPosition().y, 40);
    // endValue {0, 1} has no depth, so the anchor lands on (0, 1, 0).
    expectVector(target->anchor(), 0, 1, 0, "anchor (all three)");
    EXPECT_EQ(target->color(), KaColor(1, 2, 3, 4));
    EXPECT_NEAR(target->rotation().w, std::sqrt(0.5f), 1e-6);
}

TEST_F(KaLuaGUITest, UnnamedObjectsAreKeyedByTheirWholeAddress)
{
    KaLuaGUI gui;
    // The C++ side reads only numbers, strings and booleans from globals, so the handle's text is
    // stored instead of the handle itself.
    load(gui, R"(
        Handle = KaLayout{sizeType = Pixel, size = {3, 4}}
        HandleText = tostring(Handle)
        KaLayout{name = "", size = {5, 6}}
        Fade = tostring(KaColorLinearAnimation{duration = 9})
    )");
    // An empty name does not register anything under "".
    EXPECT_EQ(gui.layout(""), nullptr);
    // Lua shows a light user data as "userdata: 0x...": read the address from it.
    std::string shown = gui.value("HandleText").toString().c_str();
    ASSERT_THAT(shown, HasSubstr("0x"));
    // strtoull with base 16 accepts the "0x" prefix, so the substring starting at "0x" parses as
    // the address.
    uintptr_t address = std::strtoull(shown.substr(shown.find("0x")).c_str(), nullptr, 16);
    // An unnamed object is keyed by its address written in decimal.
    KaLayout* layout = gui.layout(KaString(std::to_string(static_cast<long long>(address)).c_str()));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(layout), address);
    // The decimal key also becomes the layout's own name.
    EXPECT_EQ(layout->name(), KaString(std::to_string(static_cast<long long>(address)).c_str()));
    expectVector(layout->userSize(), 3, 4, 1, "the unnamed layout");

    std::string fade = gui.value("Fade").toString().c_str();
    uintptr_t fadeAddress = std::strtoull(fade.substr(fade.find("0x")).c_str(), nullptr, 16);
    // Unnamed animations are keyed the same way, in their own map.
    KaLuaGUI::ColorAnimation* animation =
        gui.colorLinearAnimation(KaString(std::to_string(static_cast<long long>(fadeAddress)).c_str()));
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->duration, 9);
}

TEST_F(KaLuaGUITest, ConstructorFailuresAreLoggedAndTheFileGoesOn)
{
    test::ScriptErrorWatch errors;
    KaLuaGUI gui;
    std::string log = load(gui, R"(
        NotATable = KaListLayout(5)
        Nothing = KaRotationLinearAnimation()
        KaLayout{name = "case", Size = {9, 9}, sizeType = Pixel}
        KaLayout{name = "wrong", size = "big", visible = 1}
        KaColorLinearAnimation{name = "a", Layout = 1}
        Parent = KaLayout{name = "parent", 5, "text", true, {}}
        Last = KaLayout{name = "last"}
    )");
    // A constructor called with a non-table, or with no argument at all, logs and returns nothing.
    // The file still runs to its end.
    EXPECT_THAT(log, HasSubstr("listLayoutBindings:: the lua value is not a table\n"));
    EXPECT_THAT(log, HasSubstr("rotationLinearAnimationBindings:: the lua value is not a table\n"));
    EXPECT_THAT(log, HasSubstr("[KaLuaGUI.layoutBindings] Unreconized attribute : Size\n"));
    EXPECT_THAT(log, HasSubstr("[KaLuaGUI.colorLinearAnimationBindings] Unreconized attribute : Layout\n"));
    EXPECT_THAT(log, HasSubstr("KaLuaToKaVector3f32:: not a table"));
    EXPECT_THAT(log, HasSubstr("KaLuaToBool:: not a bool"));
    EXPECT_THAT(log, Not(HasSubstr("not a layout"))) << "plain values in the list are ignored quietly";
    EXPECT_EQ(gui.value("NotATable").type(), KaVariant::Empty);
    EXPECT_EQ(gui.value("Nothing").type(), KaVariant::Empty);

    // "Size" differs from "size" only in case, so it is logged as unknown and the size keeps its
    // default of (1, 1, 1).
    expectVector(gui.layout("case")->userSize(), 1, 1, 1, "keys differing in case are unknown");
    // A string size logs through the vector reader and keeps the default.
    expectVector(gui.layout("wrong")->userSize(), 1, 1, 1, "a size that is not a table");
    // visible = 1 logs through the bool reader and reads as false.
    EXPECT_FALSE(gui.layout("wrong")->isVisible()) << "a wrong type reads as false";
    // Plain values in the list part, including the empty table, give no child and no log.
    EXPECT_EQ(gui.layout("parent")->childCount(), 0u);
    EXPECT_NE(gui.layout("last"), nullptr);
}

TEST_F(KaLuaGUITest, HandlesOtherThanThisGUIsLayoutsAreRefused)
{
    test::ScriptErrorWatch errors;
    KaLuaGUI gui;
    // A handle to an animation and a Lua file handle are both refused with a log; only the real
    // layout becomes a child.
    std::string log = load(gui, R"(
        local fade = KaColorLinearAnimation{name = "fade"}
        local real = KaLayout{name = "real"}
        KaLayout{name = "parent", fade, io.stdout, real}
    )");
    EXPECT_EQ(log, "[KaLuaGUI.layoutBindings] The value given as a child is not a layout of this GUI: ignored.\n"
                   "[KaLuaGUI.layoutBindings] The value given as a child is not a layout of this GUI: ignored.\n");
    KaLayout* parent = gui.layout("parent");
    ASSERT_EQ(parent->childCount(), 1u);
    EXPECT_EQ(parent->child(0), node(gui.layout("real")));
}

TEST_F(KaLuaGUITest, ALayoutTakesOneParentOnceAndTreesStayShallowEnoughToWalk)
{
    test::ScriptErrorWatch errors;
    {
        KaLuaGUI gui;
        std::string log = load(gui, R"(
            local shared = KaLayout{name = "shared"}
            KaLayout{name = "first", shared, shared}
            KaButtonLayout{name = "second", upLayout = shared, shared}
        )");
        // The repeated child of "first" is refused. In the button, the listed child is logged
        // before upLayout, so positional entries are read before the keys, and both are refused
        // because "shared" already has a parent.
        EXPECT_EQ(log, "[KaLuaGUI.layoutBindings] The layout given as a child already has a parent: ignored.\n"
                       "[KaLuaGUI.buttonLayoutBindings] The layout given as a child already has a parent: ignored.\n"
                       "[KaLuaGUI.buttonLayoutBindings] The layout given as upLayout already has a parent: ignored.\n");
        KaLayout* shared = gui.layout("shared");
        ASSERT_EQ(gui.layout("first")->childCount(), 1u);
        EXPECT_EQ(shared->parent(), node(gui.layout("first")));
        EXPECT_EQ(gui.buttonLayout("second")->childCount(), 0u);
        // Unloading deletes each layout once; a layout listed under two parents would leave
        // one of them holding a freed child.
        gui.unload();
        // Frees the objects queued by this inner GUI before the next GUI is built.
        deleteDeferredObjects();
    }

    // A script nesting layouts in a loop: every level past the bound is refused once, and the
    // built trees can still be walked recursively.
    KaLuaGUI gui;
    // Each new level takes the previous tree as its only child, 600 levels in all.
    std::string log = load(gui, R"(
        local inner = KaLayout{name = "level1"}
        for level = 2, 600 do
            inner = KaLayout{name = "level" .. level, inner}
        end
    )");
    EXPECT_THAT(log, HasSubstr("[KaLuaGUI.layoutBindings] The layout given as a child holds more than 255 levels "
                               "of layouts: ignored.\n"));
    // level256 holds 256 layouts, which is more than 255, so level257 refuses it. level256 itself
    // took level255's tree of 255 layouts.
    KaLayout* deepest = gui.layout("level256");
    ASSERT_NE(deepest, nullptr);
    unsigned levels = 1;
    // Follows the first child down and counts every layout from level256 to level1.
    for (KaI3DObject2* walk = deepest; walk->childCount() > 0; walk = walk->child(0))
        ++levels;
    EXPECT_EQ(levels, 256u);
    EXPECT_EQ(gui.layout("level257")->childCount(), 0u) << "the level past the bound is built without the tree";
    EXPECT_EQ(gui.layout("level258")->childCount(), 1u) << "the loop goes on from the bounded tree";
}

TEST_F(KaLuaGUITest, DuplicateNamesAreRefusedInTheirOwnMapOnly)
{
    test::ScriptErrorWatch errors;
    KaLuaGUI gui;
    std::string log = load(gui, R"(
        KaLayout{name = "piece", size = {1, 2}}
        Refused = KaLayout{name = "piece", size = {3, 4}, KaLayout{name = "orphan"}}
        KaListLayout{name = "piece"}
        KaColorLinearAnimation{name = "fade", duration = 1}
        KaColorLinearAnimation{name = "fade", duration = 2}
        KaRotationLinearAnimation{name = "fade"}
    )");
    // Only duplicates within the same map log. The list layout "piece" and the rotation "fade" are
    // accepted quietly.
    EXPECT_EQ(log, "layoutBindings:: multiple objects with name piece\n"
                   "colorLinearAnimationBindings:: multiple objects with name fade\n");
    EXPECT_EQ(gui.value("Refused").type(), KaVariant::Empty);
    // The refused layout returned nothing and the first "piece" keeps its size of {1, 2}.
    expectVector(gui.layout("piece")->userSize(), 1, 2, 1, "the first piece");
    // The same name stands in other maps; the plain layout map is searched first.
    ASSERT_NE(gui.listLayout("piece"), nullptr);
    EXPECT_NE(gui.layout("piece"), static_cast<KaLayout*>(gui.listLayout("piece")));
    EXPECT_FLOAT_EQ(gui.colorLinearAnimation("fade")->duration, 1);
    EXPECT_NE(gui.rotationLinearAnimation("fade"), nullptr);
    // The refused layout is gone; the child it had taken stays registered, without a parent.
    KaLayout* orphan = gui.layout("orphan");
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->parent(), nullptr);
}

TEST_F(KaLuaGUITest, UnloadHidesStopsAndQueuesEverythingForTheEndOfTheFrame)
{
    KaLuaGUI gui;
    load(gui, R"(
        KaLayout{name = "root", KaLayout{name = "child"}}
        KaListLayout{name = "list"}
        KaLayoutPositionLinearAnimation{name = "move", duration = 100000, curve = {0, 1}}
        KaLayoutAnchorLinearAnimation{name = "slide"}
        KaColorLinearAnimation{name = "fade"}
        KaRotationLinearAnimation{name = "turn"}
    )");
    KaLayout owner;
    KaLayout* root = gui.layout("root");
    KaLuaGUI::PositionAnimation* move = gui.layoutPositionLinearAnimation("move");
    ASSERT_TRUE(root && move);
    // The root is also held in a tree outside the GUI, to check that deletion detaches it.
    owner.addChild(root);
    move->target = root;
    move->play();
    EXPECT_TRUE(gui.isLoaded());

    // Measured before unload, so only what unload queues is counted: root, child and list, plus
    // the four animations, gives 7.
    const unsigned queued = deferredObjectCount();
    gui.unload();
    EXPECT_FALSE(gui.isLoaded());
    EXPECT_EQ(deferredObjectCount(), queued + 7);
    EXPECT_EQ(gui.layout("root"), nullptr);
    EXPECT_EQ(gui.layout("child"), nullptr);
    EXPECT_EQ(gui.listLayout("list"), nullptr);
    EXPECT_EQ(gui.layoutPositionLinearAnimation("move"), nullptr);
    // Once the state is closed, even built-in globals like Pixel read as Empty.
    EXPECT_EQ(gui.value("Pixel").type(), KaVariant::Empty) << "the state is closed";
    // Still alive until the end of the frame: hidden, stopped, still in the owner's tree.
    EXPECT_FALSE(root->isVisible());
    EXPECT_FALSE(move->isRunning());
    EXPECT_EQ(owner.childCount(), 1u);

    // Deferred deletion removes each layout from its parent and each animation from the running
    // list.
    deleteDeferredObjects();
    EXPECT_EQ(owner.childCount(), 0u) << "deleted layouts leave their parent";
    EXPECT_EQ(KaAnimation::runningAnimations().count(), 0u);
    // A second unload with nothing loaded has no effect here.
    gui.unload();
}

TEST_F(KaLuaGUITest, TheFileUnloadFunctionRunsOncePerUnloadAlsoFromTheDestructor)
{
    // Each call of the file's Unload appends one 'u' to this journal. calls counts the 'u's and
    // reads 0 while the file does not exist.
    const std::string journal = dir.file("unload.txt");
    const std::string text = "function Unload()\n"
                             "    local f = io.open(\"" + journal + "\", \"a\")\n"
                             "    f:write(\"u\")\n"
                             "    f:close()\n"
                             "    KaLayout{name = \"late\"}\n"
                             "end\n";
    auto calls = [&] {
        std::FILE* f = std::fopen(journal.c_str(), "r");
        int count = 0;
        if (f) {
            while (std::fgetc(f) == 'u')
                ++count;
            std::fclose(f);
        }
        return count;
    };
    {
        KaLuaGUI gui;
        load(gui, text);
        EXPECT_EQ(calls(), 0);
        std::string log = logOf([&] { gui.unload(); });
        EXPECT_EQ(calls(), 1);
        EXPECT_EQ(log, "layoutBindings:: no GUI is being loaded\n") << "nothing is built while unloading";
        gui.unload();
        // With no state left, there is no Unload to call.
        EXPECT_EQ(calls(), 1) << "no state, no call";
        load(gui, text);
        // The second load unloads the first state, which runs Unload once more; the destructor
        // then runs it a third time.
        load(gui, text);
        EXPECT_EQ(calls(), 2) << "loading again unloads first";
    }
    EXPECT_EQ(calls(), 3) << "the destructor unloads";
}

TEST_F(KaLuaGUITest, ReloadingReplacesEveryObject)
{
    KaLuaGUI gui;
    load(gui, "KaLayout{name = 'root'}");
    KaLayout* first = gui.layout("root");
    const unsigned queued = deferredObjectCount();
    load(gui, "KaLayout{name = 'root'}");
    // The old root is queued, not freed, so reading its visibility is still valid until
    // deleteDeferredObjects runs.
    EXPECT_EQ(deferredObjectCount(), queued + 1);
    ASSERT_NE(gui.layout("root"), nullptr);
    EXPECT_NE(gui.layout("root"), first);
    EXPECT_FALSE(first->isVisible());
}

TEST_F(KaLuaGUITest, ABrokenFileIsLoggedAndLeavesAnEmptyUsableGUI)
{
    struct Case {
        const char* what;
        const char* text;
    };
    // Both files build objects before they fail; afterwards none of them may stay registered.
    const Case cases[] = {
        {"syntax error", "KaLayout{name = 'a'}\nKaLayout{name = = 'b'}\n"},
        {"run-time error", "Solution = 3\nKaLayout{name = 'a'}\nKaListLayout{name = 'b'}\n"
                           "KaColorLinearAnimation{name = 'c'}\nerror('broken')\nKaLayout{name = 'd'}\n"},
    };
    for (const Case& c : cases) {
        test::ScriptErrorWatch errors;
        KaLuaGUI gui;
        const unsigned queued = deferredObjectCount();
        bool ran = true;
        std::string log = load(gui, c.text, &ran);
        EXPECT_FALSE(ran) << c.what << ": the owner is told the file did not run";
        // The watch takes exactly one script error for each broken file.
        ASSERT_EQ(errors.take().size(), 1u) << c.what;
        EXPECT_THAT(log, HasSubstr("Lua: ")) << c.what;
        EXPECT_THAT(log, HasSubstr("gui.lua s'est arrete sur une erreur : l'interface reste vide.\n")) << c.what;
        // A file that fails still leaves the GUI loaded, with an empty interface.
        EXPECT_TRUE(gui.isLoaded()) << c.what;
        for (const char* name : {"a", "b", "d"})
            EXPECT_EQ(gui.layout(name), nullptr) << c.what << " " << name;
        EXPECT_EQ(gui.colorLinearAnimation("c"), nullptr) << c.what;
        deleteDeferredObjects();
        // Objects built before the error were queued and are now freed, which brings the count
        // back to where it started.
        EXPECT_EQ(deferredObjectCount(), queued);
    }

    // The GUI stays usable: the state still answers and a good file loads into it.
    KaLuaGUI gui;
    load(gui, "Solution = 3\nerror('broken')\n");
    // Globals set before the error stay readable in the state.
    EXPECT_EQ(gui.value("Solution").toDouble(), 3.0);
    bool ran = false;
    load(gui, "KaLayout{name = 'a'}", &ran);
    EXPECT_TRUE(ran);
    EXPECT_NE(gui.layout("a"), nullptr);
}

TEST_F(KaLuaGUITest, TheFileIsLookedForAtThePathThenInTheLanguageThenInEnglish)
{
    file("GUI/en/Screen.lua", "Where = 'en'");
    file("GUI/fr/Screen.lua", "Where = 'fr'");
    // The path asked for is GUI/Screen.lua. With "fr" the lookup finds GUI/fr/Screen.lua. With
    // "de" there is no folder, so it falls back to GUI/en/Screen.lua. Once GUI/Screen.lua exists,
    // it wins over both.
    const KaPath asked = KaPath((dir.path() + "/GUI/Screen.lua").c_str());
    KaLuaGUI gui;

    KaCore::instance()->setLanguage("fr");
    gui.load(asked);
    EXPECT_EQ(gui.value("Where").toString(), "fr");
    KaCore::instance()->setLanguage("de");
    gui.load(asked);
    EXPECT_EQ(gui.value("Where").toString(), "en");
    file("GUI/Screen.lua", "Where = 'here'");
    gui.load(asked);
    EXPECT_EQ(gui.value("Where").toString(), "here");

    // Nowhere at all: loaded, empty, nothing built.
    std::string log = logOf([&] { EXPECT_FALSE(gui.load(KaPath((dir.path() + "/GUI/Missing.lua").c_str()))); });
    EXPECT_TRUE(gui.isLoaded());
    EXPECT_THAT(log, HasSubstr("GUI/en/Missing.lua"));
    EXPECT_EQ(gui.value("Where").type(), KaVariant::Empty);
}

TEST_F(KaLuaGUITest, ANewGUIAnswersLookupsWithNothing)
{
    KaLuaGUI gui;
    EXPECT_FALSE(gui.isLoaded());
    EXPECT_EQ(gui.layout("root"), nullptr);
    EXPECT_EQ(gui.value("Solution").type(), KaVariant::Empty);
    // Unloading a GUI that was never loaded leaves it unloaded.
    gui.unload();
    EXPECT_FALSE(gui.isLoaded());
}

TEST_F(KaLuaGUIWindowTest, SpriteLayoutsShowTheirPicture)
{
    test::ScriptErrorWatch errors;
    // An 8 x 4 picture gives a ratio of 2.
    const std::string wide = picture("wide.png", 8, 4, KaColor(255, 0, 0, 255));
    KaLuaGUI gui;
    std::string log = load(gui, R"(
        KaLayout{name = "piece"}
        KaSpriteLayout{name = "piece", sizeType = Pixel, image = ")" + wide + R"("}
        KaSpriteLayout{name = "piece", image = ")" + wide + R"("}
        KaSpriteLayout{name = "sized", sizeType = Pixel, size = {10, 10}, image = ")" + wide + R"("}
        KaSpriteLayout{name = "missing", image = "nowhere/none.png"}
    )");
    // The sprite named "piece" is accepted even though a plain layout has the same name, because
    // they live in separate maps. Only the second sprite named "piece" is refused.
    EXPECT_THAT(log, HasSubstr("spriteLayoutBindings:: multiple objects with name piece\n"));
    EXPECT_THAT(log, HasSubstr("[KaLuaGUI.spriteLayoutBindings] The picture nowhere/none.png could not be shown.\n"));

    KaSpriteLayout* piece = gui.spriteLayout("piece");
    ASSERT_NE(piece, nullptr);
    EXPECT_NE(gui.layout("piece"), static_cast<KaLayout*>(piece)) << "plain layouts are searched first";
    EXPECT_TRUE(piece->texture());
    // A pixel sprite with no size in the file takes the picture's 8 x 4.
    expectVector(piece->userSize(), 8, 4, 1, "a pixel sprite takes its picture's size");
    EXPECT_FLOAT_EQ(piece->ratio(), 2);
    // Whichever key the traversal meets first, a size given in the file is kept.
    expectVector(gui.spriteLayout("sized")->userSize(), 10, 10, 1, "the file's size");
    // The picture's ratio is applied even when the file sets a size.
    EXPECT_FLOAT_EQ(gui.spriteLayout("sized")->ratio(), 2);
    // A picture that cannot be loaded logs and leaves the sprite without a texture.
    EXPECT_FALSE(gui.spriteLayout("missing")->texture());
}

TEST_F(KaLuaGUIWindowTest, ButtonAndCheckBoxLayoutsTakeTheirLooksHitZonesFlagsAndSounds)
{
    test::ScriptErrorWatch errors;
    KaLuaGUI gui;
    std::string log = load(gui, R"(
        local up = KaLayout{name = "up", sizeType = Pixel, size = {120, 40}}
        local fade = KaColorLinearAnimation{name = "fade"}
        KaButtonLayout{name = "ok", upLayout = up, downLayout = KaLayout{name = "down"},
                       disabledLayout = fade, hitZone = KaLayout{name = "zone"}, enable = false,
                       clickPassThrough = true, validationSound = "Sounds/click.ogg"}
        KaButtonLayout{name = "bare", upLayout = "up", enable = true}
        KaLayout{name = "twin"}
        KaButtonLayout{name = "twin"}
        KaCheckboxLayout{name = "box", activeLayout = KaLayout{name = "on"},
                         unactiveLayout = KaLayout{name = "off", sizeType = Pixel, size = {30, 20}},
                         activeDisabledLayout = KaLayout{name = "onDisabled"},
                         unactiveDisabledLayout = KaLayout{name = "offDisabled"},
                         hitZone = KaLayout{name = "boxZone"}, clickPassThrough = true,
                         activationSound = "on.ogg", unactivationSound = "off.ogg"}
        KaCheckboxLayout{name = "box", enable = true}
    )");
    // Only three lines are logged: a string upLayout is quietly left unset, and the button "twin"
    // does not clash with the plain layout "twin".
    EXPECT_EQ(log, "[KaLuaGUI.buttonLayoutBindings] The value given as disabledLayout is not a layout of this GUI: ignored.\n"
                   "[KaLuaGUI.checkboxLayoutBindings] Unreconized attribute : enable\n"
                   "checkboxLayoutBindings:: multiple objects with name box\n");

    KaButtonLayout* ok = gui.buttonLayout("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(gui.layout("ok"), static_cast<KaLayout*>(ok));
    EXPECT_EQ(ok->upLayout(), gui.layout("up"));
    EXPECT_EQ(ok->downLayout(), gui.layout("down"));
    EXPECT_EQ(ok->disabledLayout(), nullptr) << "an animation is no look";
    // The hit zone is not stored as a look; it becomes a child of the button.
    EXPECT_EQ(gui.layout("zone")->parent(), static_cast<KaI3DObject2*>(ok)) << "the hit zone is a child";
    // enable = false starts the button in its Disabled state.
    EXPECT_EQ(ok->state(), KaButtonLayout::Disabled);
    EXPECT_TRUE(ok->clickPassThrough);
    EXPECT_STREQ(ok->validationSound.c_str(), "Sounds/click.ogg");
    // A button left at the default size takes the 120 x 40 of its up look.
    expectVector(ok->userSize(), 120, 40, 1, "a button of the default size takes its up look's size");
    EXPECT_EQ(gui.buttonLayout("bare")->upLayout(), nullptr) << "a name is no handle";
    EXPECT_EQ(gui.buttonLayout("bare")->state(), KaButtonLayout::Up);
    ASSERT_NE(gui.buttonLayout("twin"), nullptr);
    EXPECT_NE(gui.layout("twin"), static_cast<KaLayout*>(gui.buttonLayout("twin"))) << "plain layouts first";

    KaCheckboxLayout* box = gui.checkboxLayout("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(gui.layout("box"), static_cast<KaLayout*>(box));
    EXPECT_EQ(box->activeLayout(), gui.layout("on"));
    EXPECT_EQ(box->unactiveLayout(), gui.layout("off"));
    EXPECT_EQ(box->activeDisabledLayout(), gui.layout("onDisabled"));
    EXPECT_EQ(box->unactiveDisabledLayout(), gui.layout("offDisabled"));
    EXPECT_EQ(gui.layout("boxZone")->parent(), static_cast<KaI3DObject2*>(box));
    // A checkbox starts unactive, and its default size comes from the unactive look.
    EXPECT_EQ(box->state(), KaCheckboxLayout::unactive);
    EXPECT_TRUE(box->clickPassThrough);
    EXPECT_STREQ(box->activationSound.c_str(), "on.ogg");
    EXPECT_STREQ(box->unactivationSound.c_str(), "off.ogg");
    expectVector(box->userSize(), 30, 20, 1, "a box of the default size takes its unactive look's size");
}

TEST_F(KaLuaGUIWindowTest, VideoLayoutsOpenTheirMovie)
{
    const std::string movie = dir.write("movie.ogv", test::encodeTheora(16, 16, 10, {test::kRed, test::kBlue}));
    KaLuaGUI gui;
    std::string log = load(gui, R"(
        KaLayout{name = "root", KaVideoLayout{name = "movie", sizeType = Pixel, video = ")" + movie + R"("}}
        KaVideoLayout{name = "broken", video = "nowhere/none.ogv"}
    )");
    KaVideoLayout* video = gui.videoLayout("movie");
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(gui.layout("movie"), static_cast<KaLayout*>(video));
    EXPECT_EQ(gui.layout("root")->child(0), static_cast<KaI3DObject2*>(video));
    // The movie opens from the path given in the file, and the layout keeps that path as it was
    // given.
    EXPECT_TRUE(video->isOpened());
    EXPECT_STREQ(video->videoPath().c_str(), movie.c_str());
    EXPECT_FALSE(gui.videoLayout("broken")->isOpened());
    EXPECT_THAT(log, HasSubstr("nowhere/none.ogv")) << "the video layer logs the failed open";
}

TEST_F(KaLuaGUIWindowTest, TheBuiltTreeDrawsWhereTheFileSaysOnceAttached)
{
    const std::string blue = picture("blue.png", 8, 8, KaColor(0, 0, 255, 255));
    KaLuaGUI gui;
    std::string log = load(gui, R"(
        KaLayout{name = "root", sizeType = Percent, size = {1, 1},
            KaLayout{name = "box", sizeType = Percent, size = {0.5, 0.5}},
            KaLayout{name = "hidden", sizeType = Percent, size = {0.75, 0.75}, visible = false},
            KaSpriteLayout{name = "picture", sizeType = Pixel, image = ")" + blue + R"("}}
    )");
    EXPECT_EQ(log, "");
    KaLayout* root = gui.layout("root");
    KaLayout* box = gui.layout("box");
    ASSERT_TRUE(root && box);
    const unsigned windowChildren = window()->childCount();
    // The built tree draws only once it is attached to the window.
    window()->addChild(root);
    // Debug draw mode 1 draws an outline, which the pixel checks below expect in green, rgba(0,
    // 255, 0).
    box->setDebugDrawMode(1);
    gui.layout("hidden")->setDebugDrawMode(1);
    frame();
    // The box is half the 64 x 48 window, centred: its outline runs through its edge pixels,
    // x 16 and 47 and y 12 and 35 from the top; the hidden layout's outline (x 8) is not drawn. The 8 x 8
    // picture, the last child, covers the centre.
    EXPECT_EQ(pixel(kWidth / 2 - 3, kHeight / 2 + 2), rgba(0, 0, 255));
    // Both points lie within 4 pixels of the centre, inside the 8 x 8 picture; 6 pixels to the
    // right is outside it and stays black.
    EXPECT_EQ(pixel(kWidth / 2 + 2, kHeight / 2 - 3), rgba(0, 0, 255));
    EXPECT_EQ(pixel(kWidth / 2 + 6, kHeight / 2), rgba(0, 0, 0));
    EXPECT_EQ(pixel(16, kHeight / 2), rgba(0, 255, 0));
    EXPECT_EQ(pixel(47, kHeight / 2), rgba(0, 255, 0));
    // Rows are counted from the bottom, so row 12 from the top is kHeight - 1 - 12.
    EXPECT_EQ(pixel(kWidth / 2, kHeight - 1 - 12), rgba(0, 255, 0));
    // x 20 is inside the box but off its edge: only the outline is drawn there.
    EXPECT_EQ(pixel(20, kHeight / 2), rgba(0, 0, 0));
    EXPECT_EQ(pixel(8, kHeight / 2), rgba(0, 0, 0));

    // Unload hides the layouts at once, even though they stay attached until the deferred
    // deletion.
    gui.unload();
    frame();
    EXPECT_EQ(pixel(16, kHeight / 2), rgba(0, 0, 0)) << "unloaded layouts are hidden at once";
    EXPECT_EQ(pixel(kWidth / 2, kHeight / 2), rgba(0, 0, 0));
    deleteDeferredObjects();
    // Deleting the queued root detaches it from the window, which brings back the window's earlier
    // child count.
    EXPECT_EQ(window()->childCount(), windowChildren);
}

} // namespace
