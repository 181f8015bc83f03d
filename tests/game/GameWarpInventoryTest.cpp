// The running game with the sample's inventory menu: pick-ups with their notices, the menu
// opened from the in-game button, the continuation save of the main-menu button and a game
// started again from it.
#include "GameTestSupport.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"
#include "ui/KaVideoLayout.h"
#include "support/SampleData.h"

#include <gmock/gmock.h>
#include <lua.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace gametest;
using ::testing::HasSubstr;

namespace {

class GameWarpInventory : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The sample's inventory scripts and the in-game and notice GUI scripts are copied afresh
        // into the data folder before each test.
        for (const char* folder : {"Inventory", "InventoryMenu"})
            copySample(folder);
        copySample("GUI/InGame.lua");
        copySample("GUI/NotifyObject.lua");
        // The only scene is a red room with no exits; its script records events under the name
        // "a".
        writeScene("3D/a.wp", KaColor(200, 30, 30, 255), {}, eventScript("a"));
        KaLayout& root = Application::instance()->rootLayout();
        // The root layout belongs to the application instance and outlives a single test, so it is
        // sized and added to the window only while it still has no parent; adding it again would
        // give the window the same child twice.
        if (!root.parent()) {
            // Percent sizing with (1, 1) makes the root fill the window.
            root.setSizeType(KaLayout::Percent);
            root.setSize(KaVector3f32(1, 1, 0));
            window()->addChild(&root);
        }
    }

    void copySample(const std::string& relative)
    {
        // A failing ASSERT in this helper returns only from the helper, so SetUp goes on after it;
        // the relative path is printed to show which copy failed.
        ASSERT_TRUE(test::copySample(data, relative)) << relative;
    }

    // Reads the whole file under Backup/ into a string; a file that cannot be opened gives an
    // empty string, so a missing save shows up as failed substring checks.
    static std::string userFile(const char* name)
    {
        std::ifstream in(KaFile::RealPath(KaString("Backup/") + name, KaString("")).c_str());
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Inventory& inventory() { return game.inventoryMenu().inventory(); }
};

TEST_F(GameWarpInventory, APickUpEntersTheBagAndItsNoticeNamesIt)
{
    enterGame();
    game.ChangeWarp("3D/a.wp");
    advance(40);
    // An empty result from lua means the chunk reported no error; the object count is read back
    // afterwards through a Lua global.
    EXPECT_EQ(lua("AddToBag('rope_coil'); count = ObjectCount('rope_coil')"), "");
    EXPECT_EQ(game.context().global("count").toDouble(), 1.0);
    // The notice shows the object's display text, "Coil of rope", not its id 'rope_coil'.
    ASSERT_TRUE(game.notifier().isShowing());
    EXPECT_THAT(std::string(game.notifier().gui().textLayout("text")->textBlock().text().c_str()),
                HasSubstr("Coil of rope"));

    // The in-game button opens the menu over the stopped scene; a click on the object selects it.
    click(446, 294);
    ASSERT_TRUE(game.inventoryMenu().isOpen());
    EXPECT_FALSE(game.isRunning());
    clock.advanceMilliseconds(300);
    // (77, 221) is where the picked-up object lies in the open menu.
    click(77, 221);
    EXPECT_EQ(lua("selected = Selected('rope_coil')"), "");
    EXPECT_TRUE(game.context().global("selected").toBool());
    // RemoveFromBag is called with no name and removes the object just selected, taking the count
    // from 1 to 0.
    EXPECT_EQ(lua("RemoveFromBag(); left = ObjectCount('rope_coil')"), "");
    EXPECT_EQ(game.context().global("left").toDouble(), 0.0);
}

// The sprite layouts under object, depth first.
void collectSprites(KaI3DObject2& object, std::vector<KaSpriteLayout*>& sprites)
{
    // The node itself is tested before its children, so parents come before children in the list.
    if (KaSpriteLayout* sprite = dynamic_cast<KaSpriteLayout*>(&object))
        sprites.push_back(sprite);
    for (unsigned i = 0; i < object.childCount(); ++i)
        collectSprites(*object.child(i), sprites);
}

// The menu and its screens are loaded with the game; their pictures are read when first drawn.
TEST_F(GameWarpInventory, TheMenusPicturesAreReadWhenTheBagFirstShowsThem)
{
    // The menu's picture files are copied so that its sprites have textures to defer.
    copySample("2D/Inventory");
    enterGame();
    game.ChangeWarp("3D/a.wp");
    advance(40);
    std::vector<KaSpriteLayout*> sprites;
    collectSprites(game.inventoryMenu(), sprites);
    KaSpriteLayout* panel = nullptr;
    size_t deferred = 0;
    for (KaSpriteLayout* sprite : sprites) {
        // Sprites without a texture take no part in the deferred count.
        if (!sprite->texture())
            continue;
        EXPECT_FALSE(sprite->texture()->isCreated()) << sprite->texture()->name().c_str();
        // The bool adds 1 for each deferred texture.
        deferred += sprite->texture()->isDeferred();
        // The panel is found by a substring of its texture name; if several match, the last one
        // wins.
        if (std::string(sprite->texture()->name().c_str()).find("2D/Inventory/Panel.png") != std::string::npos)
            panel = sprite;
    }
    EXPECT_GT(deferred, 10u);
    ASSERT_NE(panel, nullptr);
    // The panel's size is already known without its pixels having been read.
    EXPECT_GT(panel->size().x, 0.0f) << "sized from the file before it is read";

    click(446, 294);
    ASSERT_TRUE(game.inventoryMenu().isOpen());
    // One frame draws the opened menu, which reads the panel's picture.
    gameFrame();
    EXPECT_FALSE(panel->texture()->isDeferred());
    EXPECT_TRUE(panel->texture()->isCreated());
    size_t stillDeferred = 0;
    for (KaSpriteLayout* sprite : sprites)
        stillDeferred += sprite->texture() && sprite->texture()->isDeferred();
    // Textures the open screen does not use stay deferred, so the count drops but does not reach
    // zero.
    EXPECT_GT(stillDeferred, 0u) << "the screens the bag has not shown yet";
    EXPECT_LT(stillDeferred, deferred);
}

