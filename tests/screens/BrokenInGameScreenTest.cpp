// An in-game screen whose GUI file cannot be shown stays closed and the game goes on where the
// player was; each case runs on a copy of the sample's screens with one GUI file spoiled.
#include "screens/InventoryMenu.h"

#include "ScreenTest.h"
#include "script/ScriptTestSupport.h"
#include "ui/KaButtonLayout.h"

#include <gmock/gmock.h>
#include <lua.hpp>

#include <string>

namespace {

using ::testing::HasSubstr;

class BrokenInGameScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        for (const char* folder : {"Inventory", "InventoryMenu", "2D/Inventory", "DocumentsBrowser", "Diary",
                                   "Recipies", "2D/Books", "2D/Documents", "Common/Fonts"})
            copySample(folder);
        game().context().create();
    }

    void TearDown() override
    {
        if (menu().parent())
            root().removeChild(&menu());
        menu().Unload();
        game().context().close();
        ScreenTest::TearDown();
    }

    // Loads the menu as a game start does and lets the game run.
    std::string load()
    {
        const std::string log = test::logOf([&] { menu().Load(); });
        root().addChild(&menu());
        game().setRunning(true);
        step();
        return log;
    }

    // Clicks the centre of a button of the menu's frame after a player's pause.
    void clickMenuButton(const char* name)
    {
        KaLayout* button = menu().gui().buttonLayout(name);
        ASSERT_NE(button, nullptr) << name;
        pause();
        clickLayout(button);
        step();
    }

    static GameWarp& game() { return Application::instance()->game(); }
    static InventoryMenu& menu() { return game().inventoryMenu(); }
};

TEST_F(BrokenInGameScreenTest, AnInventoryMenuThatCannotBeShownLeavesTheGameRunning)
{
    const struct {
        const char* what;
        const char* file; // the sample's file that is spoiled: the menu's labels or its shared layout
        const char* text; // replaces "quitButton" in that file, or is appended to it
        bool replace;
    } cases[] = {
        {"a syntax error", "InventoryMenu/en/InventoryMenu.lua", "\nthis is not Lua (\n", false},
        {"no way back to the scene", "GUI/Common/InventoryMenu.lua", "\"quitButtonGone\"", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        copySample("InventoryMenu");
        std::string text = data.read(c.file);
        if (c.replace) {
            const size_t at = text.find("\"quitButton\"");
            ASSERT_NE(at, std::string::npos);
            text.replace(at, 12, c.text);
        } else {
            text += c.text;
        }
        data.write(c.file, text);
        EXPECT_THAT(load(), HasSubstr("[GUI] InventoryMenu/InventoryMenu.lua cannot be shown: the screen stays closed.\n"));

        bool opened = true;
        const std::string log = test::logOf([&] { opened = menu().Open(); });
        EXPECT_FALSE(opened);
        EXPECT_THAT(log, HasSubstr("[InventoryMenu::Open] InventoryMenu/InventoryMenu.lua gave no menu to show: the "
                                   "game goes on.\n"));
        EXPECT_TRUE(game().isRunning()) << "the scene still takes the player's clicks";
        EXPECT_FALSE(menu().isOpen());
        EXPECT_FALSE(menu().inventory().gui().layout("inventory")->isWorldVisible());
        menu().Unload();
        root().removeChild(&menu());
    }
}

TEST_F(BrokenInGameScreenTest, ABookThatCannotBeShownLeavesTheInventoryMenuOpen)
{
    const struct {
        const char* file;
        const char* button;
        Book& (*book)();
    } cases[] = {
        {"Diary/DiaryGUI.lua", "diary", [] () -> Book& { return menu().diary(); }},
        {"Recipies/RecipiesGUI.lua", "recipies", [] () -> Book& { return menu().recipies(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        copySample(c.file);
        data.write(c.file, data.read(c.file) + "\nthis is not Lua (\n");
        EXPECT_THAT(load(), HasSubstr(std::string("[GUI] ") + c.file + " cannot be shown: the screen stays closed.\n"));
        ASSERT_TRUE(menu().Open());
        ASSERT_FALSE(game().isRunning());

        clickMenuButton(c.button);
        EXPECT_FALSE(c.book().isOpen());
        EXPECT_FALSE(c.book().isVisible());
        EXPECT_TRUE(menu().isOpen()) << "the player stays in the inventory menu";

        clickMenuButton("quitButton");
        EXPECT_FALSE(menu().isOpen());
        EXPECT_TRUE(game().isRunning()) << "and can go back to the scene";
        menu().Unload();
        root().removeChild(&menu());

        // Mended, the same click opens the book.
        copySample(c.file);
        load();
        ASSERT_TRUE(menu().Open());
        clickMenuButton(c.button);
        EXPECT_TRUE(c.book().isOpen());
        menu().Unload();
        root().removeChild(&menu());
    }
}

} // namespace
