/*
 * Checks the options menu through the running application. Its checkboxes mirror the application's
 * option flags and flip them on each click. The music answers both to the music box and to
 * entering the menu. Its two buttons lead to the main menu or the credits, and changed options are
 * read back by a freshly created application. Before each test the fixture writes the menu and
 * transition data and provides three music paths, and it reaches the menu and its boxes by name
 * through the application.
 */
#include "game/OptionsMenu.h"

#include "MenuTestSupport.h"
#include "ui/KaButtonLayout.h"

#include <gtest/gtest.h>

namespace {

class OptionsMenuTest : public test::MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        writeMenus();
        writeTransition();
        // Three music paths are provided: the theme the menu plays, the story music it must leave
        // running, and the credits music, which stands for any other music.
        music(MainMenu::kThemeMusic);
        music(MainMenu::kStoryMusic);
        music(Credits::kMusic);
    }

    OptionsMenu& options() { return app()->optionsMenu(); }
    KaCheckboxLayout* box(const char* name) { return options().checkboxLayout(name); }
};

TEST_F(OptionsMenuTest, TheBoxesShowTheOptionsAndEveryClickChangesItsOptionAtOnce)
{
    // Each row pairs a box name with a pointer to the Application flag it controls and the value
    // set before entering. One loop then checks every box, and the mix of true and false tests the
    // mirroring in both directions.
    struct Option {
        const char* box;
        bool Application::*flag;
        bool initially;
    };
    const Option optionsTable[] = {
        {"musicOn", &Application::MusicOn, false},
        {"permanentHelp", &Application::PermanentHelp, true},
        {"inverseLook", &Application::InverseLook, false},
    };
    for (const Option& option : optionsTable)
        app()->*option.flag = option.initially;
    // compassLook has a box that is never shown; the last check proves that clicking the other
    // boxes leaves it as set.
    app()->compassLook = true;

    options().Enter();
    frame();
    ASSERT_TRUE(options().isLoaded());
    EXPECT_EQ(options().layout("menu2")->parent(), static_cast<KaI3DObject2*>(&app()->rootLayout()));
    // musicOn starts false in the table, so neither entering nor setting the boxes from the flags
    // may start any music.
    EXPECT_FALSE(app()->music().isPlaying()) << "entering with music off, and setting the boxes, plays nothing";
    EXPECT_EQ(box("compassLook")->state(), KaCheckboxLayout::active) << "set from its option";
    EXPECT_FALSE(box("compassLook")->isVisible()) << "but never shown";
    for (const Option& option : optionsTable) {
        SCOPED_TRACE(option.box);
        EXPECT_EQ(box(option.box)->state(), option.initially ? KaCheckboxLayout::active : KaCheckboxLayout::unactive);
        // Two clicks per box: the first must flip the flag at once, with no leave or apply step,
        // and the second restores it, so every box is checked from its initial value.
        clickLayout(box(option.box));
        EXPECT_EQ(app()->*option.flag, !option.initially) << "changed at the click";
        clickLayout(box(option.box));
        EXPECT_EQ(app()->*option.flag, option.initially) << "and back";
    }
    EXPECT_TRUE(app()->compassLook);
}

TEST_F(OptionsMenuTest, TurningTheMusicOffStopsItAndOnPlaysItAgain)
{
    // With the default options the music is on, so entering starts the theme.
    options().Enter();
    frame();
    KaMusic& music = app()->music();
    EXPECT_STREQ(music.path().c_str(), MainMenu::kThemeMusic);
    EXPECT_TRUE(music.isPlaying());
    clickLayout(box("musicOn"));
    EXPECT_FALSE(app()->MusicOn);
    EXPECT_FALSE(music.isPlaying()) << "stopped at once";
    clickLayout(box("musicOn"));
    EXPECT_TRUE(app()->MusicOn);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_STREQ(music.path().c_str(), MainMenu::kThemeMusic);
}

TEST_F(OptionsMenuTest, EnteringPlaysTheThemeOnlyWhenMusicIsOnAndTheStoryMusicIsNotPlaying)
{
    struct Case {
        const char* name;
        const char* playing; // null: nothing
        bool musicOn;
        const char* expected; // null: nothing loaded
        bool plays;
    };
    // With music off, the credits music is left as it is. The story music is left playing even
    // with music on. Any other music is replaced by the theme.
    const Case cases[] = {
        {"music off", Credits::kMusic, false, Credits::kMusic, true},
        {"the story music", MainMenu::kStoryMusic, true, MainMenu::kStoryMusic, true},
        {"another music", Credits::kMusic, true, MainMenu::kThemeMusic, true},
    };
    KaMusic& music = app()->music();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        music.load(c.playing);
        ASSERT_TRUE(music.play());
        app()->MusicOn = c.musicOn;
        options().Enter();
        EXPECT_STREQ(music.path().c_str(), c.expected);
        EXPECT_EQ(music.isPlaying(), c.plays);
        // Leaving, stopping the music and running a frame reset the state, so the next case loads
        // its own music from scratch.
        options().Leave();
        music.stop();
        frame();
    }
}

TEST_F(OptionsMenuTest, BackLeadsToTheMainMenuAndCreditsToTheCredits)
{
    struct Case {
        const char* button;
        bool mainMenu;
        bool credits;
    };
    const Case cases[] = {{"quitButton", true, false}, {"creditsButton", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        options().Enter();
        pause();
        clickLayout(options().buttonLayout(c.button));
        frame();
        EXPECT_FALSE(options().isLoaded());
        // A null lookup shows the menu's layouts were unloaded, not only hidden.
        EXPECT_EQ(options().layout("menu2"), nullptr);
        EXPECT_EQ(app()->mainMenu().isShown(), c.mainMenu);
        EXPECT_EQ(app()->credits().isShown(), c.credits);
        EXPECT_FALSE(app()->transition().isVisible()) << "no transition";
        // Both menus are left each round, so the next case starts with neither shown.
        app()->mainMenu().Leave();
        app()->credits().Leave();
        frame();
    }
}

TEST_F(OptionsMenuTest, OptionsChangedInTheMenuAreFoundAgainAfterANormalQuit)
{
    options().Enter();
    frame();
    // Each click flips one option from its default, so the next application must read music and
    // permanent help off and inverse look on. compassLook, never touched, stays off.
    clickLayout(box("musicOn"));
    clickLayout(box("permanentHelp"));
    clickLayout(box("inverseLook"));
    options().Leave();
    frame();
    // A normal quit destroys the application, which writes the options file; the next start
    // reads it.
    KaSingleton<Application>::deleteInstance();
    // Objects the destroyed application queued for later deletion are freed before a new
    // application is created.
    deleteDeferredObjects();
    // instance() builds a new application, which reads the options file the old one wrote.
    Application* next = Application::instance();
    EXPECT_FALSE(next->MusicOn);
    EXPECT_FALSE(next->PermanentHelp);
    EXPECT_TRUE(next->InverseLook);
    EXPECT_FALSE(next->compassLook);
}

} // namespace