// TestObjectLimit holds from one object up to exactly as many as the bag has of the name.
TEST_F(GameWarpInventory, TheObjectLimitHoldsUpToTheCountHeld)
{
    enterGame();
    game.ChangeWarp("3D/a.wp");
    advance(40);
    ASSERT_EQ(lua("AddToBagWithoutNotification('shell'); AddToBagWithoutNotification('shell');"
                  "AddToBagWithoutNotification('herb')"),
              "");
    struct Case {
        int limit;
        bool reached;
    };
    // Two shells are held: limits 1 and 2 are reached and 3 is not. The herb shows that other
    // names do not count towards the shell's total.
    const Case cases[] = {{1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        // For limit 2 this runs "reached = TestObjectLimit('shell', 2)".
        ASSERT_EQ(lua("reached = TestObjectLimit('shell', " + std::to_string(c.limit) + ")"), "");
        EXPECT_EQ(game.context().global("reached").toBool(), c.reached) << c.limit;
    }
}

TEST_F(GameWarpInventory, TheMainMenuButtonSavesTheBagAndTheNextGameRestoresIt)
{
    enterGame();
    game.ChangeWarp("3D/a.wp");
    advance(40);
    // Two objects, the dressable flag and a tool are set without notices, so no notice covers the
    // buttons clicked next.
    EXPECT_EQ(lua("AddToBagWithoutNotification('shell'); AddToBagWithoutNotification('herb');"
                  "SetMonkDressable(true); AddToolWithoutNotification('lens')"),
              "");
    click(446, 294);
    clock.advanceMilliseconds(300);
    // (377, 180) is the menu's main-menu button, which writes Backup/save.xml.
    click(377, 180);
    const std::string saved = userFile("save.xml");
    // The exact text and indentation show shell and herb in two slots next to each other, in the
    // order they were added.
    EXPECT_THAT(saved, HasSubstr("<Object id=\"shell\" />\n        </Slot>\n        <Slot>\n"
                                 "            <Object id=\"herb\" />"));
    EXPECT_THAT(saved, HasSubstr("<MonkDressable value=\"1\" />"));
    EXPECT_FALSE(game.isRunning()) << "the boards close over the stopped game";

    game.Unload();
    // ToolBox.lua is rewritten before the next game, so the only tool after the restart is the one
    // this script adds.
    data.write("Inventory/ToolBox.lua", "AddToolWithoutNotification('oilcan')\n");
    enterGame();
    game.Start("save.xml");
    advance(40);
    std::string names;
    // Names are joined with ';' in bag order, so "shell;herb;" checks both the content and the
    // order.
    for (InventoryObject* object : inventory().objects())
        names += std::string(object->name().c_str()) + ";";
    EXPECT_EQ(names, "shell;herb;");
    EXPECT_TRUE(inventory().monkDressable());
    // The lens added before saving is absent; one tool, the oilcan, is expected.
    ASSERT_EQ(inventory().toolBox().tools().size(), 1u) << "tools come back only through the story script";
    EXPECT_EQ(inventory().toolBox().tools()[0]->name(), KaString("oilcan"));
}

// A movie started while the menu is open holds the game as the menu does: the game runs again
// only once the movie has ended and the menu has closed, in either order.
TEST_F(GameWarpInventory, TheGameRunsAgainOnlyOnceTheMenuHasClosedAndTheMovieHasEnded)
{
    // Both orders run in one test, and each round unloads the game at its end.
    for (const bool menuClosesFirst : {false, true}) {
        enterGame();
        game.ChangeWarp("3D/a.wp");
        advance(40);
        pause();
        click(446, 294);
        ASSERT_TRUE(game.inventoryMenu().isOpen());
        game.PlayMovie("Videos/none.ogv", "Sounds/none.ogg");
        KaVideoLayout* video = game.inGameGUI().videoLayout("video");
        ASSERT_NE(video, nullptr);
        // The click at (433, 288) closes the menu, 300 ms after the click that opened it.
        auto closeMenu = [&] {
            clock.advanceMilliseconds(300);
            click(433, 288);
            EXPECT_FALSE(game.inventoryMenu().isOpen());
        };
        if (menuClosesFirst) {
            closeMenu();
            EXPECT_FALSE(game.isRunning()) << "the movie still plays";
            // Stopping the video ends the movie, the last of the two holds in this order.
            video->stop();
        } else {
            video->stop();
            EXPECT_FALSE(game.isMoviePlaying());
            EXPECT_FALSE(game.isRunning()) << "the menu is still open";
            closeMenu();
        }
        EXPECT_TRUE(game.isRunning()) << "menu closed first: " << menuClosesFirst;
        game.Unload();
    }
}

} // namespace
