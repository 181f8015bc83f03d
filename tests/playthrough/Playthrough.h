#pragma once
// The sample game played from the program's start through its real window, as a player plays
// it. Every step waits for what the story writes to the log ("[story] <event> <arguments>") or
// for the state it changes; a step that does not happen fails the test with its name and the
// last lines of the log.
//
// Time is the test's fake clock, moved 20 ms a loop turn, except for the voices and
// narrations, which play in real time: while a step waits, each turn also lets a moment of
// real time pass. So the game is played on a copy of data/ whose voices and narrations the
// generator wrote a fraction of a second long; the data tests hold the shipped ones to the
// time their texts take to read.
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
#include "ui/KaInputMgr.h"
#include "ui/KaLayout.h"
#include "ui/KaTextLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>
#include <utility>
#include <vector>

class Playthrough : public ProgramTest {
protected:
    void SetUp() override
    {
        ProgramTest::SetUp();
        std::filesystem::copy(KA_SOURCE_DIR "/data", m_copy.file("data"), std::filesystem::copy_options::recursive);
        const std::string command = std::string("'") + KA_MAKE_SAMPLE_DATA + "' --short-speech '" + m_copy.file("data") +
                                    "' dialogs strips > '" + m_copy.file("generator.log") + "' 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "the short voices of the copy";
    }

    // Starts the program on the copy of the sample data.
    bool startOnSampleCopy() { return startBeside(m_copy.path()); }

    // GoogleTest prints a failure where it happens, to the standard output the log capture holds
    // while the test runs: the failures are printed again, to the standard error, at the end.
    void TearDown() override
    {
        const ::testing::TestResult* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        for (int i = 0; i < result->total_part_count(); ++i) {
            const ::testing::TestPartResult& part = result->GetTestPartResult(i);
            if (part.failed())
                std::fprintf(stderr, "%s:%d: Failure\n%s\n", part.file_name() ? part.file_name() : "?",
                             part.line_number(), part.message());
        }
        ProgramTest::TearDown();
    }

    static constexpr int kTurnMilliseconds = 20;
    // The real time a step may take by default: every turn draws in software, which a loaded
    // machine makes many times slower, while the game's own clock counts only the turns.
    static constexpr double kStepSeconds = 30.0;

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
    bool until(const std::string& step, const std::function<bool()>& done, double seconds = kStepSeconds)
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
    bool untilLogged(const std::string& text, size_t from, double seconds = kStepSeconds)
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

    // How long the pointer rests before a press: a player's pause between two clicks, longer
    // than a double click's time.
    static constexpr int kPauseMilliseconds = int(KaInputMgr::kDoubleClickMicroseconds / 1000) + 20;

    // A click that lets each edge reach the game: the pointer rests, then presses, then lets go.
    void clickAt(float x, float y)
    {
        moveTo(x, y);
        wait(kPauseMilliseconds);
        press(x, y);
        wait(40);
        release(x, y);
        wait(40);
    }

    // A drag as a hand makes it: the pointer rests on the first point and presses there, moves
    // through the others one loop turn each, rests `restMilliseconds` on the last (so nothing
    // coasts after the release) and lets go there.
    void drag(const std::vector<std::pair<float, float>>& points, int restMilliseconds = 80)
    {
        if (points.empty())
            return;
        moveTo(points.front().first, points.front().second);
        wait(kPauseMilliseconds);
        press(points.front().first, points.front().second);
        wait(kTurnMilliseconds);
        for (size_t i = 1; i < points.size(); ++i) {
            moveTo(points[i].first, points[i].second);
            wait(kTurnMilliseconds);
        }
        wait(restMilliseconds);
        release(points.back().first, points.back().second);
        wait(40);
    }

    // The logical point (y up) at the centre of a layout as the window shows it. Layouts live in
    // window pixels about the window's centre, y growing downward.
    static std::pair<float, float> centreOf(KaLayout& layout)
    {
        const KaVector3f32 world = layout.worldTransformationMatrix().transform(KaVector3f32(0, 0, 0));
        const float width = float(window()->xSize());
        const float height = float(window()->ySize());
        return {(world.x + width / 2) * 480.0f / width, (height / 2 - world.y) * 320.0f / height};
    }

    // Clicks the centre of a layout placed at run time (an answer, a slot); false (with a failure
    // naming it) when there is none.
    bool clickLayout(const std::string& name, KaLayout* layout)
    {
        if (!layout) {
            ADD_FAILURE() << "no layout to click: " << name;
            return false;
        }
        const std::pair<float, float> centre = centreOf(*layout);
        clickAt(centre.first, centre.second);
        return true;
    }

    // The inventory slot holding the first object of that name, null when none does.
    KaLayout* slotOf(const std::string& name)
    {
        for (InventoryObject* object : game().inventoryMenu().inventory().objects()) {
            if (name == object->name().c_str())
                return dynamic_cast<KaLayout*>(object->parent());
        }
        return nullptr;
    }

