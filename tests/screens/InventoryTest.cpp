#include "screens/InventoryMenu.h"

#include "ScreenTest.h"
#include "script/ScriptTestSupport.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"

#include <gmock/gmock.h>
#include <lua.hpp>
#include <tinyxml.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The sample's inventory menu (frame, inventory, tool box, object texts, pictures and zooms) in
// the application's running game, which owns it; the game's Lua state records the screens'
// script events in the global "events". The inventory and the menu are clicked where their
// layouts lie; the tool box's geometry: tool slots (355,254) down to (355,131), the lamp's zones
// button0 (156,256) and button1 (156,188), the tool box's quit (433,288).
class InventoryTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        for (const char* folder : {"Inventory", "InventoryMenu", "2D/Inventory", "DocumentsBrowser", "Diary",
                                   "Recipies", "2D/Books", "2D/Documents"})
            copySample(folder);
        copySample("Common/Fonts/Colaborate-Regular_r_24.tef");
        game().context().create();
        script("events = ''\n"
               "local function note(...) events = events .. table.concat({...}, ',') .. ';' end\n"
               "function OnToolBoxZoomLoaded(id) note('loaded', id) end\n"
               "function OnToolObjectCombined(tool, zoom, zone) note('combined', tool, zoom, zone) end\n"
               "function OnToolBoxLeft(tool, zoom) note('left', tool, zoom) end\n"
               "function OnDressChanged() note('dress') end\n");
        const std::string log = test::logOf([&] { menu().Load(); });
        EXPECT_THAT(log, Not(HasSubstr("has no"))) << "the sample names every object the screens use";
        EXPECT_THAT(log, Not(HasSubstr("error"))) << log;
        root().addChild(&menu());
        game().setRunning(true);
    }

    void TearDown() override
    {
        if (menu().parent())
            root().removeChild(&menu());
        menu().Unload();
        game().context().close();
        ScreenTest::TearDown();
    }

    static GameWarp& game() { return Application::instance()->game(); }
    static InventoryMenu& menu() { return game().inventoryMenu(); }
    static Inventory& inventory() { return menu().inventory(); }
    static ToolBox& toolBox() { return inventory().toolBox(); }

    static void script(const std::string& chunk)
    {
        ASSERT_EQ(luaL_dostring(game().context().state(), chunk.c_str()), 0) << chunk;
    }
    static std::string events()
    {
        const std::string text = game().context().global("events").toString().c_str();
        script("events = ''");
        return text;
    }

    // The names of the inventory's objects in page, slot and child order.
    static std::string names(const std::vector<InventoryObject*>& objects)
    {
        std::string text;
        for (InventoryObject* object : objects)
            text += std::string(object->name().c_str()) + ";";
        return text;
    }

    // A single click, far enough from the previous one not to make a double click.
    void singleClick(int x, int y)
    {
        pause();
        click(x, y);
    }
    void singleClick(KaLayout* layout)
    {
        pause();
        clickLayout(layout);
    }
    // A layout of the inventory's or the menu's screen by name.
    static KaLayout* item(const char* name) { return inventory().gui().layout(name); }
    static KaLayout* menuItem(const char* name) { return menu().gui().layout(name); }

    KaCheckboxLayout* box(const char* name) { return inventory().gui().checkboxLayout(name); }

    // The sample's bag shows everything a player may carry on one page: the bag loaded again
    // with pages of three slots, page0 then page1, turned by the arrows "previousPage" and
    // "nextPage" and the lamps "diode0" and "diode1", the page shown lighting its lamp.
    void loadTwoPages()
    {
        menu().Unload();
        data.write("GUI/Common/Inventory.lua", R"(
local function at(name, x, y, make)
  return (make or KaLayout){ name = name, sizeType = Percent, size = {0.1, 0.1}, positionType = Percent,
    anchor = {0, 0, 0}, position = {x, y} }
end
local function page(p, visible)
  return KaLayout{ name = "page" .. p, sizeType = Percent, size = {1, 1}, visible = visible,
    at("page" .. p .. "Slot0", 0.1, 0.1), at("page" .. p .. "Slot1", 0.3, 0.1), at("page" .. p .. "Slot2", 0.5, 0.1) }
end
KaLayout{ name = "inventory", sizeType = Percent, size = {1, 1}, page(0, true), page(1, false),
  at("previousPage", 0.1, 0.5, KaButtonLayout), at("diode0", 0.4, 0.5, KaButtonLayout),
  at("diode1", 0.5, 0.5, KaButtonLayout), at("nextPage", 0.8, 0.5, KaButtonLayout),
  at("loupe", 0.8, 0.8, KaCheckboxLayout), at("ysaline", 0.1, 0.8, KaCheckboxLayout),
  at("corentil", 0.2, 0.8, KaCheckboxLayout), at("monk", 0.3, 0.8, KaCheckboxLayout),
  at("selectionSprite", 0.1, 0.1, KaSpriteLayout), at("text", 0.5, 0.8, KaTextLayout) }
)");
        const std::string log = test::logOf([&] { menu().Load(); });
        EXPECT_THAT(log, Not(HasSubstr("has no")));
        EXPECT_THAT(log, Not(HasSubstr("error"))) << log;
    }
    KaLayout* inventoryLayout() { return inventory().gui().layout("inventory"); }
    std::string shownText() { return inventory().gui().textLayout("text")->textBlock().text().c_str(); }
};

