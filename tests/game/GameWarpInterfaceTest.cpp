// The in-game interface of the running game: its buttons clicked through the window, the health
// gauge and its timer, movies with their sound, the script sprites and the notices.
#include "GameTestSupport.h"

#include "foundation/KaCore.h"
#include "screens/Diary.h"
#include "screens/InventoryMenu.h"
#include "screens/Recipies.h"
#include "media/KaSoundManager.h"
#include "support/Framebuffer.h"
#include "support/SampleData.h"
#include "support/SoundFixtures.h"
#include "support/VideoFixtures.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaVideoLayout.h"
#include "warp/KaWarpMarker.h"

#include <gmock/gmock.h>

#include <cmath>
#include <functional>
#include <fstream>
#include <sstream>

using namespace gametest;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

const KaColor kRed(200, 30, 30, 255);

// The sample's in-game GUI in a scene whose script records its events, and the health values
// it is told, as "<value>;" with three decimals in the global "healths".
class GameWarpInterface : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        copySample("GUI/InGame.lua");
        copySample("GUI/NotifyObject.lua");
        copySample("GUI/NotifyHowTo.lua");
        writeScene("3D/a.wp", kRed, {},
                   eventScript("a", "function OnHealthChanged(v) healths = (healths or '') .. "
                                    "string.format('%.3f;', v) end\n"));
        const int rate = 22050;
        data.write("Sounds/Musiques/menu.ogg",
                   test::encodeVorbis(test::sineSamples(rate, rate, {330.0}, {0.3}), 1, rate));
        // The root layout fills the window, so a logical unit is one pixel of it.
        KaLayout& root = app().rootLayout();
        if (!root.parent()) {
            root.setSizeType(KaLayout::Percent);
            root.setSize(KaVector3f32(1, 1, 0));
            window()->addChild(&root);
        }
        app().PermanentHelp = false;
        app().MusicOn = true;
    }

    void TearDown() override
    {
        app().music().stop();
        GameTest::TearDown();
    }

    static Application& app() { return *Application::instance(); }

    void copySample(const std::string& relative)
    {
        ASSERT_TRUE(test::copySample(data, relative)) << relative;
    }

    // The bag's menu: a frame and its way back to the scene, a close cross over the bag button
    // as in the sample, nothing else.
    void writeInventoryMenu()
    {
        data.write("InventoryMenu/InventoryMenu.lua",
                   "KaLayout{ name = 'inventoryMenu', sizeType = Percent, size = {1, 1},\n"
                   "  KaButtonLayout{ name = 'quitButton', size = {40, 40}, positionType = Percent,\n"
                   "    anchor = {0.5, 0.5, 0}, position = {446 / 480, 1 - 294 / 320} } }\n");
    }

    // Enters the game at the test scene, its switch over.
    void play()
    {
        enterGame();
        game.ChangeWarp("3D/a.wp");
        advance(40);
    }

    std::string healths() { return game.context().global("healths").toString().c_str(); }

    // Frames with the sound manager and the video layouts, as the application runs them.
    void movieFrames(int milliseconds)
    {
        for (; milliseconds > 0; milliseconds -= 20) {
            KaSingleton<KaSoundManager>::instance()->update();
            advance(20);
            KaVideoLayout::updateAll();
        }
    }

    // A movie of four frames at 10 frames per second, and a sound track.
    void writeMovie()
    {
        data.write("Videos/m.ogv", test::encodeTheora(32, 32, 10, {test::kRed, test::kGreen, test::kBlue, test::kWhite}));
        const int rate = 22050;
        data.write("Sounds/Videos/m.ogg", test::encodeVorbis(test::sineSamples(rate, rate, {440.0}, {0.3}), 1, rate));
    }

    KaButtonLayout* button(const char* name) { return game.inGameGUI().buttonLayout(name); }
    KaSpriteLayout* sprite(const char* name) { return game.inGameGUI().spriteLayout(name); }
    KaVideoLayout* video() { return game.inGameGUI().videoLayout("video"); }
};

