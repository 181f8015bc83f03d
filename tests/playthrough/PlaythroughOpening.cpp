/*
 * Drives the sample game from a fresh start through the menus and into the first scene. It writes
 * an options file and starts the program on a copy of the sample. It then clicks at screen points
 * and waits, with until, clickFor and untilLogged, for a condition or a log line. Only after each
 * wait does it check the music, options, globals, carried items, diary pages, markers and dialog.
 * Each stage needs the screen the previous stage left, so the ASSERTs return early where the later
 * steps would mean nothing.
 */
#include "playthrough/Playthrough.h"

#include "ui/KaButtonLayout.h"
#include "ui/KaCheckboxLayout.h"
#include "ui/KaTextLayout.h"
#include "warp/KaWarp.h"
#include "warp/KaWarpMarker.h"

#include <algorithm>

void Playthrough::opening()
{
    // Help and music start on and inverse look starts off. That way the clicks in the options menu
    // can be checked by the flags flipping away from these values.
    writeOptions(960, 640, false, "en",
                 "<MusicOn value=\"1\" />\n<PermanentHelp value=\"1\" />\n<InverseLook value=\"0\" />\n"
                 "<compassLook value=\"0\" />\n");
    ASSERT_TRUE(startOnSampleCopy());
    Application* app = application();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(log.text().find("Application::Create: missing"), std::string::npos) << lastLogLines();
    EXPECT_EQ(std::string(app->rootLayout().name().c_str()), "orientationLayout");

    // P1: the splash screens, then the main menu with its theme.
    ASSERT_TRUE(until("the main menu shows", [&] { return app->mainMenu().isShown(); }));
    EXPECT_EQ(std::string(app->music().path().c_str()), "Sounds/Musiques/M_Theme_bc.ogg");
    const KaLuaGUI& mainMenu = app->mainMenu().gui();
    ASSERT_NE(mainMenu.buttonLayout("continueGameButton"), nullptr);
    EXPECT_EQ(mainMenu.buttonLayout("continueGameButton")->state(), KaButtonLayout::Disabled) << "no save yet";
    ASSERT_NE(mainMenu.buttonLayout("facebookButton"), nullptr);
    EXPECT_FALSE(mainMenu.buttonLayout("facebookButton")->isVisible());
    ASSERT_NE(mainMenu.textLayout("versionNumber"), nullptr);
    const std::string version = mainMenu.textLayout("versionNumber")->textBlock().text().c_str();
    // Keeps the last five characters, or the whole text when it is shorter, so a short version
    // string cannot make substr start before the beginning; "Sample v 1.2" gives "v 1.2".
    EXPECT_EQ(version.substr(version.size() - std::min<size_t>(version.size(), 5)), "v 1.2") << version;

    // P2: options (help off, inverse look on, music off and on again), the credits and back.
    ASSERT_TRUE(until("the menu's buttons answer", [&] { return !app->transition().isVisible(); }));
    // Taken before any option changes, so that the comparison after returning to the main menu
    // shows the file has not been rewritten yet.
    const std::string options = readUserFile("options.xml");
    clickAt(240, 104);
    ASSERT_TRUE(until("the options menu shows", [&] { return app->optionsMenu().isLoaded() && !app->transition().isVisible(); }));
    ASSERT_NE(app->optionsMenu().checkboxLayout("compassLook"), nullptr);
    EXPECT_FALSE(app->optionsMenu().checkboxLayout("compassLook")->isVisible());
    clickAt(240, 182);
    clickAt(240, 141);
    // Music is clicked twice: off after the first click, on again after the second. The credits
    // and the main menu then play their tracks, which are checked by path.
    clickAt(240, 224);
    EXPECT_FALSE(app->MusicOn);
    clickAt(240, 224);
    EXPECT_FALSE(app->PermanentHelp);
    EXPECT_TRUE(app->InverseLook);
    EXPECT_TRUE(app->MusicOn);
    clickAt(120, 34);
    ASSERT_TRUE(until("the credits show", [&] { return app->credits().isShown() && !app->transition().isVisible(); }));
    EXPECT_EQ(std::string(app->music().path().c_str()), "Sounds/Musiques/M_Credits.ogg");
    wait(1000);
    clickAt(420, 26);
    ASSERT_TRUE(until("the options menu shows again", [&] { return app->optionsMenu().isLoaded() && !app->transition().isVisible(); }));
    clickAt(360, 34);
    ASSERT_TRUE(until("the main menu shows again", [&] { return app->mainMenu().isShown() && !app->transition().isVisible(); }));
    EXPECT_EQ(std::string(app->music().path().c_str()), "Sounds/Musiques/M_Theme_bc.ogg");
    EXPECT_EQ(readUserFile("options.xml"), options) << "the options are written when the program ends";

    // P3: a new game runs the story scripts and starts on the jetty, with the ticket in the bag
    // and the opening strip.
    const size_t newGame = log.text().size();
    ASSERT_TRUE(clickFor(240, 210, "[story] OnWarpEnter jetty"));
    // The three story scripts must be logged in this order, and the globals condition removed,
    // before the jetty is entered.
    EXPECT_TRUE(inOrder(log.text(),
                        {"[story] ToolBox.lua", "[story] Diary.lua", "[story] Recipies.lua", "Remove globals condition ",
                         "[story] OnWarpEnter jetty"},
                        newGame))
        << lastLogLines();
    EXPECT_EQ(global("warpName"), "3D/cs/Warp_0058.wp");
    EXPECT_EQ(global("visited_jetty"), "true");
    EXPECT_EQ(carried(), std::vector<std::string>{"ferry_ticket"});
    EXPECT_EQ(diaryPages(), (std::vector<std::string>{"d_arrival", "d_islet"}));
    // Its pages stay the time their captions take to read in frames shown: loop turns, which a
    // loaded machine makes slow.
    ASSERT_TRUE(until("the opening strip plays to its end and fades out", [&] {
        return !game().comicStrips().isSequenceActive() && !game().comicStrips().blocker().isEnabled();
    }, 60.0));
    ASSERT_TRUE(untilSceneSettled("the jetty"));
    ASSERT_TRUE(until("the boards open on the jetty", [&] { return !app->transition().isVisible(); }));

    // P4: the jetty. The help (shown, as help is off) shows the markers and hides them again.
    KaButtonLayout* help = game().inGameGUI().buttonLayout("helpButton");
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // Looks the marker up by name on the current warp and reports its up sprite's visibility. An
    // unknown name adds a non-fatal failure and returns false, so the checks after it still run.
    const auto markerShown = [&](const char* name) {
        for (KaWarpMarker* marker : game().currentWarp()->markers()) {
            if (marker->name() == name)
                return marker->display()->button.upSprite.visible;
        }
        ADD_FAILURE() << "the jetty has no marker " << name;
        return false;
    };
    // This marker's name is a warp path, written with its backslash and slash exactly, since names
    // are compared whole.
    const char* const gateMarker = "3D\\isle/Warp_0101.wp";
    EXPECT_FALSE(markerShown("rope"));
    // The help button at (446, 250) shows the markers on one click and hides them on the next.
    clickAt(446, 250);
    EXPECT_TRUE(markerShown("rope"));
    EXPECT_TRUE(markerShown(gateMarker));
    clickAt(446, 250);
    EXPECT_FALSE(markerShown("rope"));
    EXPECT_FALSE(markerShown(gateMarker));

    // The rope is taken with a notice naming it; the bell rings and its notice follows.
    ASSERT_TRUE(clickFor(95, 112, "[story] OnWarpObjectHit rope"));
    EXPECT_EQ(global("rope"), "true");
    EXPECT_EQ(carried(), (std::vector<std::string>{"ferry_ticket", "rope_coil"}));
    EXPECT_TRUE(until("the rope's notice names it", [&] { return noticeShows("Coil of rope"); }, kNoticeSeconds));
    clickAt(446, 250);
    // Once taken, the rope drops out of the help's markers while the gate's stays.
    EXPECT_FALSE(markerShown("rope")) << "a rope taken has no marker";
    EXPECT_TRUE(markerShown(gateMarker));
    clickAt(446, 250);
    // Given 5 seconds, because the bell's hook is logged only when its animation finishes.
    ASSERT_TRUE(clickFor(385, 208, "[story] OnAnimationFinished bell", 5.0));
    EXPECT_TRUE(until("the bell's notice shows", [&] { return noticeShows("The bell rings out over the water."); }, kNoticeSeconds));

    // The gate is padlocked: the visitor says so.
    const size_t locked = log.text().size();
    clickAt(230, 208);
    ASSERT_TRUE(until("the visitor's line is up", [&] { return game().dialog().currentLine().id == "NAR_LOCKED"; }));
    EXPECT_EQ(game().dialog().currentLine().character, 0);
    ASSERT_TRUE(untilLogged("[story] OnDialogFinished NAR_LOCKED", locked));
    ASSERT_TRUE(until("the narrator's line is over", [&] { return dialogIdle(); }));
    // An unset Lua global reads back as the text "nil".
    EXPECT_EQ(global("boathouse_open"), "nil") << "the padlock is still closed";
}
