// The sample game played from the program's start through its real window, as a player plays
// it: splash screens, main menu, options and credits, a new game, the opening strip and the
// story as far as the screens and puzzles it reaches exist. Every step waits for what the
// story writes to the log ("[story] <event> <arguments>") or for the state it changes; a step
// that does not happen fails the test with its name and the last lines of the log.
//
// Time is the test's fake clock, moved 20 ms a loop turn, except for the voices and
// narrations, which play in real time: while a step waits, each turn also lets a moment of
// real time pass.
#include "game/GameWarp.h"
#include "game/MainMenu.h"
#include "game/OptionsMenu.h"
#include "game/ProgramTest.h"
#include "screens/BD.h"
#include "screens/Diary.h"
#include "screens/Dialog2.h"
#include "screens/Inventory.h"
#include "screens/InventoryMenu.h"
#include "screens/InventoryObject.h"
#include "support/LogCapture.h"

#include <chrono>
#include <functional>
#include <sstream>
#include <thread>
#include <vector>

namespace {

class Playthrough : public ProgramTest {
protected:
    static constexpr int kTurnMilliseconds = 20;

    // The last lines of the log, for a failure message.
    std::string lastLogLines(size_t count = 25) const
    {
        std::vector<std::string> lines;
        std::istringstream text(log.text());
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        std::string tail;
        for (size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i)
            tail += "  " + lines[i] + "\n";
        return tail;
    }

    // Runs loop turns until done() holds; false (with a failure naming the step and the log's
    // last lines) when it does not within `seconds` of real time.
    bool until(const std::string& step, const std::function<bool()>& done, double seconds = 10.0)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                ADD_FAILURE() << "step did not happen: " << step << "\nlast log lines:\n" << lastLogLines();
                return false;
            }
            wait(kTurnMilliseconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Waits for a line of the log holding text, written after the log's length `from`.
    bool untilLogged(const std::string& text, size_t from, double seconds = 10.0)
    {
        return until("the log says \"" + text + "\"", [&] { return log.text().find(text, from) != std::string::npos; },
                     seconds);
    }

    // Moves the fake clock on by that many milliseconds, one loop turn each 20 ms.
    void wait(int milliseconds)
    {
        for (int left = milliseconds; left > 0; left -= kTurnMilliseconds) {
            clock.advanceMilliseconds(uint64_t(std::min(left, kTurnMilliseconds)));
            turn();
        }
    }

    // A click that lets each edge reach the game: the pointer rests, then presses, then lets go.
    void clickAt(float x, float y)
    {
        moveTo(x, y);
        wait(40);
        press(x, y);
        wait(40);
        release(x, y);
        wait(40);
    }

    // Clicks and waits for the story's answer in the log.
    bool clickFor(float x, float y, const std::string& logged, double seconds = 10.0)
    {
        const size_t from = log.text().size();
        clickAt(x, y);
        return untilLogged(logged, from, seconds);
    }

    // A global of the running game's script, as text ("nil" when unset).
    std::string global(const char* name)
    {
        lua_State* L = application()->game().context().state();
        if (!L)
            return "nil";
        lua_getglobal(L, name);
        const std::string value = lua_isnil(L, -1) ? "nil"
                                 : lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? "true" : "false")
                                                          : (lua_tostring(L, -1) ? lua_tostring(L, -1) : "?");
        lua_pop(L, 1);
        return value;
    }

    GameWarp& game() { return application()->game(); }

    // Scene changes take a second, during which a click on the scene reaches no script.
    bool untilSceneSettled(const std::string& room)
    {
        return until("the scene switch into " + room + " ends", [&] { return !game().isSwitching(); });
    }

    bool dialogIdle() { return game().dialog().isIdle(); }

    // The ids of the objects carried, in slot order.
    std::vector<std::string> carried()
    {
        std::vector<std::string> names;
        for (InventoryObject* object : game().inventoryMenu().inventory().objects())
            names.push_back(object->name().c_str());
        return names;
    }

    std::vector<std::string> diaryPages()
    {
        std::vector<std::string> pages;
        for (const KaString& page : game().inventoryMenu().diary().pages())
            pages.push_back(page.c_str());
        return pages;
    }

    // Whether the lines hold each text in this order.
    static bool inOrder(const std::string& text, const std::vector<std::string>& lines, size_t from)
    {
        for (const std::string& line : lines) {
            from = text.find(line, from);
            if (from == std::string::npos)
                return false;
            from += line.size();
        }
        return true;
    }

    test::LogCapture log;
};

TEST_F(Playthrough, TheSampleGameFromTheMainMenuThroughTheStory)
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

    // The whole log: no script error, no event function missing, no file missing.
    const std::string text = log.text();
    for (const char* fault : {"Lua:", "n'existe pas", "[KaXMLGUI::Load] file", "[KaSprite::Load] Le fichier",
                              "Echec de l'ouverture du fichier", "[KaFile::Open_2]"}) {
        EXPECT_EQ(text.find(fault), std::string::npos) << fault << "\n" << lastLogLines(60);
    }
}

} // namespace