TEST_F(GameWarpInterface, EnteringTheGameShowsTheButtonsAndHidesTheGaugeAndTheMovie)
{
    const std::string log = logOf([&] { enterGame(); });
    EXPECT_THAT(log, Not(HasSubstr("GUI/InGame.lua has no"))) << "the sample names every object";
    EXPECT_TRUE(button("inventoryButton")->isVisible());
    EXPECT_TRUE(button("helpButton")->isVisible());
    for (const char* hidden : {"skipVideoButton", "videoBackgroundButton"})
        EXPECT_FALSE(button(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(video()->isVisible());
    EXPECT_FALSE(sprite("healthEmpty")->isVisible());
    EXPECT_FALSE(sprite("healthFull")->isVisible());
    EXPECT_EQ(game.notifier().parent(), &app().rootLayout());
    EXPECT_EQ(game.notifier().name(), KaString("notifier"));

    EXPECT_EQ(lua("ShowHealth()"), "");
    EXPECT_TRUE(sprite("healthEmpty")->isVisible());
    EXPECT_TRUE(sprite("healthFull")->isVisible());
    EXPECT_EQ(lua("HideHealth()"), "");
    EXPECT_FALSE(sprite("healthEmpty")->isVisible());

    game.Unload();
    EXPECT_EQ(game.notifier().parent(), nullptr);
    app().PermanentHelp = true;
    enterGame();
    EXPECT_FALSE(button("helpButton")->isVisible()) << "markers always shown need no help button";
}

TEST_F(GameWarpInterface, HealthIsHeldWithinZeroAndOneAndTheGaugeFollowsIt)
{
    play();
    struct Case {
        float value;
        float health;
        const char* told;
    };
    const Case cases[] = {
        {0.25f, 0.25f, "0.250;"}, {1.5f, 1.0f, "1.000;"}, {-0.2f, 0.0f, "0.000;"}, {NAN, 0.0f, "0.000;"},
    };
    KaSpriteLayout* full = sprite("healthFull");
    for (const Case& c : cases) {
        game.context().setGlobal("healths", KaString(""));
        game.SetHealth(c.value);
        EXPECT_EQ(game.health, c.health) << c.value;
        EXPECT_EQ(healths(), c.told) << c.value;
        EXPECT_FLOAT_EQ(full->cropTop(), 1.0f - c.health) << "the top of the full picture is cut off";
        EXPECT_FLOAT_EQ(full->userSize().y, c.health) << "its height is the health's share of the gauge";
        EXPECT_FLOAT_EQ(full->userSize().x, 1.0f);
    }
    EXPECT_EQ(lua("SetHealth(0.5)"), "") << "the script function reaches the game";
    EXPECT_EQ(game.health, 0.5f);
}

TEST_F(GameWarpInterface, TheHealthTimerDrainsInTicksOf100MillisecondsAndStopsAtZero)
{
    play();
    game.health = 1.0f;
    EXPECT_EQ(lua("StartHealthTimer(0.1)"), "");
    EXPECT_EQ(healths(), "1.000;") << "one tick at once";
    advance(100);
    EXPECT_EQ(healths(), "1.000;0.990;");
    advance(900);
    EXPECT_NEAR(game.health, 0.9f, 0.001f);
    EXPECT_FALSE(game.healthTimer().isStopped());

    // A rate of 0 keeps ticking with an unchanged value.
    game.context().setGlobal("healths", KaString(""));
    game.StartHealthTimer(0.0f);
    advance(300);
    EXPECT_EQ(healths(), "0.900;0.900;0.900;0.900;");

    // A fast drain stops the timer when the health reaches 0.
    game.StartHealthTimer(4.0f);
    advance(300);
    EXPECT_EQ(game.health, 0.0f);
    EXPECT_TRUE(game.healthTimer().isStopped());
    game.context().setGlobal("healths", KaString(""));
    advance(500);
    EXPECT_EQ(healths(), "") << "a stopped timer ticks no more";
}

TEST_F(GameWarpInterface, TheHealthHoldsWhileTheGameIsPaused)
{
    writeInventoryMenu();
    play();
    game.health = 1.0f;
    game.StartHealthTimer(0.1f);
    advance(1000);
    EXPECT_NEAR(game.health, 0.9f, 0.001f);
    // The bag's menu pauses the game: the gauge waits with it.
    click(446, 294);
    ASSERT_FALSE(game.isRunning());
    advance(5000);
    EXPECT_NEAR(game.health, 0.9f, 0.001f) << "a paused game loses nothing";
    game.inventoryMenu().Close();
    ASSERT_TRUE(game.isRunning());
    advance(1000);
    EXPECT_NEAR(game.health, 0.8f, 0.002f) << "the drain goes on where it stopped";
    // A drain started while the game is paused waits for it too.
    game.setRunning(false);
    game.StartHealthTimer(0.1f);
    advance(2000);
    EXPECT_NEAR(game.health, 0.8f, 0.002f);
    game.Resume();
    advance(1000);
    EXPECT_NEAR(game.health, 0.7f, 0.003f);
}

// A strip covers the game without pausing it (the scene goes on drawing beneath its fading
// pages), yet the player can do nothing while it is read: the gauge waits for its end.
TEST_F(GameWarpInterface, TheHealthHoldsWhileAStripCoversTheGame)
{
    play();
    game.health = 1.0f;
    game.StartHealthTimer(0.1f);
    // A page without narration nor caption stays BD::kLeastPageMicroseconds once whole.
    EXPECT_EQ(lua("DisplayBD('s', 1, false)"), "");
    BD& strips = game.comicStrips();
    ASSERT_TRUE(strips.isSequenceActive());
    movieFrames(2000);
    EXPECT_TRUE(game.isRunning()) << "the scene is drawn beneath the strip";
    EXPECT_NEAR(game.health, 1.0f, 0.001f) << "nothing is lost while the strip is read";
    const int pageFrames = int(BD::kLeastPageMicroseconds / 1000) / 20;
    for (int frame = 0; frame < pageFrames && strips.isSequenceActive(); ++frame)
        movieFrames(20);
    ASSERT_FALSE(strips.isSequenceActive());
    const float atEnd = game.health;
    EXPECT_NEAR(atEnd, 1.0f, 0.001f);
    advance(1000);
    EXPECT_NEAR(game.health, atEnd - 0.1f, 0.002f) << "the drain goes on once the strip has ended";

    // A drain started while a strip is shown waits for it too, and a strip cut short by an
    // unload lets it go on.
    EXPECT_EQ(lua("DisplayBD('s', 1, false)"), "");
    game.StartHealthTimer(0.1f);
    const float before = game.health;
    advance(1000);
    EXPECT_NEAR(game.health, before, 0.001f);
    strips.Unload();
    advance(1000);
    EXPECT_NEAR(game.health, before - 0.1f, 0.002f);
}

// A strip begun under a notice or a spoken line's box from the room before (they lie over the
// strips) is read once they have gone: its page then stays its whole least time with nothing over it.
TEST_F(GameWarpInterface, AStripPageIsReadOnlyOnceNothingLiesOverIt)
{
    copySample("GUI/dialog.lua");
    data.write("Texts/en.xml", "<value name=\"NOTE\" value=\"&lt;font file=&quot;x.tef&quot;/&gt;The tide clock "
                               "turns again, and the stair to the lantern is open.\"/>\n");
    ASSERT_TRUE(app().texts().Load(KaPath("Texts/en.xml")));
    play();
    app().MusicOn = false;
    BD& strips = game.comicStrips();
    const struct {
        const char* cover;
        const char* chunk;
    } kCases[] = {{"a notice", "Notify('NOTE')"}, {"a spoken line", "DrawText('NOTE', '')"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.cover);
        EXPECT_EQ(lua(c.chunk), "");
        EXPECT_EQ(lua("DisplayBD('s', 1, false)"), "");
        const auto covered = [&] { return game.notifier().isShowing() || !game.dialog().isIdle(); };
        bool wholeUnderCover = false;
        for (int frame = 0; frame < 1000 && covered(); ++frame) {
            movieFrames(20);
            wholeUnderCover = wholeUnderCover || (covered() && !strips.fade().isRunning());
        }
        ASSERT_FALSE(covered());
        ASSERT_TRUE(wholeUnderCover) << "the page was whole under the cover";
        ASSERT_TRUE(strips.isSequenceActive());
        int uncoveredMs = 0;
        for (; uncoveredMs < 20000 && strips.isSequenceActive(); uncoveredMs += 20)
            movieFrames(20);
        EXPECT_GE(uncoveredMs, int(BD::kLeastPageMicroseconds / 1000) - 20) << "the page read in full";
        movieFrames(1000);
    }
    app().texts().clear();
}

// A strip begun while a screen lies over the scene (at the end of a line spoken over it): the
// bag open, or a close-up of the tool box. Each is a sheet of paper filling the window; its
// page is read once the screen has gone, for its whole least time.
TEST_F(GameWarpInterface, AStripBegunUnderAnOpenScreenIsReadOnceTheScreenHasGone)
{
    const struct {
        const char* screen;
        std::function<void()> open;
        std::function<bool()> isOpen;
        std::function<void()> close;
    } cases[] = {
        {"the bag",
         [this] { click(446, 294); },
         [this] { return game.inventoryMenu().isOpen(); },
         [this] { game.inventoryMenu().Close(); }},
        {"the lamp's close-up",
         [this] { EXPECT_EQ(lua("ShowToolBox('lamp')"), ""); },
         [this] { return game.inventoryMenu().inventory().toolBox().isShown(); },
         [this] { EXPECT_EQ(lua("HideBox()"), ""); }},
    };
    data.write("2D/paper.png", test::encodePlainPng(48, 32, 236, 228, 206));
    data.write("InventoryMenu/InventoryMenu.lua",
               "KaLayout{ name = 'inventoryMenu', sizeType = Percent, size = {1, 1},\n"
               "  KaSpriteLayout{ name = 'paper', sizeType = Percent, size = {1, 1}, image = '2D/paper.png' },\n"
               "  KaButtonLayout{ name = 'quitButton', size = {40, 40}, positionType = Percent,\n"
               "    anchor = {0.5, 0.5, 0}, position = {446 / 480, 1 - 294 / 320} } }\n");
    data.write("Inventory/ToolBoxGUI.lua",
               "KaLayout{ name = 'toolBox', sizeType = Percent, size = {1, 1},\n"
               "  KaSpriteLayout{ name = 'paper', sizeType = Percent, size = {1, 1}, image = '2D/paper.png' } }\n");
    data.write("2D/bd/Colored/en/s_0.png", test::encodePlainPng(480, 320, 30, 30, 200));
    play();
    app().MusicOn = false;
    BD& strips = game.comicStrips();
    const int leastMs = int(BD::kLeastPageMicroseconds / 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        c.open();
        ASSERT_TRUE(c.isOpen());
        EXPECT_EQ(lua("DisplayBD('s', 1, false)"), "");
        movieFrames(int(3 * BD::kFadeMilliseconds));
        ASSERT_FALSE(strips.fade().isRunning()) << "the page is whole";
        EXPECT_TRUE(test::near(test::Framebuffer(240, 160, 1, 1).at(0, 0), (test::Rgba{236, 228, 206, 255}), 4))
            << "the screen lies over the page";
        movieFrames(leastMs + 2000);
        EXPECT_TRUE(strips.isSequenceActive()) << "the page was not read under the screen";
        c.close();
        ASSERT_FALSE(c.isOpen());
        int uncoveredMs = 0;
        for (; uncoveredMs < 20000 && strips.isSequenceActive(); uncoveredMs += 20)
            movieFrames(20);
        EXPECT_GE(uncoveredMs, leastMs - 20) << "the page read in full once the screen has gone";
        ASSERT_FALSE(strips.isSequenceActive());
    }
}

// A strip's page fades in over the scene alone: the bag's and the help's buttons are not seen
// through it, and they are back once the strip has gone.
TEST_F(GameWarpInterface, AStripFadesOverTheSceneWithoutTheInGameButtons)
{
    for (const char* picture : {"Bag", "Help"})
        data.write(std::string("2D/Menus/InGame/") + picture + ".png", test::encodePlainPng(40, 40, 250, 220, 0));
    data.write("2D/bd/Colored/en/s_0.png", test::encodePlainPng(480, 320, 30, 30, 200));
    play();
    BD& strips = game.comicStrips();
    // The button's middle, and a point of the scene beside it.
    const auto bagAndBeside = [] {
        return std::make_pair(test::Framebuffer(446, 294, 1, 1).at(0, 0), test::Framebuffer(380, 294, 1, 1).at(0, 0));
    };
    const auto scene = bagAndBeside();
    ASSERT_FALSE(test::near(scene.first, scene.second, 20)) << "the bag's button shows over the scene";

    EXPECT_EQ(lua("DisplayBD('s', 1, false)"), "");
    // The page loaded and half faded in (the empty sprites before it fade out first).
    const auto halfIn = [&] {
        KaSprite& page = strips.pageSprite(0);
        return strips.fade().isRunning() && page.size().x > 0.0f && page.opacity() > 0.3f && page.opacity() < 0.7f;
    };
    for (int frame = 0; frame < 100 && !halfIn(); ++frame)
        movieFrames(20);
    ASSERT_TRUE(halfIn());
    const auto fadingIn = bagAndBeside();
    EXPECT_TRUE(test::near(fadingIn.first, fadingIn.second, 4))
        << "the bag's place " << ::testing::PrintToString(fadingIn.first) << ", the scene beside it "
        << ::testing::PrintToString(fadingIn.second);
    EXPECT_FALSE(button("helpButton")->isWorldVisible());

    const int pageFrames = int(BD::kLeastPageMicroseconds / 1000) / 20;
    for (int frame = 0; frame < 2 * pageFrames && (strips.isSequenceActive() || strips.fade().isRunning()); ++frame)
        movieFrames(20);
    ASSERT_FALSE(strips.isSequenceActive());
    const auto after = bagAndBeside();
    EXPECT_EQ(after.first, scene.first) << "the bag's button is back";
    EXPECT_TRUE(button("helpButton")->isWorldVisible());
}

// A strip that ends the game leaves the in-game buttons hidden: its page fades out under the
// closing boards with nothing of the game laid over the story's last picture.
TEST_F(GameWarpInterface, AStripThatEndsTheGameFadesOutWithoutTheInGameButtons)
{
    data.write("2D/bd/Colored/en/s_0.png", test::encodePlainPng(480, 320, 30, 30, 200));
    play();
    EXPECT_EQ(lua("function OnStripFinished() FinishGame() end"), "");
    BD& strips = game.comicStrips();
    // The boards are still closing while the page fades out.
    struct BoardsClosing {
        bool hold() { return true; }
    } boards;
    KaSignal0Param& closed = app().transition().portraitSignal;
    closed.add(&boards, &BoardsClosing::hold, 1.0f);
    EXPECT_EQ(lua("DisplayBD('s', 1, false)"), "");
    const int pageFrames = int(BD::kLeastPageMicroseconds / 1000) / 20;
    for (int frame = 0; frame < 2 * pageFrames && strips.isSequenceActive(); ++frame)
        movieFrames(20);
    ASSERT_FALSE(strips.isSequenceActive());
    EXPECT_FALSE(game.isRunning()) << "the game has ended";
    ASSERT_GT(game.currentWarp()->markers().count(), 0u);
    for (int frame = 0; frame < 10 && strips.fade().isRunning(); ++frame) {
        for (const char* name : {"inventoryButton", "helpButton"})
            EXPECT_FALSE(button(name)->isWorldVisible()) << name << " over the fading page, frame " << frame;
        for (KaWarpMarker* marker : game.currentWarp()->markers())
            EXPECT_EQ(marker->display()->button.opacity(), 0.0f) << "a marker over the fading page, frame " << frame;
        movieFrames(20);
    }
    closed.remove(&boards, &BoardsClosing::hold);
    closed.call();
    EXPECT_EQ(game.currentWarp(), nullptr);
}

// The scene's script hears when the strips shown have come to their end, once for strips shown
// in turn, with the last one's name; strips an unload cuts short report nothing.
TEST_F(GameWarpInterface, TheSceneHearsWhenTheStripsShownHaveEnded)
{
    play();
    BD& strips = game.comicStrips();
    const int pageFrames = int(BD::kLeastPageMicroseconds / 1000) / 20;
    EXPECT_EQ(lua("DisplayBD('s', 1, false) DisplayBD('t', 1, false)"), "");
    for (int frame = 0; frame < 3 * pageFrames && strips.isSequenceActive(); ++frame) {
        movieFrames(20);
        if (strips.stripName() == "s") {
            EXPECT_EQ(events(), "a.OnWarpEnter;") << "the first strip is followed by the second";
        }
    }
    ASSERT_FALSE(strips.isSequenceActive());
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnStripFinished:t;");
    movieFrames(2000);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnStripFinished:t;") << "told once";

    EXPECT_EQ(lua("DisplayBD('s', 1, false)"), "");
    movieFrames(1000);
    strips.Unload();
    movieFrames(2 * int(BD::kLeastPageMicroseconds / 1000));
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnStripFinished:t;");
}

// Leaving the game stops the health timer: a tick afterwards would reach an unloaded gauge and
// a closed Lua state.
TEST_F(GameWarpInterface, NoHealthTickReachesAGameThatWasLeft)
{
    play();
    game.StartHealthTimer(0.1f);
    const std::string log = logOf([&] {
        game.Unload();
        advance(500);
        game.SetHealth(0.5f);
    });
    EXPECT_TRUE(game.healthTimer().isStopped());
    EXPECT_THAT(log, Not(HasSubstr("OnHealthChanged\" n'existe"))) << log;
    EXPECT_EQ(log.find("OnHealthChanged"), log.rfind("OnHealthChanged")) << "only the direct call: " << log;
}

TEST_F(GameWarpInterface, AMovieStopsTheSceneAndItsEndBringsTheSceneAndTheMusicBack)
{
    writeMovie();
    data.write("Sounds/Videos/en/m.ogg", test::encodeVorbis(test::sineSamples(22050, 22050, {550.0}, {0.3}), 1, 22050));
    play();
    app().music().load("Sounds/Musiques/menu.ogg");
    app().music().play();

    EXPECT_EQ(lua("PlayMovie('Videos/m.ogv', 'Sounds/Videos/m.ogg')"), "");
    EXPECT_FALSE(game.isRunning());
    EXPECT_TRUE(game.isMoviePlaying());
    EXPECT_TRUE(video()->isVisible());
    EXPECT_TRUE(video()->isPlaying());
    EXPECT_TRUE(button("videoBackgroundButton")->isVisible());
    EXPECT_FALSE(button("skipVideoButton")->isVisible());
    EXPECT_FALSE(app().music().isPlaying()) << "the menu music stops";
    EXPECT_TRUE(game.movieSound().isPlaying());
    EXPECT_EQ(game.movieSound().path(), KaString("Sounds/Videos/en/m.ogg")) << "the localised sound first";
    EXPECT_FALSE(game.movieSound().repeat());

    movieFrames(600);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnMovieFinished:Videos/m.ogv;");
    EXPECT_TRUE(game.isRunning());
    EXPECT_FALSE(game.isMoviePlaying());
    EXPECT_FALSE(video()->isVisible());
    EXPECT_FALSE(button("videoBackgroundButton")->isVisible());
    EXPECT_FALSE(game.movieSound().isPlaying());
    EXPECT_TRUE(app().music().isPlaying()) << "music is on";
}

// A movie is not talked over: a line up as the movie starts ends at once and is reported as a
// line is at its end, while the movie plays on.
TEST_F(GameWarpInterface, AMovieEndsTheLineUpAsItStarts)
{
    writeMovie();
    copySample("GUI/dialog.lua");
    play();
    app().MusicOn = false;
    game.dialog().PushLine("LONG", "A line that would go on for some seconds.", "", 0);
    movieFrames(400);
    ASSERT_FALSE(game.dialog().isIdle());
    EXPECT_EQ(lua("PlayMovie('Videos/m.ogv', 'Sounds/Videos/m.ogg')"), "");
    movieFrames(300);
    EXPECT_TRUE(game.dialog().isIdle());
    EXPECT_TRUE(game.isMoviePlaying());
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnDialogFinished:LONG;");
}

// Nor is a movie written over: the notice on screen as it starts goes at once, with those
// waiting, and none shows over the movie or what follows it.
TEST_F(GameWarpInterface, AMovieTakesAwayTheNoticesUpAsItStarts)
{
    writeMovie();
    data.write("Texts/en.xml", "<value name=\"NOTE\" value=\"&lt;font file=&quot;x.tef&quot;/&gt;Noted\"/>\n"
                               "<value name=\"NEXT\" value=\"&lt;font file=&quot;x.tef&quot;/&gt;Next\"/>\n");
    ASSERT_TRUE(app().texts().Load(KaPath("Texts/en.xml")));
    play();
    app().MusicOn = false;
    EXPECT_EQ(lua("Notify('NOTE'); Notify('NEXT')"), "");
    movieFrames(300);
    ASSERT_TRUE(game.notifier().isShowing());
    ASSERT_EQ(game.notifier().queue().count(), 1u) << "the second waits";
    EXPECT_EQ(lua("PlayMovie('Videos/m.ogv', 'Sounds/Videos/m.ogg')"), "");
    EXPECT_TRUE(game.isMoviePlaying());
    EXPECT_FALSE(game.notifier().isShowing());
    EXPECT_EQ(game.notifier().queue().count(), 0u);
    movieFrames(600);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnMovieFinished:Videos/m.ogv;");
    EXPECT_FALSE(game.notifier().isShowing()) << "the notice waiting does not come back after the movie";
    app().texts().clear();
}

TEST_F(GameWarpInterface, TheSkipButtonShowsOnAClickAndEndsTheMovieOnce)
{
    writeMovie();
    play();
    app().MusicOn = false;
    EXPECT_EQ(lua("PlayMovie('Videos/m.ogv', 'Sounds/Videos/m.ogg')"), "");
    EXPECT_EQ(game.movieSound().path(), KaString("Sounds/Videos/m.ogg")) << "no localised file: the path itself";
    click(240, 160);
    EXPECT_TRUE(button("skipVideoButton")->isVisible());
    click(240, 160);
    EXPECT_FALSE(button("skipVideoButton")->isVisible());
    click(240, 160);
    click(427, 32);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnMovieFinished:Videos/m.ogv;");
    EXPECT_TRUE(game.isRunning());
    EXPECT_FALSE(button("skipVideoButton")->isVisible());
    EXPECT_FALSE(app().music().isPlaying()) << "music is off";

    video()->stop();
    movieFrames(600);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnMovieFinished:Videos/m.ogv;") << "a movie ends once";
}

TEST_F(GameWarpInterface, AMovieThatCannotBeOpenedStillEndsByTheSkipButton)
{
    play();
    EXPECT_EQ(lua("PlayMovie('Videos/none.ogv', 'Sounds/none.ogg')"), "");
    EXPECT_FALSE(game.isRunning());
    click(240, 160);
    click(427, 32);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnMovieFinished:;") << "the video layout holds no path";
    EXPECT_TRUE(game.isRunning());
}

TEST_F(GameWarpInterface, LeavingTheGameDuringAMovieEndsItWithoutReport)
{
    writeMovie();
    play();
    game.PlayMovie("Videos/m.ogv", "Sounds/Videos/m.ogg");
    const std::string log = logOf([&] {
        game.Unload();
        movieFrames(600);
    });
    EXPECT_FALSE(game.isMoviePlaying());
    EXPECT_FALSE(game.movieSound().isPlaying());
    EXPECT_THAT(log, Not(HasSubstr("OnMovieFinished")));
}

// The sound of a movie: "<folder><language>/<file>" when that file exists, else the path as
// given. A bare file name is looked for in the language folder of the working folder.
TEST_F(GameWarpInterface, AMovieSoundIsLookedForInTheLanguageFolderFirst)
{
    KaCore::instance()->setLanguage("fr");
    data.write("Sounds/Videos/fr/a.ogg", "x");
    data.write("fr/b.ogg", "x");
    struct Case {
        const char* sound;
        const char* path;
    };
    const Case cases[] = {
        {"Sounds/Videos/a.ogg", "Sounds/Videos/fr/a.ogg"},
        {"Sounds\\Videos\\a.ogg", "Sounds/Videos/fr/a.ogg"},
        {"Sounds/Videos/c.ogg", "Sounds/Videos/c.ogg"},
        {"b.ogg", "fr/b.ogg"},
        {"c.ogg", "c.ogg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameWarp::movieSoundPath(c.sound), KaString(c.path)) << c.sound;
    KaCore::instance()->setLanguage("en");
}

TEST_F(GameWarpInterface, TheHelpButtonTogglesTheMarkersAndTheInventoryButtonOpensTheMenu)
{
    writeInventoryMenu();
    play();
    KaWarp* scene = game.currentWarp();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(scene->markersEnabled());
    // A quick double click shows them as one click does; a later click hides them.
    click(446, 250);
    clock.advanceMilliseconds(90);
    click(446, 250);
    EXPECT_TRUE(GameWarp::helpShown);
    EXPECT_TRUE(scene->markersEnabled());
    pause();
    click(446, 250);
    EXPECT_FALSE(GameWarp::helpShown);
    EXPECT_FALSE(scene->markersEnabled());
    EXPECT_EQ(events(), "a.OnWarpEnter;") << "the buttons keep their clicks from the scene";

    ASSERT_TRUE(game.isRunning());
    pause();
    click(446, 294);
    EXPECT_FALSE(game.isRunning()) << "the open menu stops the scene";
    game.inventoryMenu().Close();
    EXPECT_TRUE(game.isRunning());
}

// The menu opens where the bag button was clicked, its close cross over the button: the second
// click of a quick double click (120 ms) on the button leaves it open; a later click closes it.
TEST_F(GameWarpInterface, TheSecondClickOfADoubleClickOnTheBagButtonLeavesTheMenuOpen)
{
    writeInventoryMenu();
    play();
    pause();
    click(446, 294);
    ASSERT_TRUE(game.inventoryMenu().isOpen());
    advance(120);
    click(446, 294);
    EXPECT_TRUE(game.inventoryMenu().isOpen()) << "the second click of the double click";
    pause();
    click(446, 294);
    EXPECT_FALSE(game.inventoryMenu().isOpen()) << "a click once the menu shows closes it";
}

// The sample's dialog box stands over the scene's lower part while a line is spoken. A click on
// the scene is then a click on the line, wherever it is made: it acts on nothing of the scene,
// and cuts the line short once the line has been heard. The bag beside the box still opens.
TEST_F(GameWarpInterface, WhileALineIsSpokenAClickOnTheSceneIsAClickOnTheLine)
{
    copySample("GUI/dialog.lua");
    writeInventoryMenu();
    play();
    game.currentWarp()->putObject("obj", true);
    const auto untilSilent = [&](int limitMs) {
        for (int ms = 0; ms < limitMs && !game.dialog().isIdle(); ms += 20) {
            KaSingleton<KaSoundManager>::instance()->update();
            advance(20);
        }
        return game.dialog().isIdle();
    };
    // Without a voice the line stays while it is read, some 13 s here.
    const std::string text(200, 'x');
    logOf([&] { game.dialog().PushLine("LONG", text.c_str(), "", 0); });
    advance(300);
    ASSERT_GE(game.dialog().gui().buttonLayout("dialog")->anchor().y, 1.0f) << "the box is up";

    // The object lies under (120, 140), above the box, and under (120, 60), inside it.
    for (const KaVector2s32& at : {KaVector2s32(120, 140), KaVector2s32(120, 60)}) {
        pause();
        logOf([&] { click(at.x, at.y); });
    }
    EXPECT_FALSE(game.dialog().isIdle()) << "a line never heard is not cut short";
    pause();
    ASSERT_TRUE(game.isRunning());
    click(446, 294);
    EXPECT_FALSE(game.isRunning()) << "the bag opened its menu";
    pause();
    click(446, 294);
    ASSERT_TRUE(game.isRunning());
    ASSERT_TRUE(untilSilent(20000));
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnDialogFinished:LONG;");

    // Heard once, the line is cut short by a click on the scene, which acts on nothing there.
    logOf([&] { game.dialog().PushLine("LONG", text.c_str(), "", 0); });
    advance(300);
    pause();
    logOf([&] { click(120, 140); });
    EXPECT_TRUE(untilSilent(1000)) << "the click cut the heard line short";
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnDialogFinished:LONG;a.OnDialogFinished:LONG;");
}

// A press on the scene just before a line's box rises over it, released on the box once it is
// up (a line just begun, never heard), clicks nothing under the box.
TEST_F(GameWarpInterface, AClickReleasedOnALineBoxThatRoseUnderThePointerReachesNothingUnderIt)
{
    copySample("GUI/dialog.lua");
    play();
    game.currentWarp()->putObject("obj", true);
    // (120, 60) lies on the object and, once the box is up, inside the box.
    press(120, 60);
    logOf([&] { game.dialog().PushLine("LONG", std::string(200, 'x').c_str(), "", 0); });
    advance(300);
    ASSERT_GE(game.dialog().gui().buttonLayout("dialog")->anchor().y, 1.0f) << "the box is up";
    ASSERT_EQ(game.dialog().playedLines().count("LONG"), 0u) << "a line never heard";
    release(120, 60);
    pause();
    EXPECT_EQ(events(), "a.OnWarpEnter;") << "the release on the box clicked the scene under it";
    EXPECT_FALSE(game.dialog().isIdle()) << "the line was still spoken";
}

// A click made where a line's box was while the box slides down, its line over, clicks nothing
// under it; once the box is down the scene answers there again.
TEST_F(GameWarpInterface, AClickWhereALineBoxIsSlidingAwayReachesNothingUnderIt)
{
    copySample("GUI/dialog.lua");
    play();
    game.currentWarp()->putObject("obj", true);
    KaLuaGUI::AnchorAnimation* down = game.dialog().gui().layoutAnchorLinearAnimation("dialogAnimationDown");
    ASSERT_NE(down, nullptr);
    logOf([&] { game.dialog().PushLine("SHORT", "a line", "", 0); });
    // A line without a voice stays while it is read, then its box slides down.
    for (int ms = 0; ms < 10000 && !down->isRunning(); ms += 10) {
        KaSingleton<KaSoundManager>::instance()->update();
        advance(10);
    }
    ASSERT_TRUE(down->isRunning());
    advance(110);
    ASSERT_TRUE(down->isRunning());
    // (120, 90) lies on the object, inside the box when up, above it halfway down.
    KaButtonLayout* box = game.dialog().gui().buttonLayout("dialog");
    ASSERT_FALSE(box->isMouseIn(KaVector2s32(120, 90))) << "the box has slid past the point";
    logOf([&] { click(120, 90); });
    EXPECT_EQ(events(), "a.OnWarpEnter;") << "the click where the box was reached the scene";
    advance(300);
    ASSERT_TRUE(game.dialog().isIdle());
    // The line ended by itself: a click meant for its box may still be on its way.
    pause();
    logOf([&] { click(120, 90); });
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnDialogFinished:SHORT;")
        << "a click just after the box went down by itself reached the scene";
    advance(int(Dialog2::kBoxPlaceMicroseconds / 1000));
    pause();
    click(120, 90);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnDialogFinished:SHORT;a.OnWarpObjectHit:obj;")
        << "the scene answers a moment after the box is down";
}

// The place of a box that went down by itself is held for a moment from when the box is down,
// judged by when each press was made: on a busy machine a long frame reads a press made after
// the moment before the timers see the moment end, and that press reaches the scene.
TEST_F(GameWarpInterface, ThePlaceOfABoxThatWentDownIsHeldFromPressesMadeWithinItsMomentOnly)
{
    copySample("GUI/dialog.lua");
    play();
    game.currentWarp()->putObject("obj", true);
    const int moment = int(Dialog2::kBoxPlaceMicroseconds / 1000);
    struct Case {
        const char* what;
        // When the click is made, from the first frame that shows the box down; the frame that
        // reads it is the next one.
        int pressMs;
        bool reachesScene;
    };
    for (const Case c : {Case{"within the moment", moment - 20, false}, Case{"after it", moment + 20, true}}) {
        SCOPED_TRACE(c.what);
        pause();
        const std::string before = events();
        logOf([&] { game.dialog().PushLine(c.what, "a line", "", 0); });
        for (int ms = 0; ms < 10000 && !game.dialog().isIdle(); ms += 10) {
            KaSingleton<KaSoundManager>::instance()->update();
            advance(10);
        }
        ASSERT_TRUE(game.dialog().isIdle());
        ASSERT_TRUE(game.dialog().holdsBoxPlace());
        // (120, 90) lies on the object inside the box's place.
        moveTo(120, 90);
        clock.advanceMilliseconds(uint64_t(c.pressMs));
        logOf([&] {
            window()->platformWindow().postButton(PlatformEvent::Left, true, 120, 320 - 90);
            window()->platformWindow().postButton(PlatformEvent::Left, false, 120, 320 - 90);
            turn();
        });
        const std::string finished = before + "a.OnDialogFinished:" + c.what + ";";
        EXPECT_EQ(events(), c.reachesScene ? finished + "a.OnWarpObjectHit:obj;" : finished);
        advance(moment);
        EXPECT_FALSE(game.dialog().holdsBoxPlace());
    }
}

// The place of a box that went down by itself is held only from a hand already on its way: once
// the player has pressed elsewhere (on the scene above it, say), the place answers at once.
TEST_F(GameWarpInterface, APressElsewhereFreesThePlaceOfABoxThatWentDownByItself)
{
    copySample("GUI/dialog.lua");
    play();
    game.currentWarp()->putObject("obj", true);
    logOf([&] { game.dialog().PushLine("SHORT", "a line", "", 0); });
    for (int ms = 0; ms < 10000 && !game.dialog().isIdle(); ms += 10) {
        KaSingleton<KaSoundManager>::instance()->update();
        advance(10);
    }
    ASSERT_TRUE(game.dialog().isIdle());
    ASSERT_TRUE(game.dialog().holdsBoxPlace());
    // (120, 140) lies on the object above the box's place, (120, 90) on it inside the place.
    pause();
    logOf([&] { click(120, 140); });
    pause();
    logOf([&] { click(120, 90); });
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnDialogFinished:SHORT;a.OnWarpObjectHit:obj;a.OnWarpObjectHit:obj;")
        << "after a click above it, the box's place still held the scene";
    EXPECT_FALSE(game.dialog().holdsBoxPlace());
}

// The answers a line leads to come up where its box was. A moment after the box went down,
// whether the line ended by itself or a click cut it short, a click there was meant for the box
// (a hand on its way, an impatient second click) and chooses nothing; then the answers answer.
// The moment counts from when the answers are on screen: a long frame bringing them up (their
// pictures and fonts loading on a busy machine) takes none of it.
TEST_F(GameWarpInterface, AnswersTakeNoClickMeantForTheLineBoxTheyComeUpIn)
{
    for (const char* sample : {"GUI/dialog.lua", "GUI/questions.lua", "GUI/answer.lua", "2D/Dialogs", "Common/Fonts"})
        copySample(sample);
    writeScene("3D/a.wp", kRed, {},
               eventScript("a", "function OnDialogFinished(arg) note('OnDialogFinished', arg) PushAnswer('YES') end\n"
                                "function OnAnswered(arg) note('OnAnswered', arg) end\n"));
    play();
    Question2& questions = game.questions();
    struct Case {
        const char* what;
        bool cutShort;
        // How much longer than an ordinary frame the frame that brings the answers up takes.
        int slowFrameMs;
    };
    for (const Case c : {Case{"ended by itself", false, 0}, Case{"cut short", true, 0},
                         Case{"answers slow to come", false, 600}}) {
        SCOPED_TRACE(c.what);
        const std::string before = events();
        if (c.cutShort) {
            // A line heard before is cut short by a click on its box.
            TiXmlElement played("Dialog");
            TiXmlElement heard("Played");
            heard.SetAttribute("id", "LINE");
            played.InsertEndChild(heard);
            game.dialog().Restore(&played);
        }
        logOf([&] { game.dialog().PushLine("LINE", "a line", "", 0); });
        advance(400);
        if (c.cutShort) {
            const KaVector2s32 box = centreOf(game.dialog().gui().buttonLayout("dialog"));
            logOf([&] { click(box.x, box.y); });
        }
        for (int ms = 0; ms < 10000 && questions.answers().isEmpty(); ms += 10) {
            KaSingleton<KaSoundManager>::instance()->update();
            advance(10);
        }
        ASSERT_EQ(questions.answers().count(), 1u);
        clock.advanceMilliseconds(uint64_t(c.slowFrameMs));
        const KaVector2s32 answer = centreOf(questions.answers()[0]->answerLayout());
        pause();
        logOf([&] { click(answer.x, answer.y); });
        EXPECT_EQ(events(), before + "a.OnDialogFinished:LINE;") << "a click meant for the box chose an answer";
        EXPECT_EQ(questions.answers().count(), 1u);
        advance(int(Dialog2::kBoxPlaceMicroseconds / 1000));
        pause();
        logOf([&] { click(answer.x, answer.y); });
        EXPECT_EQ(events(), before + "a.OnDialogFinished:LINE;a.OnAnswered:YES;")
            << "the answer is chosen once it could be read";
    }
}

// Answers offered while the bag is open (the conversation went on while the player looked into
// the bag) wait under it: the bag covers them and takes the clicks over them until it closes.
// A book of the bag is read under the spoken lines' box, which covers the lower part of its
// pages: while it is open, a click on the box sends down even a line never heard; once the book
// is shut, such a line stays up again.
TEST_F(GameWarpInterface, AClickOnALineBoxOverAnOpenBookOfTheBagSendsTheLineDown)
{
    for (const char* sample : {"Inventory", "InventoryMenu", "2D/Inventory", "DocumentsBrowser", "Diary", "Recipies",
                               "2D/Books", "2D/Documents", "GUI/Common", "GUI/dialog.lua", "2D/Dialogs", "Common/Fonts"})
        copySample(sample);
    play();
    pause();
    click(446, 294);
    ASSERT_TRUE(game.inventoryMenu().isOpen());
    struct Case {
        const char* what;
        Book* book;
    };
    const Case cases[] = {{"the recipe book", &game.inventoryMenu().recipies()},
                          {"the diary", &game.inventoryMenu().diary()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string first = std::string("LONG ") + c.what, second = std::string("AGAIN ") + c.what;
        c.book->Open();
        ASSERT_TRUE(c.book->isOpen());
        logOf([&] { game.dialog().PushLine(first.c_str(), std::string(200, 'x').c_str(), "", 0); });
        advance(300);
        ASSERT_GE(game.dialog().gui().buttonLayout("dialog")->anchor().y, 1.0f) << "the box is up";
        ASSERT_EQ(game.dialog().playedLines().count(KaString(first.c_str())), 0u) << "a line never heard";
        pause();
        // (240, 60) lies inside the box once it is up.
        click(240, 60);
        movieFrames(400);
        EXPECT_TRUE(game.dialog().isIdle()) << "the line stays up over the open book";
        c.book->Close();
        ASSERT_FALSE(c.book->isOpen());
        logOf([&] { game.dialog().PushLine(second.c_str(), std::string(200, 'x').c_str(), "", 0); });
        advance(300);
        pause();
        click(240, 60);
        movieFrames(400);
        EXPECT_FALSE(game.dialog().isIdle()) << "a line never heard is cut short with no book open";
        game.dialog().endLine();
        movieFrames(400);
    }
}

// While answers wait, they keep the bag button under them from opening the bag.
TEST_F(GameWarpInterface, AnswersOfferedWhileTheBagIsOpenWaitUnderItAndKeepItShutOnceShown)
{
    for (const char* sample : {"Inventory", "InventoryMenu", "2D/Inventory", "DocumentsBrowser", "Diary", "Recipies",
                               "2D/Books", "2D/Documents", "GUI/Common", "GUI/questions.lua", "GUI/answer.lua",
                               "2D/Dialogs", "Common/Fonts"})
        copySample(sample);
    play();
    Question2& questions = game.questions();
    pause();
    click(446, 294);
    ASSERT_TRUE(game.inventoryMenu().isOpen());
    questions.PushAnswer("YES", "yes");
    pause();
    ASSERT_EQ(questions.answers().count(), 1u);
    const KaVector2s32 answer = centreOf(questions.answers()[0]->answerLayout());
    click(answer.x, answer.y);
    EXPECT_EQ(questions.answers().count(), 1u) << "the answer is chosen under the open bag";
    pause();
    click(446, 294);
    ASSERT_FALSE(game.inventoryMenu().isOpen()) << "the bag's close cross";
    pause();
    click(answer.x, answer.y);
    EXPECT_EQ(questions.answers().count(), 0u) << "the answer is chosen once the bag is shut";

    questions.PushAnswer("NO", "no");
    pause();
    click(446, 294);
    EXPECT_FALSE(game.inventoryMenu().isOpen()) << "the bag opened over waiting answers";
    EXPECT_EQ(questions.answers().count(), 1u);
}

// A click on a person while another line is spoken, on the person's picture or marker, asks
// nothing: no script runs, and no line of the person's follows when the line shown ends. Once
// the line has ended the person answers.
TEST_F(GameWarpInterface, AClickOnAPersonWhileALineIsSpokenAsksNothingThenOrWhenTheLineEnds)
{
    copySample("GUI/dialog.lua");
    data.write("Texts/en.xml", "<value name=\"FIRST\" value=\"first\"/><value name=\"SECOND\" value=\"second\"/>\n");
    ASSERT_TRUE(app().texts().Load(KaPath("Texts/en.xml")));
    writeScene("3D/a.wp", kRed, {},
               eventScript("a", "function OnWarpObjectHit(arg) note('OnWarpObjectHit', arg) DrawText('SECOND', '') end\n"));
    // The object's marker stands in the view's upper right quarter, away from its picture.
    data.write("3D/a.xml", "<object name=\"obj\"><marker x=\"-100\" y=\"-100\" z=\"500\"/></object>\n");
    app().PermanentHelp = true;
    play();
    game.currentWarp()->putObject("obj", true);
    ASSERT_EQ(lua("SetMarker('obj', 0)"), "");
    advance(20);
    const KaVector2s32 onMarker = markerPoint(game.currentWarp(), 0);
    ASSERT_TRUE(onMarker.x >= 240 && onMarker.y >= 160) << "the marker is on screen beside the picture";
    // Without a voice each line stays while it is read, at least two seconds.
    logOf([&] { ASSERT_EQ(lua("DrawText('FIRST', '')"), ""); });
    advance(300);
    ASSERT_EQ(game.dialog().currentLine().id, KaString("FIRST"));

    // The object lies under (120, 140), above the box.
    for (const KaVector2s32& at : {KaVector2s32(120, 140), onMarker}) {
        pause();
        logOf([&] { click(at.x, at.y); });
    }
    EXPECT_EQ(events(), "a.OnWarpEnter;");
    std::vector<std::string> shown;
    for (int ms = 0; ms < 8000 && !game.dialog().isIdle(); ms += 20) {
        KaSingleton<KaSoundManager>::instance()->update();
        advance(20);
        const std::string id = game.dialog().currentLine().id.c_str();
        if (shown.empty() || shown.back() != id)
            shown.push_back(id);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"FIRST"})) << "a line asked for during the first one followed it";
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnDialogFinished:FIRST;");

    pause();
    logOf([&] { click(120, 140); });
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnDialogFinished:FIRST;a.OnWarpObjectHit:obj;");
    EXPECT_EQ(game.dialog().currentLine().id, KaString("SECOND"));
    app().texts().clear();
}

// A click on a person that puts up a line is answered once, whether on the person's picture or
// on its marker: the second click of a quick double click is held, so a greeting is not asked
// for twice; a click once the greeting has ended asks again.
TEST_F(GameWarpInterface, TheSecondClickOfADoubleClickThatPutUpALineAsksNothing)
{
    copySample("GUI/dialog.lua");
    data.write("Texts/en.xml", "<value name=\"HELLO\" value=\"hello\"/>\n");
    ASSERT_TRUE(app().texts().Load(KaPath("Texts/en.xml")));
    writeScene("3D/a.wp", kRed, {},
               eventScript("a", "function OnWarpObjectHit(arg) note('OnWarpObjectHit', arg) DrawText('HELLO', '') end\n"));
    // The object's marker stands in the view's upper right quarter, away from its picture.
    data.write("3D/a.xml", "<object name=\"obj\"><marker x=\"-100\" y=\"-100\" z=\"500\"/></object>\n");
    app().PermanentHelp = true;
    play();
    game.currentWarp()->putObject("obj", true);
    ASSERT_EQ(lua("SetMarker('obj', 0)"), "");
    advance(20);
    const KaVector2s32 onMarker = markerPoint(game.currentWarp(), 0);
    ASSERT_TRUE(onMarker.x >= 240 && onMarker.y >= 160) << "the marker is on screen beside the picture";
    // Without a voice a line stays while it is read.
    const auto silence = [&] {
        for (int ms = 0; ms < 8000 && !game.dialog().isIdle(); ms += 20) {
            KaSingleton<KaSoundManager>::instance()->update();
            advance(20);
        }
        return game.dialog().isIdle();
    };
    // The object lies under (120, 140), above the box.
    for (const KaVector2s32& at : {KaVector2s32(120, 140), onMarker}) {
        SCOPED_TRACE(at == onMarker ? "on the marker" : "on the picture");
        ASSERT_TRUE(silence());
        game.context().setGlobal("events", KaString(""));
        pause();
        logOf([&] {
            click(at.x, at.y);
            clock.advanceMilliseconds(90);
            click(at.x, at.y);
        });
        EXPECT_EQ(events(), "a.OnWarpObjectHit:obj;");
        EXPECT_EQ(game.dialog().queuedLineCount(), 0u) << "one line, up";
        ASSERT_TRUE(silence());
        pause();
        logOf([&] { click(at.x, at.y); });
        EXPECT_EQ(events(), "a.OnWarpObjectHit:obj;a.OnDialogFinished:HELLO;a.OnWarpObjectHit:obj;");
    }
    app().texts().clear();
}

// A click on a thing that turns or narrows the view (a telescope raised) holds the presses: the
// second click of a quick double click acts on nothing the new view shows under the pointer. A
// click that leaves the view as it was holds nothing.
TEST_F(GameWarpInterface, TheSecondClickOfADoubleClickThatMovedTheViewActsOnNothing)
{
    writeScene("3D/a.wp", kRed, {},
               eventScript("a", "function OnWarpObjectHit(arg) note('OnWarpObjectHit', arg) answer() end\n"));
    play();
    game.currentWarp()->putObject("obj", true);
    const struct {
        const char* answer;
        const char* events;
    } kCases[] = {
        {"SetFOV(25)", "a.OnWarpObjectHit:obj;"},
        {"LookAt(5, 0)", "a.OnWarpObjectHit:obj;"},
        {"LookAt(0, 3)", "a.OnWarpObjectHit:obj;"},
        {"", "a.OnWarpObjectHit:obj;a.OnWarpObjectHit:obj;"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.answer);
        ASSERT_EQ(lua(std::string("SetFOV(45) LookAt(0, 0) answer = function() ") + c.answer + " end"), "");
        game.context().setGlobal("events", KaString(""));
        advance(20);
        pause();
        // The object lies under (120, 140), and still does once the view has moved.
        logOf([&] {
            click(120, 140);
            clock.advanceMilliseconds(90);
            click(120, 140);
        });
        EXPECT_EQ(events(), c.events);
    }
}

// The selected object's picture comes and goes, and the frame that marks it as the object in
// hand with it: nothing in hand shows no empty frame.
TEST_F(GameWarpInterface, TheSelectedObjectPictureComesAndGoes)
{
    play();
    data.write("Inventory/Objects/rope.png", test::encodePlainPng(16, 16, 200, 200, 40));
    KaSpriteLayout* picture = sprite("currentObjectSprite");
    KaLayout* frame = game.inGameGUI().layout("currentObjectFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(frame->isVisible()) << "nothing in hand";
    game.SetCurrentObjectSprite("Inventory/Objects/rope.png");
    ASSERT_TRUE(picture->texture());
    EXPECT_EQ(picture->texture()->pictureWidth(), 16u);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(picture->isWorldVisible());
    game.SetCurrentObjectSprite("");
    EXPECT_FALSE(picture->texture());
    EXPECT_FALSE(frame->isVisible());
}

// The slot of the object in hand is the interface's: a click on it reaches nothing of the scene
// under it, which answers there while nothing is in hand.
TEST_F(GameWarpInterface, TheSlotOfTheObjectInHandKeepsItsClicksFromTheScene)
{
    play();
    data.write("Inventory/Objects/rope.png", test::encodePlainPng(16, 16, 200, 200, 40));
    game.currentWarp()->putObject("obj", true);
    // Turned and lowered so that the object lies under the slot, at (398, 258).
    EXPECT_EQ(lua("LookAt(-40, 20)"), "");
    pause();
    click(398, 258);
    ASSERT_EQ(events(), "a.OnWarpEnter;a.OnWarpObjectHit:obj;") << "the object lies under the slot";
    pause();
    game.SetCurrentObjectSprite("Inventory/Objects/rope.png");
    pause();
    click(398, 258);
    pause();
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpObjectHit:obj;") << "the slot keeps its click";
}

TEST_F(GameWarpInterface, LeavingTheGameReleasesTheFiveScriptSprites)
{
    play();
    data.write("2D/s.png", test::encodePlainPng(8, 8, 200, 40, 40));
    for (int slot = 0; slot < GameWarp::kScriptSpriteCount; ++slot)
        EXPECT_EQ(lua("LoadSprite(" + std::to_string(slot) + ", '2D/s.png', 10, 10, 1)"), "");
    EXPECT_EQ(game.scriptSprite(4).size(), KaVector3f32(8, 8, 0));
    game.Unload();
    for (int slot = 0; slot < GameWarp::kScriptSpriteCount; ++slot) {
        EXPECT_FALSE(game.scriptSprite(slot).currentTexture()) << slot;
        EXPECT_EQ(game.scriptSprite(slot).size(), KaVector3f32(0, 0, 0)) << slot;
    }
}

TEST_F(GameWarpInterface, ScriptNoticesShowTheirLocalisedTextAndLeavingTheGameDropsThem)
{
    data.write("Texts/en.xml", "<value name=\"NOTE\" value=\"&lt;font file=&quot;x.tef&quot;/&gt;Noted\"/>\n");
    ASSERT_TRUE(app().texts().Load(KaPath("Texts/en.xml")));
    play();
    EXPECT_EQ(lua("Notify('MISSING')"), "");
    EXPECT_FALSE(game.notifier().isShowing()) << "a key without a text shows nothing";

    EXPECT_EQ(lua("Notify('NOTE'); Notify('NOTE', 'GUI/NotifyHowTo.lua')"), "");
    EXPECT_TRUE(game.notifier().isShowing());
    EXPECT_NE(game.notifier().gui().layout("notify"), nullptr) << "the default notice GUI";
    EXPECT_EQ(game.notifier().queue().count(), 1u);

    game.notifier().Clear();
    const std::string log = logOf([&] { EXPECT_EQ(lua("Notify('NOTE', 'GUI/NotifyHowTo.lua')"), ""); });
    EXPECT_THAT(log, Not(HasSubstr("dropped"))) << "the sample's how-to notice has every object";
    EXPECT_TRUE(game.notifier().isShowing());
    EXPECT_EQ(lua("Notify('NOTE')"), "");

    game.Unload();
    EXPECT_FALSE(game.notifier().isShowing());
    EXPECT_EQ(game.notifier().queue().count(), 0u) << "a new game starts with no notice";
    app().texts().clear();
}

// This game's inventory and tool box have no slots, so nothing goes in and no notice tells the
// player that it did; the pick-up sound plays all the same.
TEST_F(GameWarpInterface, APickUpThatDidNotGoInShowsNoNotice)
{
    play();
    const std::string log = logOf([&] {
        EXPECT_EQ(lua("AddToBag('A_Fil_cuivre_jour'); AddTool('lens')"), "");
    });
    EXPECT_THAT(log, HasSubstr("[GameWarp::AddToBag] \"A_Fil_cuivre_jour\" did not go into the inventory.\n"
                               "PRISE BOBINE CUIVRE\n"));
    EXPECT_THAT(log, HasSubstr("[GameWarp::AddTool] \"lens\" did not go into the tool box.\n"));
    EXPECT_FALSE(game.notifier().isShowing());
    EXPECT_EQ(game.notifier().queue().count(), 0u);
}

} // namespace
