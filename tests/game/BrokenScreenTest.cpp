// A screen whose GUI file cannot be shown stays closed: the player stays on the screen they were
// on, which still works, and the log says which file was refused. Each case runs on a copy of
// the sample's data with one GUI file broken.
#include "MenuTestSupport.h"
#include "support/SampleData.h"
#include "ui/KaButtonLayout.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using ::testing::HasSubstr;

enum Screen { Main, Loading, Options, Credits };

// How a case spoils its GUI file.
enum Break {
    SyntaxError, // the file stops on a Lua error before building anything
    NoWayOut,    // the file runs but its way out of the screen is missing
};

class BrokenScreenTest : public test::MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        ASSERT_TRUE(test::copySample(dir, "GUI"));
        ASSERT_TRUE(test::copySample(dir, "2D/Menus"));
        ASSERT_TRUE(test::copySample(dir, "Common/Fonts"));
        ASSERT_TRUE(test::copySample(dir, "Texts"));
        ASSERT_TRUE(test::copySample(dir, "3D/cs")); // the scene writeSave names
        loadTransition();
    }

    // Spoils a copied GUI file: a syntax error appended, or every mention of a button's name
    // renamed.
    void spoil(const std::string& file, Break how, const std::string& exit)
    {
        std::string text = dir.read(file);
        if (how == SyntaxError) {
            text += "\nthis is not Lua (\n";
        } else {
            const std::string quoted = "\"" + exit + "\"";
            ASSERT_NE(text.find(quoted), std::string::npos) << exit << " in " << file;
            for (size_t at = text.find(quoted); at != std::string::npos; at = text.find(quoted, at + 1))
                text.replace(at, quoted.size(), "\"" + exit + "Gone\"");
        }
        write(file, text);
    }

    static bool enter(Screen screen)
    {
        switch (screen) {
        case Main: return app()->mainMenu().Enter();
        case Loading: return app()->loadingMenu().Enter();
        case Options: return app()->optionsMenu().Enter();
        case Credits: return app()->credits().Enter();
        }
        return false;
    }

    static const KaLuaGUI& gui(Screen screen)
    {
        switch (screen) {
        case Main: return app()->mainMenu().gui();
        case Loading: return app()->loadingMenu().gui();
        case Options: return app()->optionsMenu();
        case Credits: return app()->credits().gui();
        }
        return app()->mainMenu().gui();
    }

    // The screens whose GUI is loaded, as "Main,Options," and so on.
    static std::string shownScreens()
    {
        std::string shown;
        const char* const names[] = {"Main", "Loading", "Options", "Credits"};
        for (Screen screen : {Main, Loading, Options, Credits}) {
            if (gui(screen).isLoaded())
                shown += std::string(names[screen]) + ",";
        }
        return shown;
    }
};

TEST_F(BrokenScreenTest, AMenuScreenThatCannotBeShownLeavesThePlayerOnTheScreenTheyWereOn)
{
    struct Case {
        const char* file;    // the GUI file the screen asks for
        const char* spoiled; // the file spoiled: its English text, or the layout it runs
        Break how;
        const char* exit;    // for NoWayOut: the button renamed
        Screen from;         // the screen the player is on
        const char* button;  // the button of from that opens the spoiled screen
        const char* top;     // from's own layout, which must stay on screen
    };
    const Case cases[] = {
        {"GUI/LoadingMenu.lua", "GUI/en/LoadingMenu.lua", SyntaxError, "", Main, "loadGameButton", "menu"},
        {"GUI/LoadingMenu.lua", "GUI/Common/LoadingMenu.lua", NoWayOut, "quitButton", Main, "loadGameButton", "menu"},
        {"GUI/OptionsMenu.lua", "GUI/en/OptionsMenu.lua", SyntaxError, "", Main, "optionsButton", "menu"},
        {"GUI/OptionsMenu.lua", "GUI/Common/OptionsMenu.lua", NoWayOut, "quitButton", Main, "optionsButton", "menu"},
        {"GUI/Credits.lua", "GUI/en/Credits.lua", SyntaxError, "", Options, "creditsButton", "menu2"},
        {"GUI/MainMenu.lua", "GUI/en/MainMenu.lua", SyntaxError, "", Options, "quitButton", "menu2"},
        {"GUI/MainMenu.lua", "GUI/en/MainMenu.lua", SyntaxError, "", Loading, "quitButton", "menu"},
        {"GUI/OptionsMenu.lua", "GUI/en/OptionsMenu.lua", SyntaxError, "", Credits, "quitButton2", "menu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spoiled) + (c.how == SyntaxError ? " with a syntax error" : " without ") + c.exit);
        ASSERT_TRUE(enter(c.from));
        spoil(c.spoiled, c.how, c.exit);
        const std::string before = shownScreens();
        pause();
        KaButtonLayout* button = gui(c.from).buttonLayout(c.button);
        ASSERT_NE(button, nullptr);
        test::LogCapture log;
        clickLayout(button);
        frame();
        const std::string logged = log.text();

        EXPECT_THAT(logged, HasSubstr("[GUI] " + std::string(c.file) + " cannot be shown: the screen stays closed.\n"));
        EXPECT_EQ(shownScreens(), before) << "nothing opened, nothing left";
        KaLayout* top = gui(c.from).layout(c.top);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top->isWorldVisible());
        EXPECT_EQ(top->parent(), &app()->rootLayout());
        EXPECT_EQ(gui(c.from).buttonLayout(c.button)->state(), KaButtonLayout::Up) << "the button still works";
        EXPECT_FALSE(KaMainWindow::instance()->quitRequested);

        // Once mended, the same click opens the screen.
        ASSERT_TRUE(test::copySample(dir, c.spoiled));
        clickLayout(gui(c.from).buttonLayout(c.button));
        frame();
        EXPECT_NE(shownScreens(), before) << "the mended screen opens";

        for (Screen screen : {Main, Loading, Options, Credits}) {
            if (screen == Main)
                app()->mainMenu().Leave();
            else if (screen == Loading)
                app()->loadingMenu().Leave();
            else if (screen == Options)
                app()->optionsMenu().Leave();
            else
                app()->credits().Leave();
        }
        frame();
    }
}