TEST_F(InventoryTest, ObjectsAreTakenSelectedAndADoubleClickReturnsToTheScene)
{
    for (const char* name : {"ferry_ticket", "rope_coil", "shell", "herb", "honey", "water", "map_piece"})
        ASSERT_TRUE(inventory().AddObject(name)) << name;
    menu().Open();
    EXPECT_FALSE(game().isRunning());
    ASSERT_TRUE(inventoryLayout()->isVisible());
    EXPECT_FALSE(toolBox().gui().layout("toolBox")->isVisible());

    singleClick(item("page0Slot1")); // rope_coil
    ASSERT_EQ(inventory().SelectedObjectName(), KaString("rope_coil"));
    KaLayout* marker = inventory().gui().layout("selectionSprite");
    EXPECT_TRUE(marker->isWorldVisible());
    EXPECT_EQ(marker->userPosition().x, inventory().gui().layout("page0Slot1")->userPosition().x);
    // The name and the description both reach the text: the line break between them is a
    // closed element, which keeps the description.
    EXPECT_THAT(shownText(), HasSubstr("Coil of rope"));
    EXPECT_THAT(shownText(), HasSubstr("long enough to reach the water"));

    clock.advanceMilliseconds(300);
    clickLayout(item("page0Slot0"));
    EXPECT_TRUE(menu().isOpen()) << "one click only selects";
    clickLayout(item("page0Slot0"));
    EXPECT_EQ(inventory().SelectedObjectName(), KaString("ferry_ticket"));
    EXPECT_FALSE(menu().isOpen()) << "a double click goes back to the scene";
    EXPECT_FALSE(inventoryLayout()->isVisible());
    EXPECT_TRUE(game().isRunning());
}

TEST_F(InventoryTest, PagesTurnByTheirArrowsAndLamps)
{
    loadTwoPages();
    for (const char* name : {"ferry_ticket", "rope_coil", "shell", "map_piece"})
        ASSERT_TRUE(inventory().AddObject(name)) << name;
    menu().Open();
    EXPECT_EQ(inventory().currentPage(), 0);
    EXPECT_EQ(inventory().gui().buttonLayout("diode0")->state(), KaButtonLayout::Disabled) << "lit lamp";
    singleClick(item("page0Slot1")); // rope_coil
    ASSERT_EQ(inventory().SelectedObjectName(), KaString("rope_coil"));
    KaLayout* marker = inventory().gui().layout("selectionSprite");
    EXPECT_TRUE(marker->isWorldVisible());

    singleClick(item("nextPage")); // the fourth object, map_piece, is the next page's first
    EXPECT_EQ(inventory().currentPage(), 1);
    EXPECT_TRUE(inventory().gui().layout("page1")->isVisible());
    EXPECT_FALSE(inventory().gui().layout("page0")->isVisible());
    EXPECT_EQ(inventory().gui().buttonLayout("diode1")->state(), KaButtonLayout::Disabled) << "lit lamp";
    EXPECT_EQ(inventory().gui().buttonLayout("diode0")->state(), KaButtonLayout::Up);
    EXPECT_FALSE(marker->isWorldVisible()) << "the marker follows its object's page";
    singleClick(item("nextPage")); // no page 2
    EXPECT_EQ(inventory().currentPage(), 1);
    singleClick(item("diode0")); // lamp of page 0
    EXPECT_EQ(inventory().currentPage(), 0);
    EXPECT_TRUE(marker->isWorldVisible());
    singleClick(item("previousPage")); // no page -1
    EXPECT_EQ(inventory().currentPage(), 0);
}

