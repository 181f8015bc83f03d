/*
 * Drives the Credits screen through the menu harness, with small menus, a transition and both the
 * theme and credits music written at SetUp. The tests check that the text scrolls over the credits
 * music and brings back the options with the theme when the scroll ends, that the back button
 * returns exactly once, that the second click of a double click does not pass through the restored
 * options, and that with music off the credits leave the music untouched.
 */
#include "game/Credits.h"

#include "MenuTestSupport.h"
#include "ui/KaButtonLayout.h"

#include <gtest/gtest.h>

namespace {

class CreditsTest : public test::MenuScreenTest {
protected:
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        writeMenus(1000);
        writeTransition();
        music(MainMenu::kThemeMusic);
        music(Credits::kMusic);
    }

    Credits& credits() { return app()->credits(); }
    KaLayout* text() { return credits().gui().layout("text"); }
};

TEST_F(CreditsTest, TheTextScrollsOverTheCreditsMusicAndTheOptionsComeBackAtItsEnd)
{
    credits().Enter();
    frame();
    ASSERT_TRUE(credits().isShown());
    // The credits' menu hangs directly from the root layout.
    EXPECT_EQ(credits().gui().layout("menu")->parent(), static_cast<KaI3DObject2*>(&app()->rootLayout()));
    EXPECT_STREQ(app()->music().path().c_str(), Credits::kMusic);
    EXPECT_TRUE(app()->music().isPlaying());
    EXPECT_FLOAT_EQ(text()->userPosition().y, 1.0f);
    // Halfway through the 1000 ms scroll, y has gone from 1.0 to 0.5.
    advance(500);
    EXPECT_FLOAT_EQ(text()->userPosition().y, 0.5f) << "the position scrolls";
    EXPECT_FLOAT_EQ(text()->anchor().y, 0.5f) << "and the anchor with it";
    EXPECT_FALSE(app()->optionsMenu().isLoaded());
    advance(499);
    EXPECT_TRUE(credits().isShown());
    // The scroll ends exactly at 1000 ms: still shown at 999, gone at 1000.
    advance(1);
    EXPECT_FALSE(credits().isShown()) << "the end of the scroll leaves";
    EXPECT_TRUE(app()->optionsMenu().isLoaded());
    EXPECT_STREQ(app()->music().path().c_str(), MainMenu::kThemeMusic) << "the options put the theme back";
    EXPECT_TRUE(app()->music().isPlaying());
}

TEST_F(CreditsTest, TheBackButtonReturnsAtOnceAndOnlyOnce)
{
    credits().Enter();
    frame();
    advance(200);
    clickLayout(credits().gui().layout("quitButton2"));
    EXPECT_FALSE(credits().isShown());
    ASSERT_TRUE(app()->optionsMenu().isLoaded());
    // Kept to spot a second return: if the stopped scroll returned again, the options would be
    // rebuilt and this pointer would differ.
    KaLayout* options = app()->optionsMenu().layout("menu2");
    advance(2000);
    EXPECT_EQ(app()->optionsMenu().layout("menu2"), options) << "the stopped scroll does not return again";
}

// The options come back where the credits' back button was clicked, their own back button
// partly there: the second click of a quick double click (120 ms) on that part leaves the options
// shown; a later click there goes back to the main menu.
TEST_F(CreditsTest, TheSecondClickOfADoubleClickOnTheBackButtonLeavesTheOptionsShown)
{
    credits().Enter();
    frame();
    advance(300);
    click(408, 29);
    ASSERT_FALSE(credits().isShown());
    ASSERT_TRUE(app()->optionsMenu().isLoaded());
    // 120 ms later the second click falls on the options' own back button.
    advance(120);
    click(408, 29);
    EXPECT_TRUE(app()->optionsMenu().isLoaded()) << "the second click of the double click";
    EXPECT_FALSE(app()->mainMenu().isShown());
    advance(300);
    click(408, 29);
    EXPECT_FALSE(app()->optionsMenu().isLoaded()) << "a click once the options show";
    EXPECT_TRUE(app()->mainMenu().isShown());
    app()->mainMenu().Leave();
    frame();
}

TEST_F(CreditsTest, WithMusicOffTheCreditsLeaveTheMusicAsItWas)
{
    // With music off, the theme stays loaded but stopped, before the credits and after they hand
    // back to the options.
    app()->MusicOn = false;
    app()->music().load(MainMenu::kThemeMusic);
    credits().Enter();
    frame();
    EXPECT_STREQ(app()->music().path().c_str(), MainMenu::kThemeMusic);
    EXPECT_FALSE(app()->music().isPlaying());
    advance(1000);
    EXPECT_TRUE(app()->optionsMenu().isLoaded());
    EXPECT_FALSE(app()->music().isPlaying());
}

} // namespace
