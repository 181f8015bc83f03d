/*
 * Tests the main menu screen on the shared menu fixture. Each test enters the menu, runs frames,
 * and clicks its buttons or the yes and no boxes of its question. It then checks the buttons'
 * states, which saves remain in the user folder's Backup, whether the board transition runs, which
 * other screens opened, and the music. SetUp writes every GUI file and loads the transition first,
 * so tests only add the saves, scenes and musics they need. Where cases loop in one application,
 * each case leaves the menu or finishes the transition before the next begins.
 */
#include "game/MainMenu.h"

#include "MenuTestSupport.h"
#include "support/LogCapture.h"
#include "support/PictureFixtures.h"
#include "ui/KaButtonLayout.h"
#include "ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The five buttons that start or leave something; the hidden plusPartButton and facebookButton are
// not among them.
const char* const kActionButtons[] = {"newGameButton", "continueGameButton", "loadGameButton", "optionsButton",
                                      "quitButton"};

class MainMenuTest : public test::MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        // The transition is loaded after the base SetUp has put the root layout in the window, so
        // loadTransition can add the boards to it.
        writeMenus();
        writeTransition();
    }

    MainMenu& menu() { return app()->mainMenu(); }
    KaButtonLayout* button(const char* name) { return menu().gui().buttonLayout(name); }
    KaLayout* confirmBox() { return menu().confirm().gui().layout("confirm"); }
    void clickButton(const char* name) { clickLayout(button(name)); }
    static std::string userFile(const char* name) { return userFolderPath(KaPath(name)).c_str(); }

    // Keeps the order of MainMenu::kSaveFiles, so two calls compare equal as vectors exactly when
    // the same files exist.
    static std::vector<std::string> existingSaves()
    {
        std::vector<std::string> found;
        for (const char* save : MainMenu::kSaveFiles) {
            if (KaFile::Exists(save))
                found.push_back(save);
        }
        return found;
    }
};

TEST_F(MainMenuTest, TheMenuIsBuiltBelowTheBoardsWithContinueOnlyForAContinuationSave)
{
    struct Case {
        const char* save; // null: none
        int continueState;
    };
    // Only the continuation save enables continue: a slot save such as 3.xml alone leaves it
    // disabled, as no save does.
    const Case cases[] = {
        {nullptr, KaButtonLayout::Disabled},
        {"save.xml", KaButtonLayout::Up},
        {"3.xml", KaButtonLayout::Disabled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save ? c.save : "no save");
        if (c.save)
            writeSave(c.save);
        menu().Enter();
        frame();
        ASSERT_TRUE(menu().isShown());
        KaLayout* screen = menu().gui().layout("menu");
        ASSERT_NE(screen, nullptr);
        // Both the menu and its question box hang directly from the application's root layout.
        EXPECT_EQ(screen->parent(), static_cast<KaI3DObject2*>(&app()->rootLayout()));
        EXPECT_EQ(button("continueGameButton")->state(), c.continueState);
        EXPECT_FALSE(button("facebookButton")->isVisible());
        ASSERT_NE(confirmBox(), nullptr);
        EXPECT_FALSE(confirmBox()->isVisible());
        EXPECT_EQ(confirmBox()->parent(), static_cast<KaI3DObject2*>(&app()->rootLayout()));
        menu().Leave();
        frame();
        EXPECT_FALSE(menu().isShown());
        EXPECT_EQ(menu().gui().layout("menu"), nullptr);
        // The save is removed so the next case starts from its own files only.
        if (c.save)
            KaFile::DeleteFile(("Backup/" + std::string(c.save)).c_str());
    }
}