TEST_F(InventoryTest, TheBagReopensOnItsLastPageOnlyWhileThatPageHoldsObjects)
{
    // Three objects fill page 0; the fourth is the first of page 1.
    loadTwoPages();
    const char* const carried[] = {"ferry_ticket", "rope_coil", "shell", "map_piece"};
    struct Case {
        int count;
        int reopenedOn;
    };
    const Case cases[] = {{4, 1}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " objects");
        for (int i = 0; i < c.count; ++i)
            ASSERT_TRUE(inventory().AddObject(carried[i])) << carried[i];
        menu().Open();
        singleClick(item("nextPage"));
        ASSERT_EQ(inventory().currentPage(), 1);
        menu().Close();
        menu().Open();
        EXPECT_EQ(inventory().currentPage(), c.reopenedOn);
        EXPECT_TRUE(inventory().gui().layout(c.reopenedOn ? "page1" : "page0")->isVisible());
        menu().Close();
        for (int i = 0; i < c.count; ++i)
            inventory().RemoveObject(carried[i]);
        ASSERT_EQ(names(inventory().objects()), "");
    }
}

TEST_F(InventoryTest, AFullInventoryRefusesTheNextObjectAndRemovalsFreeTheirSlots)
{
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(inventory().AddObject(i % 2 ? "shell" : "herb")) << i;
    EXPECT_EQ(inventory().ObjectCount("shell"), 4u);
    EXPECT_FALSE(inventory().AddObject("shell")) << "eight slots, all taken";
    EXPECT_EQ(inventory().ObjectCount("shell"), 4u);
    EXPECT_EQ(inventory().ObjectCount("honey"), 0u);

    inventory().RemoveObject("shell"); // the first in page and slot order: slot 1
    EXPECT_EQ(inventory().gui().layout("page0Slot1")->childCount(), 0u);
    EXPECT_EQ(inventory().ObjectCount("shell"), 3u);
    ASSERT_TRUE(inventory().AddObject("honey"));
    EXPECT_EQ(names(inventory().objects()).substr(0, 17), "herb;honey;herb;s") << "the freed slot is filled first";

    menu().Open();
    singleClick(item("page0Slot1")); // honey
    ASSERT_EQ(inventory().SelectedObjectName(), KaString("honey"));
    inventory().RemoveSelected();
    EXPECT_EQ(inventory().SelectedObjectName(), KaString(""));
    EXPECT_EQ(inventory().ObjectCount("honey"), 0u);
    EXPECT_FALSE(inventory().gui().layout("selectionSprite")->isVisible());
    EXPECT_EQ(shownText(), "");
    inventory().RemoveObject("honey"); // none left: nothing happens
    EXPECT_EQ(inventory().objects().size(), 7u);

    // Removed by its name, the selected object takes its selection along.
    singleClick(item("page0Slot0")); // herb
    ASSERT_EQ(inventory().SelectedObjectName(), KaString("herb"));
    ASSERT_TRUE(inventory().gui().layout("selectionSprite")->isVisible());
    ASSERT_NE(shownText(), "");
    inventory().RemoveObject("herb");
    EXPECT_EQ(inventory().selectedObject(), nullptr);
    EXPECT_EQ(inventory().SelectedObjectName(), KaString(""));
    EXPECT_FALSE(inventory().gui().layout("selectionSprite")->isVisible());
    EXPECT_EQ(shownText(), "");
    EXPECT_EQ(inventory().objects().size(), 6u);
}

// Names become file paths: only plain names enter, whether a script or a save gives them.
TEST_F(InventoryTest, OnlyPlainNamesBecomeObjectsOrZooms)
{
    const std::string tooLong(65, 'a');
    for (const std::string& name : {std::string("../Inventory"), std::string("a/b"), std::string(""), tooLong}) {
        const std::string log = test::logOf([&] {
            EXPECT_FALSE(inventory().AddObject(name.c_str())) << name;
            EXPECT_FALSE(toolBox().AddTool(name.c_str())) << name;
            toolBox().ShowZoom(name.c_str());
        });
        EXPECT_THAT(log, HasSubstr("is not an object name")) << name;
        EXPECT_THAT(log, HasSubstr("is not a tool name")) << name;
        EXPECT_THAT(log, HasSubstr("is not a zoom name")) << name;
    }
    EXPECT_TRUE(inventory().objects().empty());
    EXPECT_TRUE(toolBox().tools().empty());
    EXPECT_EQ(events(), "") << "no zoom was opened";
    EXPECT_TRUE(inventory().AddObject(std::string(64, 'a').c_str()));
}