    // Opens the inventory with the in-game button, selects the carried object of that name with
    // one click on its slot and closes the menu with its quit button; false (with a failure)
    // when a step does not happen.
    bool selectCarried(const std::string& name)
    {
        clickAt(446, 294);
        if (!until("the inventory opens", [&] { return game().inventoryMenu().isOpen(); }))
            return false;
        if (!clickLayout("the slot of " + name, slotOf(name)))
            return false;
        const std::string selected = game().inventoryMenu().inventory().SelectedObjectName().c_str();
        EXPECT_EQ(selected, name) << lastLogLines();
        clickAt(433, 288);
        return until("the inventory closes", [&] { return !game().inventoryMenu().isOpen(); }) && selected == name;
    }

    // The bytes of a file of the user folder ("" when it cannot be read).
    std::string readUserFile(const std::string& relative) const
    {
        std::ifstream file(userFile(relative), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }

    // Clicks and waits for the story's answer in the log.
    bool clickFor(float x, float y, const std::string& logged, double seconds = kStepSeconds)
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

    // Scene changes take a second, during which a click on the scene reaches no script, nor
    // does one a moment after a move the player did not ask for.
    bool untilSceneSettled(const std::string& room)
    {
        return until("the scene switch into " + room + " ends",
                     [&] { return !game().isSwitching() && !game().holdsSceneAfterMove(); });
    }

    // No line is up or waiting, and the place of a box that went down by itself is free again.
    bool dialogIdle() { return game().dialog().isIdle() && !game().dialog().holdsBoxPlace(); }

    // Notices queue one after another and each stays as long as it takes to read, so waiting for
    // one may mean waiting out those before it.
    static constexpr double kNoticeSeconds = 30.0;

    // True while a notice whose text holds the given words is on screen.
    bool noticeShows(const char* words)
    {
        for (KaLuaGUI* gui : {&game().notifier().gui(), &game().notifier().earlierGui()}) {
            KaTextLayout* notice = gui->isLoaded() ? gui->textLayout("text") : nullptr;
            if (notice && std::string(notice->textBlock().text().c_str()).find(words) != std::string::npos)
                return true;
        }
        return false;
    }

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


    // The story's phases, each played from where the one before it left the game, in this order.
    // opening: the splash screens, the main menu, options and credits, a new game, the opening
    // strip and the jetty as far as the locked boathouse.
    void opening();
    // jetty: the padlock, the gate and the continuation save it leaves.
    void jetty();
    // boathouse: Pim's questions and the ticket, the radio without its aerial, the copper wire
    // fetched from the walled garden to mend it, the tide table, the sea chest, the way back to
    // the jetty without the transition and on to the walled garden.
    void boathouse();
    // garden: the ring gate, the well's rope and its three liquids, the shells for the hive's
    // honey, and on through the open gate into the kitchen.
    void garden();
    // kitchen: the pump's water, the stove, Odo's dice (a wrong sum first), the tea brewed in
    // the teapot from herb, honey and water, the teapot's question cancelled, and on into the
    // chart room.
    void kitchen();
    // chartRoom: the coats, the lens, the sliding shelves, the column lock, the menu's magnifier,
    // books and pages, the desk's save "3.xml", and up through the hatch into the observatory.
    void chartRoom();
    // observatory: the orrery, the sky dial and the floor star wind the tide clock, the
    // telescope up and down, and on into the lantern gallery.
    void observatory();
    // gallery: the cold and the warm tea, the dawn strip, the lamp oiled and lit, the closing
    // movie skipped, and the end of the story back to the main menu.
    void gallery();
    // loadMenu: the load menu's strip slid both ways, and the chart room's slot played again.
    void loadMenu();
    // leaveAndQuit: the in-game menu back to the main menu, a new game declined, and quit.
    void leaveAndQuit();

    // Starts the program with the options the opening leaves (help off, inverse look on) and a
    // continuation save holding `saveXml`, and continues that game from the main menu: a later
    // phase played on its own from the state the phases before it leave.
    void startFromSave(const std::string& saveXml)
    {
        writeOptions(960, 640, false, "en",
                     "<MusicOn value=\"1\" />\n<PermanentHelp value=\"0\" />\n<InverseLook value=\"1\" />\n"
                     "<compassLook value=\"0\" />\n");
        writeUserFile("save.xml", saveXml);
        ASSERT_TRUE(startOnSampleCopy());
        Application* app = application();
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(until("the main menu shows", [&] { return app->mainMenu().isShown() && !app->transition().isVisible(); }));
        ASSERT_TRUE(clickFor(240, 175, "[story] OnWarpEnter"));
        ASSERT_TRUE(untilSceneSettled("the saved scene"));
        ASSERT_TRUE(until("the boards open on the saved scene", [&] { return !app->transition().isVisible(); }));
    }

    // The whole log: no script error, no event function missing, no file missing, no line run
    // into another.
    void checkLogHasNoFault();

    test::LogCapture log;

private:
    test::TempDir m_copy;
};
