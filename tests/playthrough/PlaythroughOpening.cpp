#include "playthrough/Playthrough.h"

void Playthrough::opening()
{
    writeOptions(960, 640, false, "en",
                 "<MusicOn value=\"1\" />\n<PermanentHelp value=\"1\" />\n<InverseLook value=\"0\" />\n"
                 "<compassLook value=\"0\" />\n");
    ASSERT_TRUE(startOnSampleData());
    Application* app = application();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(log.text().find("Application::Create: missing"), std::string::npos) << lastLogLines();

    // P1: the splash screens, then the main menu with its theme.
    ASSERT_TRUE(until("the main menu shows", [&] { return app->mainMenu().isShown(); }));
    EXPECT_EQ(std::string(app->music().path().c_str()), "Sounds/Musiques/M_Theme_bc.ogg");

    // P2: options (help off, inverse look on, music off and on again), the credits and back.
    ASSERT_TRUE(until("the menu's buttons answer", [&] { return !app->transition().isVisible(); }));
    clickAt(240, 104);
    ASSERT_TRUE(until("the options menu shows", [&] { return app->optionsMenu().isLoaded() && !app->transition().isVisible(); }));
    clickAt(240, 182);
    clickAt(240, 141);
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

    // P3: a new game runs the story scripts and starts on the jetty, with the ticket in the bag
    // and the opening strip.
    const size_t newGame = log.text().size();
    ASSERT_TRUE(clickFor(240, 210, "[story] OnWarpEnter jetty"));
    EXPECT_TRUE(inOrder(log.text(),
                        {"[story] ToolBox.lua", "[story] Diary.lua", "[story] Recipies.lua", "Remove globals condition ",
                         "[story] OnWarpEnter jetty"},
                        newGame))
        << lastLogLines();
    EXPECT_EQ(global("warpName"), "3D/cs/Warp_0058.wp");
    EXPECT_EQ(global("visited_jetty"), "true");
    EXPECT_EQ(carried(), std::vector<std::string>{"ferry_ticket"});
    EXPECT_EQ(diaryPages(), (std::vector<std::string>{"d_arrival", "d_islet"}));
    ASSERT_TRUE(until("the opening strip plays to its end", [&] { return !game().comicStrips().isSequenceActive(); }, 20.0));
    ASSERT_TRUE(untilSceneSettled("the jetty"));
    ASSERT_TRUE(until("the boards open on the jetty", [&] { return !app->transition().isVisible(); }));

    // P4: the jetty. The help shows the markers and hides them again.
    clickAt(446, 250);
    clickAt(446, 250);
    ASSERT_TRUE(clickFor(95, 112, "[story] OnWarpObjectHit rope"));
    EXPECT_EQ(global("rope"), "true");
    EXPECT_EQ(carried(), (std::vector<std::string>{"ferry_ticket", "rope_coil"}));
    ASSERT_TRUE(clickFor(385, 208, "[story] OnAnimationFinished bell", 5.0));
    ASSERT_TRUE(clickFor(230, 208, "[story] OnDialogFinished NAR_LOCKED"));
    ASSERT_TRUE(until("the narrator's line is over", [&] { return dialogIdle(); }));
    EXPECT_EQ(global("boathouse_open"), "nil") << "the padlock is still closed";
}