TEST_F(InventoryTest, TheMagnifierTintsObjectsWithACloseUpAndOpensItInTheToolBox)
{
    ASSERT_TRUE(inventory().AddObject("ferry_ticket"));
    ASSERT_TRUE(inventory().AddObject("map_piece"));
    inventory().SetWartVisible(true);
    menu().Open();
    events();
    ASSERT_TRUE(box("loupe")->isVisible());
    singleClick(box("loupe"));
    ASSERT_EQ(box("loupe")->state(), KaCheckboxLayout::active);
    std::vector<InventoryObject*> objects = inventory().objects();
    KaSpriteLayout* ticket = objects[0]->gui().spriteLayout("upLayout");
    KaSpriteLayout* map = objects[1]->gui().spriteLayout("upLayout");
    EXPECT_EQ(ticket->color(), KaColor(255, 255, 255, 255)) << "no close-up: not tinted";
    EXPECT_EQ(map->color(), KaColor(255, 235, 60, 255)) << "the GUI's four numbers";

    singleClick(item("page0Slot0")); // the ticket has no close-up: nothing happens in loupe mode
    EXPECT_EQ(inventory().SelectedObjectName(), KaString(""));
    singleClick(item("page0Slot1"));
    EXPECT_EQ(inventory().SelectedObjectName(), KaString("map_piece"));
    EXPECT_EQ(box("loupe")->state(), KaCheckboxLayout::unactive);
    EXPECT_FALSE(objects[1]->loupeMode());
    EXPECT_EQ(map->color(), KaColor(255, 255, 255, 255));
    EXPECT_TRUE(toolBox().gui().layout("toolBox")->isVisible());
    EXPECT_EQ(toolBox().zoomedId(), KaString("map_piece_zoom"));
    EXPECT_EQ(events(), "loaded,map_piece_zoom;");

    singleClick(433, 288); // the tool box's quit, no tool selected
    EXPECT_EQ(events(), "left,,map_piece_zoom;");
    EXPECT_FALSE(toolBox().gui().layout("toolBox")->isVisible());
    EXPECT_TRUE(menu().isOpen()) << "the menu stays under the tool box";
}

// The object in hand goes back to the bag at a second single click on it, the way it came after a
// close-up; a click with the magnifier still opens the close-up and keeps it in hand, and a
// double click on it takes it to the scene.
TEST_F(InventoryTest, ASecondClickOnTheObjectInHandPutsItBack)
{
    ASSERT_TRUE(inventory().AddObject("ferry_ticket"));
    ASSERT_TRUE(inventory().AddObject("map_piece"));
    inventory().SetWartVisible(true);
    menu().Open();
    KaLayout* marker = item("selectionSprite");
    singleClick(box("loupe"));
    singleClick(item("page0Slot1")); // the map's close-up, the map in hand
    ASSERT_EQ(toolBox().zoomedId(), KaString("map_piece_zoom"));
    singleClick(433, 288); // the tool box's quit
    ASSERT_EQ(inventory().SelectedObjectName(), KaString("map_piece"));
    ASSERT_TRUE(menu().isOpen());

    singleClick(item("page0Slot1"));
    EXPECT_EQ(inventory().SelectedObjectName(), KaString("")) << "put back";
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(shownText(), "");
    EXPECT_TRUE(menu().isOpen());
    singleClick(item("page0Slot1"));
    EXPECT_EQ(inventory().SelectedObjectName(), KaString("map_piece")) << "taken again";
    singleClick(item("page0Slot0"));
    EXPECT_EQ(inventory().SelectedObjectName(), KaString("ferry_ticket")) << "another object takes its place";

    singleClick(box("loupe"));
    singleClick(item("page0Slot1"));
    singleClick(433, 288);
    singleClick(box("loupe"));
    singleClick(item("page0Slot1")); // the close-up of the map already in hand
    EXPECT_EQ(toolBox().zoomedId(), KaString("map_piece_zoom"));
    EXPECT_EQ(inventory().SelectedObjectName(), KaString("map_piece")) << "the close-up keeps it in hand";
    singleClick(433, 288);

    pause();
    clickLayout(item("page0Slot1"));
    clickLayout(item("page0Slot1"));
    EXPECT_EQ(inventory().SelectedObjectName(), KaString("map_piece")) << "a double click keeps it in hand";
    EXPECT_FALSE(menu().isOpen()) << "and goes back to the scene";
}