TEST_F(MainMenuTest, ANewGameAsksFirstWheneverASaveWouldBeLostAndOnlyYesDeletesThem)
{
    struct Case {
        std::vector<const char*> saves;
        bool asks;
    };
    const Case cases[] = {
        {{}, false},
        {{"save.xml"}, true},
        {{"10.xml"}, true}, // no continuation save, but a slot would be lost
        {{"save.xml", "0.xml", "5.xml", "10.xml"}, true},
    };
    // A scene with its script beside it is one a game can start from; the saves writeSave writes
    // name this scene.
    write("3D/cs/Warp_0058.wp", "the scene the saves name");
    write("3D/cs/Warp_0058.lua", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saves.empty() ? "no save" : c.saves.back());
        for (const char* save : c.saves)
            writeSave(save);
        // Taken before any click, to show that answering no leaves exactly these files.
        const std::vector<std::string> saves = existingSaves();
        menu().Enter();
        frame();
        if (c.asks) {
            clickButton("newGameButton");
            EXPECT_TRUE(confirmBox()->isVisible()) << "asks";
            EXPECT_FALSE(app()->transition().isVisible());
            clickLayout(menu().confirm().gui().layout("no"));
            EXPECT_FALSE(confirmBox()->isVisible());
            EXPECT_EQ(existingSaves(), saves) << "no keeps every file";
            EXPECT_TRUE(menu().isShown());
            EXPECT_FALSE(app()->transition().isVisible());
            clickButton("newGameButton");
            EXPECT_TRUE(confirmBox()->isVisible());
            // The capture covers only the yes click, and its text must hold no DeleteFile line.
            test::LogCapture log;
            clickLayout(menu().confirm().gui().layout("yes"));
            EXPECT_FALSE(confirmBox()->isVisible());
            EXPECT_EQ(log.text().find("DeleteFile"), std::string::npos) << "only existing saves are deleted";
        } else {
            test::LogCapture log;
            clickButton("newGameButton");
            EXPECT_FALSE(confirmBox()->isVisible()) << "nothing to lose: no question";
            EXPECT_EQ(log.text().find("DeleteFile"), std::string::npos) << "no save, nothing deleted";
        }
        EXPECT_TRUE(existingSaves().empty());
        for (const char* save : c.saves) {
            // The aside name drops ".xml" and adds "-unread.xml": "10.xml" gives strlen 6 minus 4,
            // so "Backup/10-unread.xml".
            const std::string aside = "Backup/" + std::string(save, std::strlen(save) - 4) + "-unread.xml";
            EXPECT_FALSE(exists(aside.c_str())) << "a save of the game is deleted, not kept aside";
        }
        EXPECT_TRUE(app()->transition().isVisible()) << "the game starts behind the boards";
        finishTransition();
        EXPECT_FALSE(menu().isShown());
    }
}

TEST_F(MainMenuTest, ANewGameKeepsAsideWhatNoGameCouldStartFromInsteadOfDeletingIt)
{
    write("3D/cs/Warp_0058.wp", "the scene the saves name");
    write("3D/cs/Warp_0058.lua", "");
    write("3D/cs/Anim_0201.wp", "a scene with no script: no room");
    struct Case {
        const char* save;
        const char* aside; // null: deleted
        std::string text;
    };
    const std::string good = "<?xml version=\"1.0\" ?>\n<WarpName name=\"3D/cs/Warp_0058.wp\" />\n";
    const Case cases[] = {
        {"save.xml", nullptr, good},
        {"2.xml", "2-unread.xml", good.substr(0, 40)},                           // cut short
        {"5.xml", "5-unread.xml", "<?xml version=\"1.0\" ?>\n<WarpName name=\"3D/cs/Anim_0201.wp\" />\n"}, // no room
        {"7.xml", "7-unread.xml", std::string("<?xml version=\"1.0\" ?>\n<Warp\0Name />\n", 36)},       // a null byte
    };
    // Written straight to the user folder in binary, so the null byte and cut text reach the file
    // as they are.
    for (const Case& c : cases)
        std::ofstream(userFile(c.save), std::ios::binary) << c.text;
    menu().Enter();
    frame();
    clickButton("newGameButton");
    ASSERT_TRUE(confirmBox()->isVisible());
    clickLayout(menu().confirm().gui().layout("yes"));
    EXPECT_TRUE(existingSaves().empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save);
        // save.xml is readable and is only deleted; each other save must be found aside with its
        // bytes unchanged.
        if (c.aside) {
            EXPECT_EQ(test::readFileBytes(userFile(c.aside)), c.text) << "kept whole for mending";
        }
    }
    finishTransition();
}

