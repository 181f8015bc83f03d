// The running game with the sample's inventory menu: pick-ups with their notices, the menu
// opened from the in-game button, the continuation save of the main-menu button and a game
// started again from it.
#include "GameTestSupport.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaTextLayout.h"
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
        for (const char* folder : {"Inventory", "InventoryMenu"})
            copySample(folder);
        copySample("GUI/InGame.lua");
        copySample("GUI/NotifyObject.lua");
        writeScene("3D/a.wp", KaColor(200, 30, 30, 255), {}, eventScript("a"));
        KaLayout& root = Application::instance()->rootLayout();
        if (!root.parent()) {
            root.setSizeType(KaLayout::Percent);
            root.setSize(KaVector3f32(1, 1, 0));
            window()->addChild(&root);
        }
    }

    void copySample(const std::string& relative)
    {
        ASSERT_TRUE(test::copySample(data, relative)) << relative;
    }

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
    EXPECT_EQ(lua("AddToBag('rope_coil'); count = ObjectCount('rope_coil')"), "");
    EXPECT_EQ(game.context().global("count").toDouble(), 1.0);
    ASSERT_TRUE(game.notifier().isShowing());
    EXPECT_THAT(std::string(game.notifier().gui().textLayout("text")->textBlock().text().c_str()),
                HasSubstr("Coil of rope"));

    // The in-game button opens the menu over the stopped scene; a click on the object selects it.
    click(446, 294);
    ASSERT_TRUE(game.inventoryMenu().isOpen());
    EXPECT_FALSE(game.isRunning());
    clock.advanceMilliseconds(300);
    click(77, 221);
    EXPECT_EQ(lua("selected = Selected('rope_coil')"), "");
    EXPECT_TRUE(game.context().global("selected").toBool());
    EXPECT_EQ(lua("RemoveFromBag(); left = ObjectCount('rope_coil')"), "");
    EXPECT_EQ(game.context().global("left").toDouble(), 0.0);
}

TEST_F(GameWarpInventory, TheMainMenuButtonSavesTheBagAndTheNextGameRestoresIt)
{
    enterGame();
    game.ChangeWarp("3D/a.wp");
    advance(40);
    EXPECT_EQ(lua("AddToBagWithoutNotification('shell'); AddToBagWithoutNotification('herb');"
                  "SetMonkDressable(true); AddToolWithoutNotification('lens')"),
              "");
    click(446, 294);
    clock.advanceMilliseconds(300);
    click(433, 48);
    const std::string saved = userFile("save.xml");
    EXPECT_THAT(saved, HasSubstr("<Object id=\"shell\" />\n        </Slot>\n        <Slot>\n"
                                 "            <Object id=\"herb\" />"));
    EXPECT_THAT(saved, HasSubstr("<MonkDressable value=\"1\" />"));
    EXPECT_FALSE(game.isRunning()) << "the boards close over the stopped game";

    game.Unload();
    data.write("Inventory/ToolBox.lua", "AddToolWithoutNotification('oilcan')\n");
    enterGame();
    game.Start("save.xml");
    advance(40);
    std::string names;
    for (InventoryObject* object : inventory().objects())
        names += std::string(object->name().c_str()) + ";";
    EXPECT_EQ(names, "shell;herb;");
    EXPECT_TRUE(inventory().monkDressable());
    ASSERT_EQ(inventory().toolBox().tools().size(), 1u) << "tools come back only through the story script";
    EXPECT_EQ(inventory().toolBox().tools()[0]->name(), KaString("oilcan"));
}

} // namespace