TEST_F(InventoryTest, TheDressBoxesAreOneRadioGroupKeptInTheGlobals)
{
    struct Case {
        const char* globals;
        KaCheckboxLayout::State ysaline, corentil, monk;
    };
    const Case cases[] = {
        // No global: each box is taken as chosen in turn, and the monk, handled last, stays.
        {"DRESS_YSALINE = nil; DRESS_CORENTIL = nil; DRESS_MONK = nil", KaCheckboxLayout::unactive,
         KaCheckboxLayout::unactive, KaCheckboxLayout::activeDisabled},
        {"DRESS_YSALINE = false; DRESS_CORENTIL = true; DRESS_MONK = false", KaCheckboxLayout::unactive,
         KaCheckboxLayout::activeDisabled, KaCheckboxLayout::unactive},
    };
    for (const Case& c : cases) {
        script(c.globals);
        menu().Open();
        EXPECT_EQ(box("ysaline")->state(), c.ysaline) << c.globals;
        EXPECT_EQ(box("corentil")->state(), c.corentil) << c.globals;
        EXPECT_EQ(box("monk")->state(), c.monk) << c.globals;
        EXPECT_EQ(game().context().global("DRESS_CORENTIL").toBool(), c.corentil == KaCheckboxLayout::activeDisabled);
        menu().Close();
    }
    // All three false: no box changes, and each global says whether its box is chosen (the
    // corentil box still is, from the case before).
    script("DRESS_YSALINE = false; DRESS_CORENTIL = false; DRESS_MONK = false");
    menu().Open();
    EXPECT_EQ(box("corentil")->state(), KaCheckboxLayout::activeDisabled);
    EXPECT_TRUE(game().context().global("DRESS_CORENTIL").toBool());

    // Only the offered boxes show; a click on an offered one chooses it.
    EXPECT_TRUE(box("ysaline")->isVisible()) << "offered from the start";
    EXPECT_FALSE(box("monk")->isVisible());
    inventory().SetMonkDressable(true);
    EXPECT_TRUE(box("monk")->isVisible()) << "at once";
    events();
    singleClick(box("monk"));
    EXPECT_EQ(box("monk")->state(), KaCheckboxLayout::activeDisabled);
    EXPECT_EQ(box("corentil")->state(), KaCheckboxLayout::unactive);
    EXPECT_TRUE(game().context().global("DRESS_MONK").toBool());
    EXPECT_FALSE(game().context().global("DRESS_CORENTIL").toBool());
    EXPECT_THAT(events(), HasSubstr("dress;")) << "the scripts hear of the change";
    singleClick(box("monk"));
    EXPECT_EQ(box("monk")->state(), KaCheckboxLayout::activeDisabled) << "a chosen box cannot be clicked off";
}

TEST_F(InventoryTest, TheToolBoxReportsTheSelectedToolOnTheZoomsZones)
{
    ASSERT_TRUE(toolBox().AddTool("oilcan"));
    ASSERT_TRUE(toolBox().AddTool("lens"));
    toolBox().Show();
    toolBox().ShowZoom("lamp");
    EXPECT_EQ(events(), "loaded,lamp;");
    ASSERT_NE(toolBox().zoomGui().layout("root"), nullptr);

    singleClick(156, 256);
    EXPECT_EQ(events(), "combined,,lamp,button0;") << "no tool selected";
    singleClick(355, 254);
    ASSERT_EQ(toolBox().selectedTool(), toolBox().tools()[0]);
    KaSpriteLayout* oilcan = toolBox().tools()[0]->gui().spriteLayout("upLayout");
    ASSERT_TRUE(oilcan->texture());
    EXPECT_EQ(oilcan->texture()->name(), Ka3DTexture::resourceName("Inventory/Objects/oilcanOver.png"));
    singleClick(156, 256);
    singleClick(156, 188);
    singleClick(100, 150); // the close-up itself
    EXPECT_EQ(events(), "combined,oilcan,lamp,button0;combined,oilcan,lamp,button1;combined,oilcan,lamp,object;");

    singleClick(355, 213);
    EXPECT_EQ(toolBox().selectedTool(), toolBox().tools()[1]);
    EXPECT_EQ(oilcan->texture()->name(), Ka3DTexture::resourceName("Inventory/Objects/oilcan.png"))
        << "the first tool has its plain picture back";

    singleClick(433, 288);
    EXPECT_EQ(events(), "left,lens,lamp;");
    EXPECT_EQ(toolBox().zoomGui().layout("root"), nullptr) << "the zoom GUI goes with the box";
    toolBox().Hide();
    EXPECT_EQ(events(), "") << "hidden already: nothing to report";
    toolBox().Show();
    singleClick(100, 150);
    EXPECT_EQ(events(), "combined,,lamp,object;") << "the last zoom is kept, the tool picked in it is not";
}