TEST_F(MainMenuTest, StartingDisablesEveryButtonAndLeavesTheMenuOnceTheBoardsAreClosed)
{
    writeSave("save.xml");
    write("3D/cs/Warp_0058.wp", "the scene the save names");
    write("3D/cs/Warp_0058.lua", "");
    menu().Enter();
    frame();
    clickButton("continueGameButton");
    for (const char* name : kActionButtons)
        EXPECT_EQ(button(name)->state(), KaButtonLayout::Disabled) << name;
    // Clicks on disabled buttons: neither the options menu loads nor a quit is requested.
    clickButton("optionsButton");
    clickButton("quitButton");
    EXPECT_FALSE(app()->optionsMenu().isLoaded()) << "disabled while the boards move";
    EXPECT_FALSE(window()->quitRequested);
    EXPECT_TRUE(exists("Backup/save.xml")) << "continuing keeps the save";

    // Both start opposite to the expected values, so the checks fail if the signal's action never
    // runs.
    bool shownAtSignal = true;
    bool coveredAtSignal = false;
    // The action records the menu and comic strip state at the moment the boards report they are
    // closed.
    test::SignalCounter closed(app()->transition().landscapeSignal);
    closed.action = [&] {
        shownAtSignal = menu().isShown();
        coveredAtSignal = app()->game().comicStrips().isCovered();
    };
    finishTransition();
    EXPECT_EQ(closed.count, 1);
    EXPECT_FALSE(shownAtSignal) << "the menu left before the other listeners ran";
    EXPECT_TRUE(coveredAtSignal) << "a strip the first scene starts is not read behind the boards";
    EXPECT_FALSE(app()->game().comicStrips().isCovered()) << "it is read once they have opened";
    EXPECT_FALSE(menu().isShown());
    EXPECT_TRUE(app()->game().isRunning()) << "the game started behind the boards";
    EXPECT_TRUE(app()->game().inGameGUI().isLoaded());

    // The next sequence finds no menu listening any more.
    app()->transition().LandscapeClose();
    finishTransition();
    EXPECT_FALSE(menu().isShown());
}

TEST_F(MainMenuTest, LoadOptionsAndQuitButtonsDoWhatTheySay)
{
    // A minimal loading screen so the load button has something to show.
    write("GUI/LoadingMenu.lua", "KaLayout{ name = 'menu', KaButtonLayout{ name = 'quitButton' } }\n");
    struct Case {
        const char* button;
        bool menuStays;
        bool loading;
        bool options;
        bool quits;
    };
    const Case cases[] = {
        {"loadGameButton", false, true, false, false},
        {"optionsButton", false, false, true, false},
        {"quitButton", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        menu().Enter();
        // A frame and a double click's time, so the click is not taken as a second click on the
        // screen just entered.
        pause();
        clickButton(c.button);
        frame();
        EXPECT_EQ(menu().isShown(), c.menuStays);
        EXPECT_EQ(app()->loadingMenu().isShown(), c.loading);
        EXPECT_EQ(app()->optionsMenu().isLoaded(), c.options);
        EXPECT_EQ(window()->quitRequested, c.quits);
        EXPECT_FALSE(app()->transition().isVisible()) << "no transition";
        // Each case clears the quit flag and leaves every screen it may have opened, so the next
        // case starts from the menu alone.
        window()->quitRequested = false;
        app()->optionsMenu().Leave();
        app()->loadingMenu().Leave();
        menu().Leave();
        frame();
    }
}

TEST_F(MainMenuTest, TheMenuPlaysItsThemeUnlessTheStoryMusicPlays)
{
    // Real short tracks in the working folder, so loading any of them succeeds; Other.ogg is
    // neither the theme nor the story music.
    music(MainMenu::kThemeMusic);
    music(MainMenu::kStoryMusic);
    music("Sounds/Musiques/Other.ogg");
    struct Case {
        const char* name;
        const char* playing; // null: nothing
        bool musicOn;
        const char* expected;
        bool plays;
    };
    // Traced: silence or another track gives the theme; the story music keeps playing; with music
    // off the theme is loaded but silent; a playing theme stays.
    const Case cases[] = {
        {"silence", nullptr, true, MainMenu::kThemeMusic, true},
        {"another music", "Sounds/Musiques/Other.ogg", true, MainMenu::kThemeMusic, true},
        {"the story music", MainMenu::kStoryMusic, true, MainMenu::kStoryMusic, true},
        {"music off", nullptr, false, MainMenu::kThemeMusic, false},
        {"the theme already", MainMenu::kThemeMusic, true, MainMenu::kThemeMusic, true},
    };
    KaMusic& music = app()->music();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stopped first, so each case starts from silence or from the one track it loads.
        music.stop();
        if (c.playing) {
            music.load(c.playing);
            ASSERT_TRUE(music.play());
        }
        app()->MusicOn = c.musicOn;
        menu().Enter();
        // Checked right after Enter, with no frame between, so the choice of music is made in
        // Enter itself.
        EXPECT_STREQ(music.path().c_str(), c.expected);
        EXPECT_EQ(music.isPlaying(), c.plays);
        menu().Leave();
        frame();
    }
}

} // namespace