TEST_F(BrokenScreenTest, AQuestionThatCannotBeAskedDoesNothing)
{
    struct Case {
        const char* file;    // the question's GUI file
        const char* spoiled; // the file spoiled: the question's own, or the box they share
        Break how;
        const char* exit;
        Screen from;
        const char* button;  // the button of from that asks the question
    };
    const Case cases[] = {
        {"GUI/ConfirmNewGame.lua", "GUI/en/ConfirmNewGame.lua", SyntaxError, "", Main, "newGameButton"},
        {"GUI/ConfirmNewGame.lua", "GUI/Common/Confirm.lua", NoWayOut, "no", Main, "newGameButton"},
        {"GUI/ConfirmLoadGame.lua", "GUI/en/ConfirmLoadGame.lua", SyntaxError, "", Loading, "0"},
        {"GUI/ConfirmLoadGame.lua", "GUI/Common/Confirm.lua", NoWayOut, "yes", Loading, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spoiled) + (c.how == SyntaxError ? " with a syntax error" : " without ") + c.exit);
        writeSave("0.xml");
        spoil(c.spoiled, c.how, c.exit);
        std::string logged;
        {
            test::LogCapture log;
            ASSERT_TRUE(enter(c.from)) << "the screen works without its question";
            frame();
            clickLayout(gui(c.from).buttonLayout(c.button));
            for (int i = 0; i < 10; ++i)
                advance(100);
            logged = log.text();
        }
        EXPECT_THAT(logged, HasSubstr("[GUI] " + std::string(c.file) + " cannot be shown: the screen stays closed.\n"));
        EXPECT_THAT(logged, HasSubstr("[Confirm] " + std::string(c.file) +
                                      " has no question box: the question is not asked and nothing is done.\n"));
        EXPECT_TRUE(exists("Backup/0.xml")) << "no save was deleted";
        EXPECT_TRUE(gui(c.from).isLoaded());
        EXPECT_EQ(app()->game().currentWarp(), nullptr) << "no game started";
        EXPECT_FALSE(app()->transition().isVisible()) << "the boards stay open";

        ASSERT_TRUE(test::copySample(dir, c.spoiled));
        app()->mainMenu().Leave();
        app()->loadingMenu().Leave();
        frame();
    }
}

TEST_F(BrokenScreenTest, WithoutItsMainMenuTheGameEndsInsteadOfShowingNothing)
{
    spoil("GUI/en/MainMenu.lua", SyntaxError, "");
    std::string logged;
    {
        test::LogCapture log;
        app()->mainMenu().EnterOrQuit();
        logged = log.text();
    }
    EXPECT_THAT(logged, HasSubstr("[GUI] GUI/MainMenu.lua cannot be shown: the screen stays closed.\n"));
    EXPECT_THAT(logged, HasSubstr("[MainMenu] Without its main menu the game has nowhere to go: it ends.\n"));
    EXPECT_TRUE(KaMainWindow::instance()->quitRequested);
    KaMainWindow::instance()->quitRequested = false;

    ASSERT_TRUE(test::copySample(dir, "GUI/en/MainMenu.lua"));
    app()->mainMenu().EnterOrQuit();
    EXPECT_TRUE(app()->mainMenu().isShown());
    EXPECT_FALSE(KaMainWindow::instance()->quitRequested);
}

} // namespace