// The box opens with the tool the player holds in the bag picked (the oil can carried in the bag
// and kept as a tool too), else with no tool picked: never with a tool picked at an earlier
// opening, which the first click on the close-up would use unseen.
TEST_F(InventoryTest, TheToolBoxOpensWithTheToolHeldInTheBagPickedOrNone)
{
    for (const char* tool : {"lens", "oilcan"})
        ASSERT_TRUE(toolBox().AddTool(tool));
    for (const char* object : {"oilcan", "ferry_ticket"})
        ASSERT_TRUE(inventory().AddObject(object));
    struct Case {
        const char* held; // the object selected in the bag, "" for none
        const char* picked;
    };
    const Case cases[] = {{"oilcan", "oilcan"}, {"ferry_ticket", ""}, {"", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        InventoryObject* held = nullptr;
        for (InventoryObject* object : inventory().objects())
            if (object->name() == c.held)
                held = object;
        inventory().Select(held);
        toolBox().Show();
        toolBox().ShowZoom("lamp");
        events();
        singleClick(100, 150);
        EXPECT_EQ(events(), std::string("combined,") + c.picked + ",lamp,object;");
        singleClick(355, 254); // the lens, picked for the next opening to let go
        ASSERT_EQ(toolBox().selectedTool(), toolBox().tools()[0]);
        toolBox().Hide();
        toolBox().Show();
        EXPECT_EQ(toolBox().selectedTool() ? toolBox().selectedTool()->name() : KaString(), KaString(c.picked))
            << "opened again";
        toolBox().Hide();
    }
}

// The close-up opened by a click on a thing of the scene takes nothing of the rest of a quick
// double click on the thing: no tool is used on the close-up under the pointer.
TEST_F(InventoryTest, TheSecondClickOfADoubleClickThatOpensTheToolBoxReachesNothingInIt)
{
    ASSERT_TRUE(toolBox().AddTool("oilcan"));
    struct Opener {
        ToolBox& box;
        bool open()
        {
            box.Show();
            box.ShowZoom("lamp");
            return false;
        }
    } opener{toolBox()};
    KaButton thing;
    thing.setSize(KaVector3f32(float(kWidth), float(kHeight), 0));
    thing.setPosition(KaVector3f32(0, 0, -1));
    thing.setEnable(true);
    thing.onClick.add(&opener, &Opener::open, 0.0f);
    pause();
    events();
    expectTheSecondClickOfADoubleClickToChangeNothing(100, 150, [&] {
        return std::string(game().context().global("events").toString().c_str());
    });
}

// Shown over the scene, the box closes at the first click of a double click on its quit; the
// second click reaches nothing under it (the scene's bag button lies there).
TEST_F(InventoryTest, TheSecondClickOfADoubleClickThatClosesTheToolBoxGoesNoFurther)
{
    toolBox().Show();
    toolBox().ShowZoom("lamp");
    pause();
    expectADoubleClickThatClosesToGoNoFurther(433, 288, [&] { return !toolBox().gui().layout("toolBox")->isVisible(); });
}

TEST_F(InventoryTest, ClosingTheMenuClosesTheToolBoxOnceAndAFullToolBoxRefuses)
{
    for (const char* tool : {"oilcan", "lens", "oilcan", "lens"})
        ASSERT_TRUE(toolBox().AddTool(tool));
    EXPECT_FALSE(toolBox().AddTool("lens")) << "four slots";
    menu().Open();
    toolBox().Show();
    toolBox().ShowZoom("lamp");
    events();
    singleClick(menuItem("quitButton")); // the menu's quit, under the tool box's blocker: the box takes it
    EXPECT_TRUE(menu().isOpen());
    menu().Close();
    EXPECT_EQ(events(), "left,,lamp;");
    EXPECT_TRUE(game().isRunning());
    menu().Open();
    events();
    EXPECT_TRUE(inventoryLayout()->isVisible());
    EXPECT_FALSE(toolBox().gui().layout("toolBox")->isVisible());
    singleClick(menuItem("quitButton"));
    EXPECT_FALSE(menu().isOpen());
    EXPECT_EQ(events(), "") << "the box was not shown";

    // The two books open from their buttons and close with the menu.
    const struct {
        const char* button;
        Book& book;
    } books[] = {{"diary", menu().diary()}, {"recipies", menu().recipies()}};
    for (const auto& b : books) {
        menu().Open();
        singleClick(menuItem(b.button));
        EXPECT_TRUE(b.book.isOpen()) << b.button;
        menu().Close();
        EXPECT_FALSE(b.book.isOpen()) << b.button;
    }
}

// Two clicks on an object make a double click by when they happened, as the system tells,
// not by when the frames read them: a long frame between two quick clicks, or two slow clicks
// read in one frame, change nothing.
TEST_F(InventoryTest, ADoubleClickIsTimedByWhenItsClicksHappenedNotWhenTheyAreRead)
{
    ASSERT_TRUE(inventory().AddObject("ferry_ticket"));
    // A click on the first slot that happened at `time`.
    const auto clickAt = [&](uint64_t time) {
        for (const bool down : {true, false}) {
            PlatformEvent event;
            event.type = down ? PlatformEvent::ButtonDown : PlatformEvent::ButtonUp;
            event.x = 77;
            event.y = kHeight - 221;
            event.time = time;
            window()->windowProc(event);
        }
    };
    struct Case {
        const char* what;
        int apartMs;
        // Whether a frame reads the first click before the second one happens.
        bool readBetween;
        bool doubleClick;
    };
    const Case cases[] = {
        {"100 ms apart, the second read after a 600 ms frame", 100, true, true},
        {"400 ms apart, read together after a long frame", 400, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu().Open();
        pause();
        const uint64_t first = KaTimer::now();
        clickAt(first);
        if (c.readBetween)
            step();
        clickAt(first + uint64_t(c.apartMs) * 1000);
        clock.advanceMilliseconds(uint64_t(c.apartMs) + 600);
        step();
        EXPECT_EQ(inventory().SelectedObjectName(), KaString("ferry_ticket"));
        EXPECT_EQ(menu().isOpen(), !c.doubleClick);
        menu().Close();
    }
}

TEST_F(InventoryTest, TheSectionKeepsObjectsInSlotOrderAndFlagsButNoTools)
{
    for (const char* name : {"ferry_ticket", "rope_coil", "shell"})
        ASSERT_TRUE(inventory().AddObject(name));
    ASSERT_TRUE(toolBox().AddTool("oilcan"));
    inventory().RemoveObject("ferry_ticket");
    inventory().SetMonkDressable(true);
    inventory().SetWartVisible(true);
    TiXmlDocument saved;
    inventory().Save(&saved);
    TiXmlPrinter printer;
    printer.SetIndent("");
    printer.SetLineBreak("");
    saved.Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<Inventory><Page><Slot /><Slot><Object id=\"rope_coil\" /></Slot><Slot><Object id=\"shell\" /></Slot>"
              "<Slot /><Slot /><Slot /><Slot /><Slot /></Page>"
              "<YsalineDressable value=\"1\" /><CorentilDressable value=\"0\" /><MonkDressable value=\"1\" />"
              "<WartVisible value=\"1\" /></Inventory>");

    menu().Unload();
    menu().Load();
    EXPECT_TRUE(inventory().objects().empty());
    EXPECT_TRUE(toolBox().tools().empty()) << "tools are not saved";
    inventory().Restore(saved.FirstChildElement("Inventory"));
    EXPECT_EQ(names(inventory().objects()), "rope_coil;shell;");
    EXPECT_EQ(inventory().gui().layout("page0Slot0")->childCount(), 1u) << "refilled from the first slot";
    EXPECT_TRUE(inventory().monkDressable());
    EXPECT_TRUE(inventory().wartVisible());
    EXPECT_FALSE(inventory().corentilDressable());
}

// A crafted section: ids that would leave the data folder, a long one, a missing one, numbers
// that are not "1" or "0", and a tool section no writer makes.
TEST_F(InventoryTest, ACraftedSectionKeepsOnlyPlainNames)
{
    TiXmlDocument crafted;
    const std::string text = "<Inventory>"
                  "<Page><Slot><Object id=\"../../x\"/><Object id=\"honey\"/></Slot>"
                  "<Slot><Object id=\"a/b\"/><Object/><Object id=\"" +
                  std::string(65, 'k') +
                  "\"/></Slot><Slot><Object id=\"herb\"/></Slot></Page>"
                  "<ZoomInventory><Page><Slot><Object id=\"lens\"/><Object id=\"..\"/></Slot></Page></ZoomInventory>"
                  "<YsalineDressable value=\"0\"/><CorentilDressable value=\"7\"/><MonkDressable value=\"x\"/>"
                  "<WartVisible/><Unknown/></Inventory>";
    crafted.Parse(text.c_str());
    ASSERT_FALSE(crafted.Error());
    const std::string log = test::logOf([&] { inventory().Restore(crafted.FirstChildElement("Inventory")); });
    EXPECT_EQ(names(inventory().objects()), "honey;herb;");
    EXPECT_EQ(names(toolBox().tools()), "lens;");
    EXPECT_THAT(log, HasSubstr("[Inventory::Restore] The saved id \"../../x\" is not a plain name; it is left out.\n"));
    EXPECT_THAT(log, HasSubstr("[Inventory::Restore] The saved id \"a/b\""));
    EXPECT_THAT(log, HasSubstr("[Inventory::Restore] The saved id \"\""));
    EXPECT_THAT(log, HasSubstr("[ToolBox::Restore] The saved id \"..\""));
    EXPECT_FALSE(inventory().ysalineDressable());
    EXPECT_TRUE(inventory().corentilDressable());
    EXPECT_FALSE(inventory().monkDressable());
    EXPECT_FALSE(inventory().wartVisible());

    TiXmlDocument next;
    inventory().Save(&next);
    EXPECT_EQ(next.FirstChildElement("Inventory")->FirstChildElement("ZoomInventory"), nullptr)
        << "the tools read back are not written again";
}

// A save listing thirty thousand objects: each object made loads its screen file and connects
// its button, so no more are read than the screen has slots, and none once every slot is taken.
// An id the game has no object of is left out, where it used to be kept in silence.
TEST_F(InventoryTest, ASaveListingMoreObjectsThanSlotsFillsTheSlotsAndReadsNoFurther)
{
    std::string many;
    for (int i = 0; i < 30000; ++i)
        many += "<Object id=\"honey\"/>";
    struct Case {
        const char* name;
        int held;  // objects in the inventory before the save is read
        std::string objects;
        size_t kept;
        std::string log;
    };
    const Case cases[] = {
        {"thirty thousand after an unknown id", 0, "<Object id=\"dragon\"/>" + many, 7,
         "[Inventory::Restore] The saved id \"dragon\" names no object of the game; it is left out.\n"
         "[Inventory::Restore] The save lists more objects than the 8 slots; the rest are left out.\n"},
        {"more than the free slots", 6, many.substr(0, 5 * std::strlen("<Object id=\"honey\"/>")), 8,
         "[Inventory::Restore] Every slot is taken; the save's further objects are left out.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        menu().Unload();
        menu().Load();
        for (int i = 0; i < c.held; ++i)
            ASSERT_TRUE(inventory().AddObject("shell"));
        TiXmlDocument crafted;
        crafted.Parse(("<Inventory><Page><Slot>" + c.objects + "</Slot></Page></Inventory>").c_str());
        ASSERT_FALSE(crafted.Error());
        const std::string log = test::logOf([&] { inventory().Restore(crafted.FirstChildElement("Inventory")); });
        EXPECT_EQ(inventory().objects().size(), c.kept);
        EXPECT_EQ(log, c.log);
    }
}

// Without object or tool texts the screens still work: names are empty, the flags are set, the
// screens are hidden and the tool box's script is bound.
TEST_F(InventoryTest, MissingTextsOnlyEmptyTheNames)
{
    menu().Unload();
    std::filesystem::remove(std::filesystem::path(data.path()) / "Inventory/Objects/Objects_en.xml");
    std::filesystem::remove(std::filesystem::path(data.path()) / "Inventory/Objects/en/Tools.xml");
    const std::string log = test::logOf([&] { menu().Load(); });
    EXPECT_THAT(log, HasSubstr("[Inventory::Load] file :Inventory/Objects/Objects_en.xml error : "));
    EXPECT_THAT(log, HasSubstr("[Inventory::Load] file :Inventory/Objects/en/Tools.xml error : "));
    EXPECT_TRUE(inventory().ysalineDressable());
    EXPECT_FALSE(inventory().wartVisible());
    EXPECT_FALSE(inventoryLayout()->isVisible());
    EXPECT_FALSE(toolBox().gui().layout("toolBox")->isVisible());
    EXPECT_EQ(inventory().ObjectName("shell"), KaString(""));
    data.write("Inventory/ToolBox.lua", "ran_toolbox = true\n");
    toolBox().RunScript();
    EXPECT_TRUE(game().context().global("ran_toolbox").toBool());
    toolBox().Show();
    toolBox().ShowZoom("lamp");
    EXPECT_EQ(events(), "loaded,lamp;");
}

} // namespace
