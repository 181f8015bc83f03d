/*
 * Checks the splash screens shown before the main menu. SplashScreens loads GUI/Splash0.lua,
 * GUI/Splash1.lua and the next files in turn, puts each "splash" layout's child under the
 * application's root layout for 1.5 s, logs a file that has no such layout and skips it, then
 * shows the main menu and unloads its GUI.
 */
#include "game/SplashScreens.h"

#include "MenuTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

class SplashScreensTest : public test::MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        // The menu and transition files are written once per test, before any case starts the
        // splash screens.
        writeMenus();
        writeTransition();
    }
};

TEST_F(SplashScreensTest, EachSplashScreenShowsForOneAndAHalfSecondsThenTheMainMenuComes)
{
    // A splash file holds a "splash" layout whose child names it; a broken file and a file
    // without "splash" are skipped at once.
    const std::string first = R"(KaLayout{ name = "splash", KaLayout{ name = "first" } })";
    const std::string second = R"(KaLayout{ name = "splash", KaLayout{ name = "second" } })";
    const std::string broken = "KaLayout{ name = ";
    const std::string unnamed = R"(KaLayout{ name = "card" })";
    struct Case {
        const char* name;
        std::vector<std::string> files; // Splash0.lua, Splash1.lua, ...
        std::vector<const char*> shown; // the splash screens shown in turn, 1.5 s each
        const char* logged;
    };
    const Case cases[] = {
        {"two splash screens", {first, second}, {"first", "second"}, ""},
        {"none", {}, {}, ""},
        {"a broken first one", {broken, second}, {"second"}, "[GUI] GUI/Splash0.lua has no layout named \"splash\".\n"},
        {"a second one without splash", {first, unnamed}, {"first"},
         "[GUI] GUI/Splash1.lua has no layout named \"splash\".\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the files of the previous case; without this, the "none" case would still find
        // the Splash0 and Splash1 left by "two splash screens".
        for (int i = 0; i < 3; ++i)
            std::filesystem::remove("GUI/Splash" + std::to_string(i) + ".lua");
        for (size_t i = 0; i < c.files.size(); ++i)
            write("GUI/Splash" + std::to_string(i) + ".lua", c.files[i]);
        SplashScreens& splash = app()->splashScreens();
        std::string logged;
        {
            test::LogCapture log;
            splash.Start();
            // One frame after Start the first splash screen is up.
            frame();
            for (const char* name : c.shown) {
                KaLayout* shown = splash.gui().layout(name);
                // The named layout sits two levels below the root layout.
                EXPECT_TRUE(shown && shown->parent() && shown->parent()->parent() == &app()->rootLayout()) << name;
                EXPECT_FALSE(app()->mainMenu().isShown());
                // The boundary is exactly 1.5 s: after 1499 ms the screen is still there, and one
                // more millisecond removes it.
                advance(1499);
                EXPECT_NE(splash.gui().layout(name), nullptr) << name << " still shown";
                advance(1);
                EXPECT_EQ(splash.gui().layout(name), nullptr) << name << " gone after 1.5 s";
            }
            logged = log.text();
        }
        EXPECT_TRUE(app()->mainMenu().isShown());
        EXPECT_FALSE(splash.gui().isLoaded());
        // An empty expected text is a substring of any log, so those cases check nothing here.
        EXPECT_THAT(logged, HasSubstr(c.logged));
        // Leaving the main menu and running a frame leaves the application ready for the next
        // case's Start.
        app()->mainMenu().Leave();
        frame();
    }
}

} // namespace
