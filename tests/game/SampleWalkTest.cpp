// A new game of the sample walks from the jetty to the lantern gallery and back, clicking every
// exit of the seven rooms in the real window; the scene scripts change scene. The story's
// answers to a click that a room or the tool box sends its scripts.
#include "GameTestSupport.h"

#include "foundation/KaReadingTime.h"
#include "media/KaSoundManager.h"
#include "puzzles/PuzzleDices.h"
#include "screens/Cooking.h"
#include "screens/Dialog2.h"
#include "screens/Diary.h"
#include "screens/DocumentsBrowser.h"
#include "screens/Inventory.h"
#include "screens/InventoryMenu.h"
#include "screens/InventoryObject.h"
#include "screens/Notifier.h"
#include "screens/Question2.h"
#include "screens/ToolBox.h"
#include "support/FileSizeLimit.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCheckboxLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaTextLayout.h"

#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

using namespace gametest;

namespace {

class SampleWalk : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        ASSERT_EQ(chdir(KA_SOURCE_DIR "/data"), 0);
    }

    // The "[story] OnWarpEnter <room>" lines of the log, in order.
    static std::vector<std::string> roomsEntered(const std::string& log)
    {
        std::vector<std::string> rooms;
        const std::regex entered("\\[story\\] OnWarpEnter ([a-z]+)");
        for (auto it = std::sregex_iterator(log.begin(), log.end(), entered); it != std::sregex_iterator(); ++it)
            rooms.push_back((*it)[1]);
        return rooms;
    }

    std::string current() { return game.currentWarp() ? game.currentWarp()->path().c_str() : ""; }

    // The text of the notice on screen, "" when none shows.
    std::string notice()
    {
        KaTextLayout* text = game.notifier().gui().textLayout("text");
        return game.notifier().isShowing() && text ? text->textBlock().text().c_str() : "";
    }

    // The frame the running scene shows of an animation, -1 when it has none of that name.
    int frameOf(const char* name)
    {
        KaWarp::AnimData* animation = game.currentWarp() ? game.currentWarp()->animation(name) : nullptr;
        return animation ? animation->current : -1;
    }

    // Starts a game from a save in that scene with those conditions set, and lets the scene
    // switch end.
    void startFrom(const std::string& scene, const std::vector<std::string>& conditions)
    {
        std::string save = "<?xml version=\"1.0\" ?>\n<WarpName name=\"" + scene + "\" />\n";
        for (const std::string& condition : conditions)
            save += "<Boolean name=\"" + condition + "\" value=\"1\" />\n";
        const KaPath path = userFolderPath(KaPath("save.xml"));
        FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr) << path.c_str();
        std::fputs(save.c_str(), file);
        std::fclose(file);
        game.LoadInGame();
        game.Start("save.xml");
        advance(1100);
    }
};

TEST_F(SampleWalk, ANewGameWalksToTheLanternGalleryAndBackThroughEveryExit)
{
    struct Step {
        int x, y;         // the exit's place looking straight ahead
        bool turnRight;   // the exit is on the right-hand wall: drag the view a quarter turn first
        const char* to;
    };
    const Step walk[] = {
        {230, 208, false, "3D/isle/Warp_0101.wp"}, {230, 208, false, "3D/isle/Warp_0102.wp"},
        {230, 208, false, "3D/isle/Warp_0103.wp"}, {230, 208, false, "3D/isle/Warp_0104.wp"},
        {230, 288, false, "3D/isle/Warp_0105.wp"}, {230, 208, false, "3D/isle/Warp_0106.wp"},
        {385, 208, false, "3D/isle/Warp_0105.wp"}, {385, 208, false, "3D/isle/Warp_0104.wp"},
        {385, 208, false, "3D/isle/Warp_0103.wp"}, {385, 208, false, "3D/isle/Warp_0102.wp"},
        {385, 208, false, "3D/isle/Warp_0101.wp"}, {240, 112, true, "3D/cs/Warp_0058.wp"},
    };
    // The walk starts from a save in which the story has opened every door and seen both strips.
    std::string log = logOf([&] {
        startFrom("3D/cs/Warp_0058.wp", {"visited_jetty", "boathouse_open", "ticket_given", "gate_open", "hatch_open",
                                         "orrery_set", "dial_set", "star_set", "visited_gallery"});
    });
    ASSERT_EQ(current(), "3D/cs/Warp_0058.wp");
    for (const Step& step : walk) {
        const std::string from = current();
        log += logOf([&] {
            if (step.turnRight) {
                press(60, 40);
                for (int x = 70; x <= 240; x += 10)
                    moveTo(x, 40);
                advance(100);
                release(240, 40);
            }
            // The pointer rests on the exit before the click, as a player's does, so the
            // click does not fling the view.
            moveTo(step.x, step.y);
            advance(100);
            click(step.x, step.y);
            advance(1100);
        });
        ASSERT_EQ(current(), step.to) << "from " << from << " through (" << step.x << ", " << step.y << ")";
        EXPECT_NE(pixel(240, 160), rgba(0, 0, 0)) << step.to << " is drawn";
        // Only the room and the rooms one exit away stay loaded.
        for (KaWarp* scene : game.warpCache()) {
            bool neighbour = scene == game.currentWarp();
            for (const KaPath& linked : game.currentWarp()->linkedWarpPaths())
                neighbour = neighbour || scene->path() == linked;
            EXPECT_TRUE(neighbour) << scene->path().c_str() << " stays loaded in " << step.to;
        }
    }
    const std::vector<std::string> expected = {"jetty",     "boathouse",   "garden",    "kitchen", "chartroom",
                                               "observatory", "gallery",   "observatory", "chartroom", "kitchen",
                                               "garden",    "boathouse",   "jetty"};
    EXPECT_EQ(roomsEntered(log), expected);
    // Every file of the rooms is found (scenes, descriptions, scripts and marker pictures), and
    // the scripts name only what their rooms hold; the imported stars are started through both
    // scenes, so only the room itself misses them.
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);) {
        const bool missing = line.find("n'existe pas") != std::string::npos || line.find("introuvable") != std::string::npos;
        EXPECT_FALSE(missing && (line.find("3D/") != std::string::npos || line.find("Marker_") != std::string::npos))
            << line;
        if (line.find("Impossible de trouver") != std::string::npos) {
            EXPECT_NE(line.find(" twnk "), std::string::npos) << line;
        }
    }
}

// The kitchen lies beyond the garden's ring gate, whose lock the exit's marker sits on: the exit
// opens the gate's puzzle while the gate is shut and leads into the kitchen once it is open.
TEST_F(SampleWalk, TheKitchenExitOfTheGardenOpensTheGatePuzzleWhileTheGateIsShut)
{
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0102.wp", {"visited_jetty", "boathouse_open"}));
    ASSERT_EQ(current(), "3D/isle/Warp_0102.wp");
    PuzzlePuerta& gate = game.puzzles().puerta;
    // A click on the exit, on its cells or on its marker, names it "3D\isle/Warp_0103.wp" to the script.
    const std::string exitHit = "OnWarpObjectHit('3D\\\\isle/Warp_0103.wp')";
    EXPECT_EQ(lua(exitHit), "");
    advance(1100);
    EXPECT_EQ(current(), "3D/isle/Warp_0102.wp") << "the shut gate lets the visitor through";
    EXPECT_TRUE(gate.isOpen());
    gate.close();

    EXPECT_EQ(lua("gate_open = true " + exitHit), "");
    advance(1100);
    EXPECT_EQ(current(), "3D/isle/Warp_0103.wp");
    EXPECT_FALSE(gate.isOpen());
}

// On a close-up of the tool box, each tool answers with its own line (the oil can's is of the
// oil), and a click with no tool selected says nothing.
TEST_F(SampleWalk, EachToolAnswersWithItsOwnLineOnACloseUp)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0105.wp", {"has_oilcan", "HAS_LENS", "hatch_open"}));
    ASSERT_EQ(current(), "3D/isle/Warp_0105.wp");
    struct Case {
        const char* tool;
        const char* zoom;
        const char* zone;
        const char* notice; // what the notice says, "" for none
    };
    const Case kCases[] = {
        {"lens", "map_piece", "object", "Nothing more to see here: the lens serves the bag's Look closer."},
        {"lens", "lamp", "button1", "Nothing more to see here: the lens serves the bag's Look closer."},
        {"oilcan", "map_piece", "object", "The oil is wanted somewhere else."},
        {"oilcan", "lamp", "button1", "Not there: the oil goes in at the brass cap on top of the lamp."},
        // Only hands warmed by the tea pour the oil.
        {"oilcan", "lamp", "button0", "Hands too numb with cold to pour: a hot tea first."},
        {"", "lamp", "object", ""},
    };
    for (const Case& c : kCases) {
        game.notifier().Clear();
        EXPECT_EQ(lua(std::string("OnToolObjectCombined('") + c.tool + "', '" + c.zoom + "', '" + c.zone + "')"), "");
        KaTextLayout* text = game.notifier().gui().textLayout("text");
        const std::string shown = game.notifier().isShowing() && text ? text->textBlock().text().c_str() : "";
        EXPECT_EQ(shown, c.notice) << c.tool << " on " << c.zoom << " " << c.zone;
    }
    EXPECT_EQ(lua("assert(not lamp_oiled)"), "") << "cold hands oiled the lamp";
}

// The raised telescope looks at the stars through the window, whose doorway to the lantern
// gallery then lies where the telescope was: a click again there lowers the telescope and never
// leaves the room. The second click of a quick double click on the telescope acts on nothing, so
// a double click raises it as one click does. Once it is lowered the doorway leads out again.
TEST_F(SampleWalk, AClickAgainWhereTheTelescopeWasLowersItAndStaysInTheObservatory)
{
    const int kTelescopeX = 290, kTelescopeY = 110; // the telescope looking straight ahead
    const int kWindowX = 230, kWindowY = 208;       // the doorway to the gallery, in the window
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0105.wp", {"hatch_open", "orrery_set", "dial_set", "star_set"}));
    ASSERT_EQ(current(), "3D/isle/Warp_0105.wp");
    moveTo(kTelescopeX, kTelescopeY);
    advance(100);
    for (int gap : {1500, 80}) {
        SCOPED_TRACE(gap > 1000 ? "a click, then a click again" : "a double click, then a click again");
        click(kTelescopeX, kTelescopeY);
        advance(gap);
        if (gap < 1000) {
            click(kTelescopeX, kTelescopeY);
            advance(1100);
        }
        EXPECT_EQ(lua("assert(telescope_raised)"), "") << "raised";
        click(kTelescopeX, kTelescopeY);
        advance(1100);
        EXPECT_EQ(current(), "3D/isle/Warp_0105.wp");
        EXPECT_EQ(lua("assert(not telescope_raised)"), "") << "lowered";
    }
    moveTo(kWindowX, kWindowY);
    advance(100);
    click(kWindowX, kWindowY);
    advance(1100);
    EXPECT_EQ(current(), "3D/isle/Warp_0106.wp") << "the doorway once the telescope is lowered";
}

// The second click of a quick double click is aimed at what the first one clicked: on a shell
// taken away it does not reach the wicket behind it, and on the hatch it does not reach the
// notice the observatory shows where the hatch was.
TEST_F(SampleWalk, TheSecondClickOfADoubleClickReachesNothingTheFirstRevealed)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    const struct Case {
        const char* scene;
        const char* condition;
        int x, y;
        const char* after; // the scene the double click leads to
    } kCases[] = {
        {"3D/isle/Warp_0102.wp", "gate_open", 385, 86, "3D/isle/Warp_0102.wp"}, // the right-hand shell
        {"3D/isle/Warp_0104.wp", "hatch_open", 239, 295, "3D/isle/Warp_0105.wp"}, // the open hatch
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.scene);
        ASSERT_NO_FATAL_FAILURE(startFrom(c.scene, {c.condition}));
        moveTo(c.x, c.y);
        advance(100);
        const unsigned shells = game.inventoryMenu().inventory().ObjectCount("shell");
        click(c.x, c.y);
        advance(200);
        click(c.x, c.y);
        advance(1100);
        EXPECT_EQ(current(), c.after);
        if (std::string(c.after) == c.scene) {
            EXPECT_EQ(game.inventoryMenu().inventory().ObjectCount("shell"), shells + 1) << "the shell is taken";
        } else {
            EXPECT_NE(notice().find("ompass"), std::string::npos) << "the compass notice is still up: " << notice();
        }
    }
}

// The raised telescope's view is all of its picture: a click anywhere on it, on the field, on the
// dark round it or at the window's edges, lowers the telescope and stays in the observatory.
TEST_F(SampleWalk, AClickAnywhereOnTheRaisedTelescopesViewLowersIt)
{
    const int kTelescopeX = 290, kTelescopeY = 110; // the telescope looking straight ahead
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0105.wp", {"hatch_open"}));
    ASSERT_EQ(current(), "3D/isle/Warp_0105.wp");
    const struct {
        int x, y;
    } kPoints[] = {{6, 6}, {474, 6}, {6, 314}, {474, 314}, {240, 160}, {240, 314}, {100, 160}, {380, 160}};
    for (const auto& point : kPoints) {
        SCOPED_TRACE(std::to_string(point.x) + ", " + std::to_string(point.y));
        moveTo(kTelescopeX, kTelescopeY);
        advance(100);
        click(kTelescopeX, kTelescopeY);
        advance(1500);
        ASSERT_EQ(lua("assert(telescope_raised)"), "") << "raised";
        moveTo(point.x, point.y);
        advance(100);
        click(point.x, point.y);
        advance(1100);
        EXPECT_EQ(current(), "3D/isle/Warp_0105.wp");
        EXPECT_EQ(lua("assert(not telescope_raised)"), "") << "lowered";
    }
}

// Looking through the telescope leads somewhere: lowered, it tells in either language what it
// showed across the water, where Ines is tonight and on which channel the radio reaches her.
TEST_F(SampleWalk, TheLoweredTelescopeTellsWhereInesIsTonight)
{
    const int kTelescopeX = 290, kTelescopeY = 110; // the telescope looking straight ahead
    const struct {
        const char* texts;
        std::vector<const char*> words;
    } kLanguages[] = {
        {"Texts/en.xml", {"Ines", "mainland observatory", "channel twenty-three"}},
        {"Texts/fr.xml", {"Ines", "observatoire du continent", "canal vingt-trois"}},
    };
    for (const auto& language : kLanguages) {
        SCOPED_TRACE(language.texts);
        ASSERT_TRUE(Application::instance()->texts().Load(KaPath(language.texts)));
        ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0105.wp", {"hatch_open", "orrery_set", "dial_set", "star_set"}));
        moveTo(kTelescopeX, kTelescopeY);
        advance(100);
        click(kTelescopeX, kTelescopeY);
        advance(1500);
        ASSERT_EQ(lua("assert(telescope_raised)"), "") << "raised";
        click(kTelescopeX, kTelescopeY);
        advance(1100);
        ASSERT_EQ(lua("assert(not telescope_raised)"), "") << "lowered";
        const std::string told = notice();
        for (const char* word : language.words)
            EXPECT_NE(told.find(word), std::string::npos) << "\"" << word << "\" in the notice: " << told;
        game.Unload();
    }
}

// The oil can, a tool of the tool box, shows in the bag too, with the things carried, from the
// sea chest until the lamp has its oil; a game started from a save that has it carries it there.
TEST_F(SampleWalk, TheOilCanShowsInTheBagFromTheChestUntilTheLampHasItsOil)
{
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0101.wp", {"visited_jetty", "boathouse_open"}));
    Inventory& bag = game.inventoryMenu().inventory();
    auto tools = [&] {
        std::vector<std::string> names;
        for (InventoryObject* tool : bag.toolBox().tools())
            names.push_back(tool->name().c_str());
        return names;
    };
    EXPECT_EQ(bag.ObjectCount("oilcan"), 0u);
    EXPECT_EQ(lua("OnChestPuzzleAnswered() tea_drunk = true"), "");
    EXPECT_EQ(bag.ObjectCount("oilcan"), 1u) << "the opened chest gives the oil can to the bag";
    EXPECT_EQ(tools(), std::vector<std::string>{"oilcan"});
    EXPECT_EQ(lua("OnToolObjectCombined('oilcan', 'lamp', 'button0')"), "");
    EXPECT_EQ(bag.ObjectCount("oilcan"), 0u) << "the oil is in the lamp";
    game.Unload();

    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0101.wp", {"visited_jetty", "boathouse_open", "has_oilcan"}));
    EXPECT_EQ(bag.ObjectCount("oilcan"), 1u) << "a save with the oil can";
    EXPECT_EQ(tools(), std::vector<std::string>{"oilcan"});
    game.Unload();

    // The oil is in the lamp: the can is used up, in the bag and in the tool box alike.
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0106.wp",
                                      {"has_oilcan", "lamp_oiled", "visited_gallery", "story_ended"}));
    EXPECT_EQ(bag.ObjectCount("oilcan"), 0u) << "a save after the lamp has its oil";
    EXPECT_EQ(tools(), std::vector<std::string>{});
}

// The gallery's cold: the gauge keeps its level from one visit to the next, so stepping down
// and back up warms nobody; a visit that ended too cold (sent down to the warm observatory)
// starts the next with a full gauge.
TEST_F(SampleWalk, TheGalleryGaugeKeepsItsLevelOnTheWayDownAndBackUp)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0106.wp", {"visited_gallery", "orrery_set", "dial_set", "star_set"}));
    ASSERT_EQ(current(), "3D/isle/Warp_0106.wp");
    advance(20000);
    const float left = game.health;
    EXPECT_LT(left, 0.85f) << "the cold drains the gauge";
    const auto downAndUp = [&] {
        EXPECT_EQ(lua("ChangeWarp('3D/isle/Warp_0105.wp')"), "");
        advance(1100);
        EXPECT_EQ(current(), "3D/isle/Warp_0105.wp");
        advance(5000);
        EXPECT_EQ(lua("ChangeWarp('3D/isle/Warp_0106.wp')"), "");
        advance(1100);
        EXPECT_EQ(current(), "3D/isle/Warp_0106.wp");
    };
    downAndUp();
    EXPECT_LE(game.health, left) << "back up, the gauge is where it was left";
    EXPECT_GT(game.health, left - 0.05f);

    // Frozen: the narrator's line sends the visitor down, and the next visit starts warm.
    EXPECT_EQ(lua("SetHealth(0)"), "");
    EXPECT_EQ(lua("OnDialogFinished('NAR_FROZEN')"), "");
    advance(1100);
    EXPECT_EQ(current(), "3D/isle/Warp_0105.wp");
    EXPECT_EQ(lua("ChangeWarp('3D/isle/Warp_0106.wp')"), "");
    advance(1100);
    EXPECT_GT(game.health, 0.95f) << "warmed up in the observatory";
}

// The lamp's close-up, where the gauge is not shown, holds the cold: the gauge stands and the
// narrator's line on the cold is not said there (where the lamp may be lit, and the closing movie
// would cut it short), nor once the lamp has its oil. The box closed again without oil, the cold
// drains on from where it stood and is told as the gauge passes half.
TEST_F(SampleWalk, TheColdStandsInTheLampsCloseUpAndIsNeverToldOnceTheLampIsOiled)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0106.wp", {"visited_gallery", "has_oilcan"}));
    ASSERT_EQ(current(), "3D/isle/Warp_0106.wp");
    const Dialog2& dialog = game.dialog();
    const auto coldTold = [&] { return std::string(dialog.currentLine().id.c_str()) == "NAR_COLD"; };

    // A full gauge lasts a hundred seconds: a second takes a hundredth of it.
    EXPECT_EQ(lua("SetHealth(0.505)"), "");
    EXPECT_EQ(lua("OnWarpObjectHit('lamp')"), "");
    const uint64_t before = dialog.pushedLineCount();
    advance(5000);
    EXPECT_FLOAT_EQ(game.health, 0.505f) << "the cold drained the gauge in the lamp's close-up";
    EXPECT_EQ(dialog.pushedLineCount(), before) << "nothing said while the tool box is open";
    EXPECT_EQ(lua("HideBox()"), "");
    advance(1000);
    EXPECT_LT(game.health, 0.5f) << "the box closed, the cold drains on";
    EXPECT_GT(game.health, 0.49f);
    EXPECT_TRUE(coldTold()) << "the box closed, the cold is told";

    // A new visit: the box open at half the gauge, and the lamp oiled and lit from it.
    game.Unload();
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0106.wp", {"visited_gallery", "has_oilcan", "tea_drunk"}));
    EXPECT_EQ(lua("OnWarpObjectHit('lamp')"), "");
    EXPECT_EQ(lua("SetHealth(0.505)"), "");
    const uint64_t opened = dialog.pushedLineCount();
    advance(1000);
    EXPECT_EQ(lua("OnToolObjectCombined('oilcan', 'lamp', 'button0')"), "");
    EXPECT_TRUE(game.healthTimer().isStopped()) << "the lamp is lit";
    EXPECT_EQ(lua("OnHealthChanged(0.4)"), "");
    advance(1000);
    EXPECT_EQ(dialog.pushedLineCount(), opened) << "nothing is said of the cold once the lamp is lit";
    EXPECT_FALSE(coldTold());
}

// A line on the cold that is up when the lamp gets its oil ends as the closing movie starts,
// and the frozen line's end then sends nobody down the stair.
TEST_F(SampleWalk, ALineOnTheColdEndsWhenTheLampIsLit)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    const struct {
        float health;
        const char* line;
    } kCases[] = {{0.495f, "NAR_COLD"}, {0.0f, "NAR_FROZEN"}};
    // Frames with the sound manager's, which reports the end of a voice.
    const auto frames = [&](int milliseconds) {
        for (; milliseconds > 0; milliseconds -= 20) {
            KaSingleton<KaSoundManager>::instance()->update();
            advance(20);
        }
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.line);
        ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0106.wp", {"visited_gallery", "has_oilcan"}));
        EXPECT_EQ(lua("SetHealth(" + std::to_string(c.health) + ")"), "");
        advance(200);
        ASSERT_EQ(std::string(game.dialog().currentLine().id.c_str()), c.line);
        // The tea, drunk while the line is up, warms the hands that pour the oil.
        EXPECT_EQ(lua("SetCondition('tea_drunk')"), "");
        EXPECT_EQ(lua("OnWarpObjectHit('lamp')"), "");
        EXPECT_EQ(lua("OnToolObjectCombined('oilcan', 'lamp', 'button0')"), "");
        ASSERT_TRUE(game.isMoviePlaying());
        frames(500);
        EXPECT_TRUE(game.dialog().isIdle()) << "the line has ended";
        EXPECT_TRUE(game.isMoviePlaying());
        frames(2000);
        EXPECT_EQ(current(), "3D/isle/Warp_0106.wp");
        game.Unload();
    }
}

// Clicks on things that answer every click say something, also where they give nothing yet:
// the bench without the tea, the hive with fewer than two shells (its line asks for two, its
// notice for a second), the orrery's counts as it opens (with its spoken goal), the well without
// the rope its bucket lost, the radio without the wire its aerial wants, Odo's teapot before he
// has given his recipe; a click that reaches the hive after its trade says nothing.
TEST_F(SampleWalk, ThingsWithNothingToGiveSayWhatTheyWant)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    struct Case {
        const char* scene;
        std::vector<std::string> conditions;
        const char* before; // Lua run before the click; the notices it shows are cleared
        const char* thing;
        const char* notice; // the notice shown, "" for none
        const char* line;   // the spoken line put up, "" for none
    };
    const Case kCases[] = {
        {"3D/isle/Warp_0106.wp", {"visited_gallery"}, "", "bnch",
         "A bench out of the wind: a place for a warm drink.", ""},
        {"3D/isle/Warp_0102.wp", {"gate_open"}, "", "hive", "", "NAR_HIVE"},
        {"3D/isle/Warp_0102.wp", {"gate_open"}, "OnWarpObjectHit('she1')", "hive",
         "One shell. The hive may want another.", ""},
        {"3D/isle/Warp_0102.wp", {"gate_open", "honey_given", "she1", "she2"}, "", "hive", "", ""},
        {"3D/isle/Warp_0105.wp", {"hatch_open"}, "", "orry",
         "Click a weight, then a slot: no dragging. The number by each weight: how many are left.", "Ys2741"},
        {"3D/isle/Warp_0102.wp", {"gate_open"}, "", "well", "", "NAR_WELL"},
        {"3D/isle/Warp_0101.wp", {"visited_jetty", "boathouse_open"}, "", "radi", "", "NAR_RADIO"},
        {"3D/isle/Warp_0103.wp", {"gate_open"}, "", "pot", "", "NAR_TEAPOT"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.thing + " after \"" + c.before + "\"");
        ASSERT_NO_FATAL_FAILURE(startFrom(c.scene, c.conditions));
        EXPECT_EQ(lua(c.before), "");
        game.notifier().Clear();
        const uint64_t lines = game.dialog().pushedLineCount();
        EXPECT_EQ(lua(std::string("OnWarpObjectHit('") + c.thing + "')"), "");
        advance(100);
        EXPECT_EQ(notice(), c.notice);
        EXPECT_FALSE(game.cooking().isAsking());
        EXPECT_EQ(game.dialog().pushedLineCount(), lines + (*c.line ? 1 : 0));
        if (*c.line) {
            EXPECT_EQ(std::string(game.dialog().currentLine().id.c_str()), c.line);
        }
        game.puzzles().closeAll();
        game.Unload();
    }
}

// What a step of the story changes is told at once by a notice: the garden gate and the hatch
// opened, the orrery set while the clock still wants a part, each thing put into the teapot
// before the tea is brewed, and Ines's words noted in the diary, the first time her tide table is
// closed only.
TEST_F(SampleWalk, EveryStepOfTheStoryIsToldAtOnce)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    const char* const kitchen = "3D/isle/Warp_0103.wp";
    const char* const boathouse = "3D/isle/Warp_0101.wp";
    const char* const putIn = "AddToBagWithoutNotification('herb') AddToBagWithoutNotification('honey') "
                              "AddToBagWithoutNotification('water')";
    const struct Case {
        const char* scene;
        std::vector<std::string> conditions;
        const char* before; // Lua run first, its notices dropped
        const char* step;   // Lua the story runs for the step
        const char* notice; // "" for none
    } kCases[] = {
        // The sketch of the rings is Ines's, noted in the diary with her words.
        {"3D/isle/Warp_0102.wp", {}, "", "PuertaSolved(0)", "The rings click into place: the gate swings open."},
        {"3D/isle/Warp_0102.wp", {"ines_noted"}, "", "PuertaSolved(0)",
         "The rings stand as on Ines's sketch: the gate swings open."},
        {"3D/isle/Warp_0104.wp", {}, "", "OnColumnaPuzzleAnswered()",
         "The catch lets go: the hatch to the observatory is open."},
        {"3D/isle/Warp_0105.wp", {"hatch_open"}, "", "OnPuzzlePlanetsAnswered()",
         "Every beam hangs level: the orrery is set."},
        {"3D/isle/Warp_0105.wp", {"hatch_open", "dial_set", "star_set"}, "", "OnPuzzlePlanetsAnswered()",
         "The tide clock turns again."},
        {kitchen, {"recipe_given", "stove_lit"}, putIn, "OnAskToResetOrAddIngredientAnswered('tea', 'pot_herb', 'add')",
         "The sea fennel is in the teapot."},
        {kitchen, {"recipe_given", "stove_lit"}, putIn, "OnAskToResetOrAddIngredientAnswered('tea', 'pot_honey', 'add')",
         "The honey is in the teapot."},
        {kitchen, {"recipe_given", "stove_lit"}, putIn, "OnAskToResetOrAddIngredientAnswered('tea', 'pot_water', 'add')",
         "The water boiled in the kettle: now it is in the teapot."},
        {boathouse, {"visited_jetty", "boathouse_open", "radio_tuned"}, "", "OnDocumentClosed('tide_table')",
         "Ines's words are noted in your diary."},
        {boathouse, {"visited_jetty", "boathouse_open", "radio_tuned"}, "OnDocumentClosed('tide_table')",
         "OnDocumentClosed('tide_table')", ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.step + " after \"" + c.before + "\"");
        ASSERT_NO_FATAL_FAILURE(startFrom(c.scene, c.conditions));
        EXPECT_EQ(lua(c.before), "");
        advance(100);
        game.notifier().Clear();
        EXPECT_EQ(lua(c.step), "");
        advance(100);
        EXPECT_EQ(notice(), c.notice);
        game.puzzles().closeAll();
        game.Unload();
    }
}

// Odo's tea is brewed with the kettle's boiling water: the teapot asks nothing and says what it
// wants until the stove is lit, and the stove, once lit, stays lit, its kettle steaming.
TEST_F(SampleWalk, TheTeapotWaitsForTheStove)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    const char* const kitchen = "3D/isle/Warp_0103.wp";
    ASSERT_NO_FATAL_FAILURE(startFrom(kitchen, {"gate_open", "recipe_given"}));
    EXPECT_EQ(frameOf("stov"), 0) << "cold";
    game.notifier().Clear();
    EXPECT_EQ(lua("OnWarpObjectHit('pot')"), "");
    advance(100);
    EXPECT_FALSE(game.cooking().isAsking());
    EXPECT_EQ(notice(), "The tea wants boiling water: light the stove first.");

    EXPECT_EQ(lua("OnWarpObjectHit('stov')"), "");
    EXPECT_EQ(lua("assert(stove_lit == true, 'the stove is not lit')"), "");
    game.notifier().Clear();
    EXPECT_EQ(lua("OnWarpObjectHit('pot')"), "");
    advance(100);
    EXPECT_TRUE(game.cooking().isAsking());
    game.Unload();

    ASSERT_NO_FATAL_FAILURE(startFrom(kitchen, {"gate_open", "recipe_given", "stove_lit"}));
    KaWarp::AnimData* stove = game.currentWarp()->animation("stov");
    ASSERT_NE(stove, nullptr);
    EXPECT_EQ(stove->current, int32_t(stove->frameCount) - 1) << "lit on coming back";
    game.Unload();
}

// The chart room's desk says the game is saved only when its save was written; otherwise (the
// disk is full) the notice says it was not (without a pointer to logs.txt, which is not open here).
TEST_F(SampleWalk, TheChartRoomsDeskSaysSavedOnlyWhenItSaved)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    const std::string slot = userFolderPath(KaPath("3.xml")).c_str();
    struct Case {
        bool blocked;
        const char* notice;
    };
    for (const Case& c : {Case{true, "The game could not be saved."},
                          Case{false, "The log book is signed: game saved."}}) {
        SCOPED_TRACE(c.blocked ? "blocked" : "free");
        std::filesystem::remove_all(slot);
        ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0104.wp", {}));
        game.notifier().Clear();
        {
            std::optional<test::FileSizeLimit> full;
            if (c.blocked)
                full.emplace(0);
            EXPECT_EQ(lua("OnWarpObjectHit('desk')"), "");
        }
        advance(100);
        EXPECT_EQ(notice(), c.notice);
        EXPECT_EQ(game.notifier().queue().count(), 0u) << "no other notice waits";
        EXPECT_EQ(std::filesystem::is_regular_file(slot), !c.blocked);
        game.Unload();
    }
    std::filesystem::remove_all(slot);
}

// A player who takes the two shells and gives them to the hive at once is told of the trade as
// it happens: the honey's notice comes within the least time a notice shown already keeps, and
// no notice of the shells is left waiting to come after it.
TEST_F(SampleWalk, TheHivesTradeIsToldAsItHappens)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0102.wp", {"gate_open"}));
    game.notifier().Clear();
    for (const char* thing : {"she1", "she2", "hive"}) {
        EXPECT_EQ(lua(std::string("OnWarpObjectHit('") + thing + "')"), "");
        advance(600);
    }
    EXPECT_EQ(game.inventoryMenu().inventory().ObjectCount("honey"), 1u);
    std::vector<std::string> seen;
    for (int ms = 0; ms < 12000; ms += 20) {
        advance(20);
        if (!notice().empty() && (seen.empty() || seen.back() != notice()))
            seen.push_back(notice());
        if (ms == 2000) {
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen.back(), "The bees take the two shells: a jar of honey for you.")
                << "told within two seconds of the trade";
        }
    }
    EXPECT_EQ(seen.back(), "The bees take the two shells: a jar of honey for you.") << "a notice after the trade's";
}

// The people of the story stand still; each shows his gesture (the last frame of his animation:
// Pim's hand to his cap, Odo's ladle lifted) while he speaks and drops it when he is done, Pim
// also while he waits for a question to be chosen, Odo while his dice are played.
TEST_F(SampleWalk, PeopleMoveOnlyWhileTheySpeak)
{
    struct Step {
        const char* lua; // run first, "" for nothing
        int milliseconds;
        int frame; // the only frame shown meanwhile
        const char* what;
    };
    struct Case {
        const char* scene;
        std::vector<std::string> conditions;
        const char* person;
        std::vector<Step> steps;
    };
    const Case kCases[] = {
        {"3D/isle/Warp_0101.wp",
         {"visited_jetty", "boathouse_open"},
         "pim",
         {{"", 2000, 0, "still, before a word"},
          {"OnWarpObjectHit('pim')", 500, 1, "his hand up while he greets"},
          {"OnDialogFinished('PIM_HELLO')", 200, 1, "his question follows the greeting"},
          {"OnDialogFinished('PIM_ASK')", 2000, 0, "waiting for the question"},
          {"OnAnswered('ANS_RADIO')", 200, 1, "his answer"},
          {"OnDialogFinished('PIM_RADIO')", 2000, 0, "waiting for the next question"},
          {"OnAnswered('ANS_BYE')", 200, 1, "his goodbye"},
          {"OnDialogFinished('PIM_BYE')", 2000, 0, "done"}}},
        {"3D/isle/Warp_0103.wp",
         {"gate_open"},
         "odo",
         {{"", 2000, 0, "still, before a word"},
          {"OnWarpObjectHit('odo')", 500, 1, "his ladle up while he offers a game"},
          {"OnDialogFinished('ODO_HELLO')", 2000, 0, "the dice are played"},
          {"OnDicesPuzzleAnswered(true)", 500, 1, "the game's end told"},
          {"OnDialogFinished('ODO_WIN')", 2000, 0, "done"}}},
    };
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.person);
        ASSERT_NO_FATAL_FAILURE(startFrom(c.scene, c.conditions));
        ASSERT_EQ(current(), c.scene);
        for (const Step& step : c.steps) {
            EXPECT_EQ(lua(step.lua), "");
            std::set<int> frames;
            for (int t = 0; t < step.milliseconds; t += 20) {
                advance(20);
                frames.insert(frameOf(c.person));
            }
            EXPECT_EQ(frames, std::set<int>{step.frame}) << step.what;
        }
        game.puzzles().closeAll();
        game.Unload();
    }
}

// Pim greets a player who has not spoken with him by asking for the ticket, unless the ticket is
// given already: then he only asks what the player came for.
TEST_F(SampleWalk, PimAsksForTheTicketOnlyUntilItIsGiven)
{
    struct Case {
        std::vector<std::string> conditions;
        const char* firstLine;
    };
    const Case kCases[] = {
        {{"visited_jetty", "boathouse_open"}, "PIM_HELLO"},
        {{"visited_jetty", "boathouse_open", "ticket_given"}, "PIM_ASK"},
    };
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.firstLine);
        ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0101.wp", c.conditions));
        EXPECT_EQ(lua("OnWarpObjectHit('pim')"), "");
        advance(100);
        EXPECT_EQ(std::string(game.dialog().currentLine().id.c_str()), c.firstLine);
        game.Unload();
    }
}

// A notice lies over every screen of the game that can be open when it shows, whoever opened
// that screen: a click on the notice fades it out at once and reaches nothing under it. The
// tide table is shown on its last page, where a click on the page would close it.
TEST_F(SampleWalk, ANoticeTakesItsClickOverEveryScreenOpenUnderIt)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    // The screens fill the window, as in the program, so that they are clicked where they show.
    KaLayout& root = Application::instance()->rootLayout();
    root.setSizeType(KaLayout::Percent);
    root.setSize(KaVector3f32(1, 1, 0));
    window()->addChild(&root);
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0101.wp", {"visited_jetty", "boathouse_open", "radio_tuned"}));
    ASSERT_EQ(current(), "3D/isle/Warp_0101.wp");
    InventoryMenu& bag = game.inventoryMenu();
    DocumentsBrowser& documents = bag.documentsBrowser();
    const auto tideTableOnItsLastPage = [&] {
        return documents.shownDocument() == KaString("tide_table") && documents.zoomIndex() == 1;
    };
    struct Case {
        const char* screen;
        std::function<void()> open;
        std::function<bool()> stillOpen;
        std::function<void()> close;
    };
    const Case kCases[] = {
        {"the tide table the radio shows",
         [&] {
             EXPECT_EQ(lua("OnWarpObjectHit('radi')"), "");
             documents.ShowDocument("tide_table", 1);
         },
         tideTableOnItsLastPage, [&] { documents.HideDocument(); }},
        {"the tide table opened in the bag",
         [&] {
             bag.Open();
             documents.ShowDocument("tide_table", 1);
         },
         [&] { return bag.isOpen() && tideTableOnItsLastPage(); },
         [&] {
             documents.HideDocument();
             bag.Close();
         }},
        {"the bag", [&] { bag.Open(); }, [&] { return bag.isOpen(); }, [&] { bag.Close(); }},
        {"the radio's puzzle", [&] { EXPECT_EQ(lua("ShowPuzzle(1)"), ""); },
         [&] { return game.puzzles().voix.isOpen(); }, [&] { game.puzzles().voix.close(); }},
        {"the teapot's question", [&] { EXPECT_EQ(lua("AskToResetOrAddIngredient('tea', 'pot_herb')"), ""); },
         [&] { return game.cooking().isAsking(); }, [&] { game.cooking().CloseQuestion(); }},
    };
    Notifier& notifier = game.notifier();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.screen);
        notifier.Clear();
        c.open();
        pause();
        ASSERT_TRUE(c.stillOpen()) << "opened";
        EXPECT_EQ(lua("Notify('NOTE_TIDE')"), "");
        advance(400);
        ASSERT_EQ(notice(), "High tide at nine in the evening.");
        ASSERT_FALSE(notifier.gui().colorLinearAnimation("fadeOut")->isRunning());
        clickLayout(notifier.gui().layout("notify"));
        EXPECT_TRUE(notifier.gui().colorLinearAnimation("fadeOut")->isRunning()) << "the notice took the click";
        advance(100);
        EXPECT_TRUE(c.stillOpen()) << "the click reached nothing under the notice";
        c.close();
        pause();
    }
}

// A thing given where the story wants it leaves the bag and does what it is for, which a notice
// says: the copper wire mends the radio's aerial and the radio opens to be tuned, the rope lets
// the well's bucket down and its channels open, the tea drunk on the bench warms the hands that
// pour the lamp's oil, the ticket shown to Pim is his to keep (he thanks the visitor for it).
TEST_F(SampleWalk, AThingGivenWhereItIsWantedLeavesTheBagAndDoesWhatItIsFor)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    struct Case {
        const char* scene;
        std::vector<std::string> conditions;
        const char* object;
        const char* thing;
        const char* condition; // set once the thing has had the object
        std::function<bool()> opened;
        const char* notice; // the words the notice starts with
    };
    Puzzles& puzzles = game.puzzles();
    const Case kCases[] = {
        {"3D/isle/Warp_0101.wp", {"visited_jetty", "boathouse_open"}, "A_Fil_cuivre_jour", "radi", "radio_mended",
         [&] { return puzzles.voix.isOpen(); }, "The copper wire mends the aerial."},
        {"3D/isle/Warp_0102.wp", {"gate_open"}, "rope_coil", "well", "well_rope",
         [&] { return puzzles.liquides.isOpen(); }, "Your rope lets the bucket down. Drag each colour to its twin"},
        {"3D/isle/Warp_0106.wp", {"visited_gallery"}, "warm_tea", "bnch", "tea_drunk", [] { return true; },
         "The hot tea warms you through."},
        {"3D/isle/Warp_0101.wp", {"visited_jetty", "boathouse_open"}, "ferry_ticket", "pim", "ticket_given",
         [&] { return std::string(game.dialog().currentLine().id.c_str()) == "PIM_THANKS"; },
         "Pim keeps your ticket for the crossing back"},
    };
    Inventory& bag = game.inventoryMenu().inventory();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.object);
        ASSERT_NO_FATAL_FAILURE(startFrom(c.scene, c.conditions));
        EXPECT_EQ(lua(std::string("AddToBagWithoutNotification('") + c.object + "')"), "");
        InventoryObject* carried = nullptr;
        for (InventoryObject* object : bag.objects())
            carried = object->name() == c.object ? object : carried;
        ASSERT_NE(carried, nullptr);
        bag.Select(carried);
        game.notifier().Clear();
        EXPECT_EQ(lua(std::string("OnWarpObjectHit('") + c.thing + "')"), "");
        advance(400);
        EXPECT_EQ(bag.ObjectCount(c.object), 0u) << "given";
        EXPECT_EQ(lua(std::string("assert(") + c.condition + ")"), "");
        EXPECT_TRUE(c.opened());
        EXPECT_EQ(notice().rfind(c.notice, 0), 0u) << notice();
        game.puzzles().closeAll();
        game.Unload();
    }
}

// A thing put into the teapot is told for as long as its notice takes to read, and little longer:
// a player who walks straight out into the garden does not find the kitchen's notice still up
// there seconds later. Its words take a second and 60 ms a character to read; with its fades in
// and out it stays at most a second more.
TEST_F(SampleWalk, ATeapotNoticeGoesSoonAfterItIsReadWhenThePlayerWalksOut)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    for (const char* ingredient : {"herb", "honey", "water"}) {
        SCOPED_TRACE(ingredient);
        ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0103.wp", {"gate_open", "recipe_given", "stove_lit"}));
        EXPECT_EQ(lua(std::string("AddToBagWithoutNotification('") + ingredient + "')"), "");
        game.notifier().Clear();
        EXPECT_EQ(lua(std::string("OnAskToResetOrAddIngredientAnswered('tea', 'pot_") + ingredient + "', 'add')"), "");
        int shown = 20;
        advance(shown);
        const std::string told = notice();
        ASSERT_FALSE(told.empty());
        const double reading = double(readingMicroseconds(KaString(told.c_str()), 0)) / 1e6;
        EXPECT_EQ(lua("OnWarpObjectHit('3D\\\\isle/Warp_0102.wp')"), "");
        for (; !notice().empty() && shown < 10000; shown += 20)
            advance(20);
        EXPECT_EQ(current(), "3D/isle/Warp_0102.wp");
        EXPECT_GE(shown / 1000.0, reading) << told;
        EXPECT_LE(shown / 1000.0, reading + 1.0) << told << " still up in the garden";
        game.Unload();
    }
}

// The fennel and the honey are found once only and the lamp wants the tea: what a teapot emptied
// by its question's "Empty", or spoiled by a second flask of water, held goes back to the bag
// (a flask only while the bag holds none), and the tea can still be made.
TEST_F(SampleWalk, WhatAnEmptiedOrSpoiledTeapotHeldGoesBackToTheBag)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0103.wp", {"gate_open", "recipe_given"}));
    Inventory& bag = game.inventoryMenu().inventory();
    const auto put = [&](const char* carried) {
        EXPECT_EQ(lua(std::string("OnAskToResetOrAddIngredientAnswered('tea', 'pot_") + carried + "', 'add')"), "");
    };
    const auto counts = [&] {
        return std::vector<unsigned>{bag.ObjectCount("herb"), bag.ObjectCount("honey"), bag.ObjectCount("water"),
                                     bag.ObjectCount("warm_tea")};
    };
    EXPECT_EQ(lua("AddToBagWithoutNotification('herb') AddToBagWithoutNotification('honey') "
                  "AddToBagWithoutNotification('water')"),
              "");
    put("herb");
    put("honey");
    EXPECT_EQ(counts(), (std::vector<unsigned>{0, 0, 1, 0}));
    EXPECT_EQ(lua("OnAskToResetOrAddIngredientAnswered('tea', '', 'reset')"), "");
    EXPECT_EQ(counts(), (std::vector<unsigned>{1, 1, 1, 0})) << "emptied";
    EXPECT_TRUE(game.cooking().preparations().at("tea").empty());

    put("herb");
    put("water");
    EXPECT_EQ(lua("AddToBagWithoutNotification('water')"), "");
    const uint64_t lines = game.dialog().pushedLineCount();
    put("water");
    EXPECT_EQ(game.dialog().pushedLineCount(), lines + 1) << "spoiled";
    EXPECT_EQ(std::string(game.dialog().currentLine().id.c_str()), "NAR_SPOILED");
    EXPECT_EQ(counts(), (std::vector<unsigned>{1, 1, 1, 0})) << "spoiled, the pot's makings are back";
    EXPECT_TRUE(game.cooking().preparations().at("tea").empty());

    put("honey");
    put("water");
    put("herb");
    EXPECT_EQ(counts(), (std::vector<unsigned>{0, 0, 0, 1})) << "the tea";
    EXPECT_EQ(lua("OnAskToResetOrAddIngredientAnswered('tea', '', 'reset')"), "");
    EXPECT_EQ(counts(), (std::vector<unsigned>{0, 0, 0, 1})) << "the finished tea left nothing in the pot";
}

// The wardrobe's coats are for the look only: a coat put on in the bag says which it is; the bag
// opening, which chooses the coat worn again (the last box in a new game), says nothing.
TEST_F(SampleWalk, ACoatPutOnInTheBagSaysWhichItIs)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0104.wp", {"hatch_open"}));
    EXPECT_EQ(lua("OnWarpObjectHit('ward')"), "");
    InventoryMenu& menu = game.inventoryMenu();
    Inventory& bag = menu.inventory();
    const auto opened = [&] {
        game.notifier().Clear();
        menu.Open();
        advance(400);
        EXPECT_EQ(notice(), "") << "the bag opens";
    };
    opened();
    EXPECT_EQ(lua("assert(DRESS_MONK and not DRESS_YSALINE and not DRESS_CORENTIL)"), "");
    const struct {
        bool (Inventory::*click)(KaCheckboxLayout::State);
        const char* notice;
    } kCoats[] = {{&Inventory::OnYsalineDressChanged, "The red oilskin: for the look only."},
                  {&Inventory::OnCorentilDressChanged, "The blue sailor's jacket: for the look only."},
                  {&Inventory::OnMonkDressChanged, "The wool coat: for the look only."}};
    for (const auto& coat : kCoats) {
        SCOPED_TRACE(coat.notice);
        game.notifier().Clear();
        (bag.*coat.click)(KaCheckboxLayout::active);
        advance(400);
        EXPECT_EQ(notice(), coat.notice);
        menu.Close();
        opened();
    }
}

// Each taking is told at once by one notice, which names what was taken: nothing waits behind it
// to come up later, over whatever the player opens next. A thing of the room is taken by its
// click (the name the scene reports to the script); the others by the story's answer that gives
// them, after what leads up to it.
TEST_F(SampleWalk, EachTakingIsToldAtOnceByOneNoticeThatNamesIt)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    const char* const garden = "3D/isle/Warp_0102.wp";
    const char* const kitchen = "3D/isle/Warp_0103.wp";
    const char* const chartRoom = "3D/isle/Warp_0104.wp";
    const struct Case {
        const char* scene;
        std::vector<std::string> conditions;
        const char* before;  // Lua run first, its notices dropped
        const char* clicked; // the thing of the room clicked, "" for none
        const char* take;    // Lua that takes it
        const char* id;      // what is taken
        bool tool;
    } kCases[] = {
        {"3D/cs/Warp_0058.wp", {"visited_jetty"}, "", "rope", "OnWarpObjectHit('rope')", "rope_coil", false},
        {garden, {}, "", "wire", "OnWarpObjectHit('wire')", "A_Fil_cuivre_jour", false},
        {garden, {}, "", "she1", "OnWarpObjectHit('she1')", "shell", false},
        {garden, {}, "AddToBagWithoutNotification('shell')", "she2", "OnWarpObjectHit('she2')", "shell", false},
        {garden, {}, "AddToBagWithoutNotification('shell') AddToBagWithoutNotification('shell')", "hive",
         "OnWarpObjectHit('hive')", "honey", false},
        {garden, {"well_rope"}, "", "", "OnPuzzleWon(6)", "herb", false},
        {kitchen, {}, "", "pump", "OnWarpObjectHit('pump')", "water", false},
        {kitchen, {"recipe_given"},
         "for _, carried in ipairs({'herb', 'honey', 'water'}) do AddToBagWithoutNotification(carried) end "
         "OnAskToResetOrAddIngredientAnswered('tea', 'pot_herb', 'add') "
         "OnAskToResetOrAddIngredientAnswered('tea', 'pot_honey', 'add')",
         "", "OnAskToResetOrAddIngredientAnswered('tea', 'pot_water', 'add')", "warm_tea", false},
        {"3D/isle/Warp_0101.wp", {"visited_jetty", "boathouse_open"}, "", "", "OnChestPuzzleAnswered()", "oilcan", true},
        {chartRoom, {}, "", "lens", "OnWarpObjectHit('lens')", "lens", true},
        {chartRoom, {}, "AddToBagWithoutNotification('map_piece')", "lens", "OnWarpObjectHit('lens')", "lens", true},
        {chartRoom, {}, "OnLibraryPuzzleAnswered()", "", "HideDocument()", "map_piece", false},
        {chartRoom, {"HAS_LENS"}, "OnLibraryPuzzleAnswered()", "", "HideDocument()", "map_piece", false},
    };
    const auto lowered = [](std::string text) {
        for (char& c : text)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return text;
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.id) + " by " + c.take + " after \"" + c.before + "\"");
        ASSERT_NO_FATAL_FAILURE(startFrom(c.scene, c.conditions));
        Inventory& bag = game.inventoryMenu().inventory();
        EXPECT_EQ(lua(c.before), "");
        game.notifier().Clear();
        GameWarp::lastHitObjectName = c.clicked;
        EXPECT_EQ(lua(c.take), "");
        advance(100);
        const std::string name = (c.tool ? bag.toolBox().ObjectName(c.id) : bag.ObjectName(c.id)).c_str();
        ASSERT_NE(name, "");
        EXPECT_NE(lowered(notice()).find(lowered(name)), std::string::npos) << "the notice on screen: " << notice();
        const KaArray<Notifier::NotifyData>& waiting = game.notifier().queue();
        EXPECT_EQ(waiting.count(), 0u) << "a notice waits: " << (waiting.count() ? waiting[0].text.c_str() : "");
        game.Unload();
    }
}

// The bag offers Look closer, whose help asks for a click on a yellow thing, only while there is
// one: the lens and the torn map both held, whichever was found first.
TEST_F(SampleWalk, TheBagOffersLookCloserOnlyWithTheLensAndTheTornMap)
{
    struct Finding {
        const char* clicked; // the thing of the room clicked, "" for none
        const char* take;
    };
    const Finding lens{"lens", "OnWarpObjectHit('lens')"};
    const Finding map{"", "OnLibraryPuzzleAnswered() HideDocument()"};
    for (const auto& order : {std::make_pair(lens, map), std::make_pair(map, lens)}) {
        SCOPED_TRACE(order.first.take);
        ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0104.wp", {}));
        const Inventory& bag = game.inventoryMenu().inventory();
        const auto find = [&](const Finding& finding) {
            GameWarp::lastHitObjectName = finding.clicked;
            EXPECT_EQ(lua(finding.take), "");
        };
        find(order.first);
        EXPECT_FALSE(bag.wartVisible()) << "one of the two held";
        find(order.second);
        EXPECT_TRUE(bag.wartVisible()) << "both held";
        EXPECT_EQ(bag.ObjectCount("lens"), 1u) << "the lens shows in the bag, where its text tells what it is for";
        game.Unload();
    }
}

// Pim lets nobody up the islet before he has seen the return ticket: the boathouse's door to the
// garden gives his line asking for it and leads nowhere until the ticket, taken in hand from the
// bag, is given to him.
TEST_F(SampleWalk, TheGardenDoorWaitsUntilPimHasSeenTheTicket)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0101.wp", {"visited_jetty", "boathouse_open"}));
    EXPECT_EQ(lua("AddToBagWithoutNotification('ferry_ticket')"), "");
    const std::string gardenDoor = "OnWarpObjectHit('3D\\\\isle/Warp_0102.wp')";
    const auto line = [&] { return std::string(game.dialog().currentLine().id.c_str()); };
    EXPECT_EQ(lua(gardenDoor), "");
    advance(1100);
    EXPECT_EQ(current(), "3D/isle/Warp_0101.wp") << "through the garden door without showing the ticket";
    EXPECT_EQ(line(), "PIM_TICKET");
    // Pim's voice ends, and the sound manager's frames report it.
    const auto lineEnds = [&] {
        game.dialog().endLine();
        for (int t = 0; t < 2000 && !game.dialog().isIdle(); t += 20) {
            KaSingleton<KaSoundManager>::instance()->update();
            advance(20);
        }
        ASSERT_TRUE(game.dialog().isIdle()) << line() << " goes on";
    };
    ASSERT_NO_FATAL_FAILURE(lineEnds());

    Inventory& bag = game.inventoryMenu().inventory();
    InventoryObject* ticket = nullptr;
    for (InventoryObject* object : bag.objects())
        ticket = object->name() == KaString("ferry_ticket") ? object : ticket;
    ASSERT_NE(ticket, nullptr);
    bag.Select(ticket);
    EXPECT_EQ(lua("OnWarpObjectHit('pim')"), "");
    advance(100);
    EXPECT_EQ(line(), "PIM_THANKS");
    ASSERT_NO_FATAL_FAILURE(lineEnds());
    EXPECT_EQ(lua(gardenDoor), "");
    advance(1100);
    EXPECT_EQ(current(), "3D/isle/Warp_0102.wp");
}

// The dry lamp's close-up says, as it opens, what the lamp wants and how it is given, or that
// nothing carried gives it; once the lamp has its oil it says nothing.
TEST_F(SampleWalk, TheDryLampsCloseUpSaysWhatItWants)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    const struct {
        std::vector<std::string> conditions;
        const char* notice; // a part of the notice, "" for none
    } kCases[] = {
        {{"visited_gallery", "has_oilcan"}, "pick the oil can, then click the brass cap"},
        {{"visited_gallery"}, "you carry no oil"},
        {{"visited_gallery", "has_oilcan", "lamp_oiled"}, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.notice);
        ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0106.wp", c.conditions));
        game.notifier().Clear();
        EXPECT_EQ(lua("OnWarpObjectHit('lamp')"), "");
        advance(100);
        EXPECT_EQ(game.inventoryMenu().inventory().toolBox().zoomedId(), "lamp");
        if (*c.notice)
            EXPECT_NE(notice().find(c.notice), std::string::npos) << notice();
        else
            EXPECT_EQ(notice(), "");
        game.Unload();
    }
}

// The narrator wishes for something warm as the gallery's cold passes half the gauge only while
// the tea is still to be drunk: once it is drunk (and none can be made again) the cold drains on
// unsaid until the visitor is too cold to stay.
TEST_F(SampleWalk, TheColdWishesForSomethingWarmOnlyUntilTheTeaIsDrunk)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    const struct {
        std::vector<std::string> conditions;
        const char* line; // the line put up as the gauge passes half, "" for none
    } kCases[] = {
        {{"visited_gallery", "has_oilcan"}, "NAR_COLD"},
        {{"visited_gallery", "has_oilcan", "tea_drunk"}, ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(*c.line ? c.line : "none");
        ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0106.wp", c.conditions));
        const uint64_t lines = game.dialog().pushedLineCount();
        EXPECT_EQ(lua("SetHealth(0.505)"), "");
        advance(2000);
        EXPECT_LT(game.health, 0.5f);
        EXPECT_EQ(game.dialog().pushedLineCount(), lines + (*c.line ? 1 : 0));
        if (*c.line) {
            EXPECT_EQ(std::string(game.dialog().currentLine().id.c_str()), c.line);
        }
        game.Unload();
    }
}

// The star chart is read where the shelves give it up and stays there, to be read again from the
// shelves: the torn map that lay with it goes into the bag as it is put down, told by a notice
// that names the map alone, not over the chart being read. Read again, it gives nothing more.
TEST_F(SampleWalk, TheTornMapIsToldOnceTheStarChartIsPutDown)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0104.wp", {}));
    DocumentsBrowser& documents = game.inventoryMenu().documentsBrowser();
    Inventory& bag = game.inventoryMenu().inventory();
    game.notifier().Clear();
    EXPECT_EQ(lua("OnLibraryPuzzleAnswered()"), "");
    advance(100);
    EXPECT_EQ(std::string(documents.shownDocument().c_str()), "star_chart");
    EXPECT_EQ(notice(), "") << "a notice over the chart being read";
    EXPECT_EQ(lua("HideDocument()"), "");
    advance(100);
    EXPECT_EQ(notice(), "A torn map lay with the chart: it is in your bag.");
    EXPECT_EQ(bag.ObjectCount("map_piece"), 1u);

    game.notifier().Clear();
    EXPECT_EQ(lua("OnWarpObjectHit('shlf')"), "");
    advance(100);
    EXPECT_EQ(std::string(documents.shownDocument().c_str()), "star_chart") << "the shelves show the chart again";
    EXPECT_EQ(lua("HideDocument()"), "");
    advance(100);
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(bag.ObjectCount("map_piece"), 1u);
}

// The kitchen's water is the flask's, boiled in the kettle on the lit stove, then poured into the
// teapot: the flask given to the stove is boiled (the stove lit for it when cold) and stays in
// hand; the teapot refuses the flask's water until it has boiled. A bare click on the lit stove
// says what it is for and does not light it anew.
TEST_F(SampleWalk, TheFlaskOfWaterIsBoiledInTheKettleBeforeTheTeapotTakesIt)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    const char* const kitchen = "3D/isle/Warp_0103.wp";
    Inventory& bag = game.inventoryMenu().inventory();
    // The flask carried, taken in hand.
    const auto inHand = [&] {
        if (bag.ObjectCount("water") == 0) {
            EXPECT_EQ(lua("AddToBagWithoutNotification('water')"), "");
        }
        for (InventoryObject* object : bag.objects()) {
            if (object->name() == "water")
                bag.Select(object);
        }
        ASSERT_EQ(std::string(bag.SelectedObjectName().c_str()), "water");
    };
    const auto clicked = [&](const char* thing) {
        game.notifier().Clear();
        EXPECT_EQ(lua(std::string("OnWarpObjectHit('") + thing + "')"), "");
        advance(100);
    };

    // On the cold stove: lit, and the water boiled.
    ASSERT_NO_FATAL_FAILURE(startFrom(kitchen, {"gate_open", "recipe_given"}));
    ASSERT_NO_FATAL_FAILURE(inHand());
    clicked("stov");
    EXPECT_EQ(notice(), "The flask's water boils in the kettle: ready for the tea.");
    EXPECT_EQ(lua("assert(stove_lit and water_boiled)"), "");
    EXPECT_EQ(std::string(bag.SelectedObjectName().c_str()), "water") << "the flask stays in hand";
    clicked("pot");
    EXPECT_TRUE(game.cooking().isAsking());
    EXPECT_EQ(std::string(game.cooking().askedIngredient().c_str()), "pot_water");
    game.cooking().CloseQuestion();
    game.Unload();

    // On the lit stove, a bare click: the stove stays lit, and the flask's water is cold still.
    ASSERT_NO_FATAL_FAILURE(startFrom(kitchen, {"gate_open", "recipe_given", "stove_lit"}));
    ASSERT_NO_FATAL_FAILURE(inHand());
    bag.Select(nullptr);
    ASSERT_EQ(bag.ObjectCount("water"), 1u);
    clicked("stov");
    EXPECT_EQ(notice(), "The stove is lit: its kettle will boil the water for the tea.");
    KaWarp::AnimData* stove = game.currentWarp()->animation("stov");
    ASSERT_NE(stove, nullptr);
    std::set<int> frames;
    for (int t = 0; t < 1000; t += 20) {
        frames.insert(frameOf("stov"));
        advance(20);
    }
    EXPECT_EQ(frames, std::set<int>{int(stove->frameCount) - 1}) << "lit anew";
    ASSERT_NO_FATAL_FAILURE(inHand());
    clicked("pot");
    EXPECT_FALSE(game.cooking().isAsking()) << "the flask's cold water asked for";
    EXPECT_EQ(notice(), "The water is cold: boil it in the kettle on the stove first.");

    // Boiled, poured into the teapot: the next flask from the pump is cold again.
    clicked("stov");
    EXPECT_EQ(lua("assert(water_boiled)"), "");
    EXPECT_EQ(lua("OnAskToResetOrAddIngredientAnswered('tea', 'pot_water', 'add')"), "");
    EXPECT_EQ(bag.ObjectCount("water"), 0u);
    EXPECT_EQ(lua("assert(not water_boiled)"), "");
    game.Unload();
}

// Once Odo has given his recipe he asks whether the player wants another game of dice, which the
// player may refuse: no dice then, no loss told. A game chosen is played for fun: given up with
// the cross, it tells no loss, and the recipe, in the book already, is not told again.
TEST_F(SampleWalk, OdoAsksBeforeAnotherGameOfDice)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0103.wp", {"gate_open", "recipe_given"}));
    PuzzleDices& dices = game.puzzles().dices;
    const KaArray<Question2::Answer*>& answers = game.questions().answers();
    const auto asked = [&] {
        EXPECT_EQ(lua("OnWarpObjectHit('odo')"), "");
        advance(100);
        EXPECT_EQ(std::string(game.dialog().currentLine().id.c_str()), "ODO_AGAIN");
        EXPECT_EQ(lua("OnDialogFinished('ODO_AGAIN')"), "");
        advance(100);
        EXPECT_FALSE(dices.isOpen()) << "the dice before an answer";
        ASSERT_EQ(answers.count(), 2u);
        EXPECT_EQ(answers[0]->id(), "ANS_DICE");
        EXPECT_EQ(answers[1]->id(), "ANS_NO_DICE") << "a way to say no";
    };
    // An answer chosen as its click does.
    const auto answer = [&](unsigned index) {
        KaButtonLayout* button = answers[index]->answerLayout();
        ASSERT_NE(button, nullptr);
        button->onClicked.call();
        advance(100);
        EXPECT_EQ(answers.count(), 0u);
    };
    ASSERT_NO_FATAL_FAILURE(asked());
    game.notifier().Clear();
    const uint64_t lines = game.dialog().pushedLineCount();
    ASSERT_NO_FATAL_FAILURE(answer(1));
    advance(500);
    EXPECT_FALSE(dices.isOpen());
    EXPECT_EQ(game.dialog().pushedLineCount(), lines) << "a line after no";
    EXPECT_EQ(notice(), "");

    ASSERT_NO_FATAL_FAILURE(asked());
    ASSERT_NO_FATAL_FAILURE(answer(0));
    ASSERT_TRUE(dices.isOpen());
    game.notifier().Clear();
    const uint64_t playing = game.dialog().pushedLineCount();
    dices.onQuitButton();
    advance(500);
    EXPECT_FALSE(dices.isOpen());
    EXPECT_EQ(game.dialog().pushedLineCount(), playing) << "a loss told: " << game.dialog().currentLine().id.c_str();
    EXPECT_EQ(notice(), "") << "the recipe told again";
}

// Each new page of the diary is told by a notice as it is written, once: Pim's word on the radio's
// channel, Ines's words (her page and the hatch column's), the chart room. The pages keep the
// story's order whichever came first, with a blank page only where Ines's two pages must begin a
// spread.
TEST_F(SampleWalk, TheDiaryTellsEachNewPageAndKeepsThemInTheStorysOrder)
{
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    const auto pages = [&] {
        std::vector<std::string> names;
        for (const KaString& page : game.inventoryMenu().diary().pages())
            names.push_back(page.c_str());
        return names;
    };
    const auto told = [&](const std::string& chunk) {
        game.notifier().Clear();
        EXPECT_EQ(lua(chunk), "");
        advance(100);
        return notice();
    };

    // The chart room first: its page follows the islet's.
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0104.wp", {}));
    EXPECT_EQ(notice(), "The chart room is noted in your diary.");
    EXPECT_EQ(pages(), (std::vector<std::string>{"d_arrival", "d_islet", "d_chart", "EmptyRight"}));
    EXPECT_EQ(told("ChangeWarp('3D/isle/Warp_0103.wp')"), "");
    advance(1100);
    EXPECT_EQ(told("ChangeWarp('3D/isle/Warp_0104.wp')"), "") << "the chart room noted again";
    advance(1100);
    game.Unload();

    // Then the boathouse: Ines's pages come before the chart room's, Pim's before hers.
    ASSERT_NO_FATAL_FAILURE(startFrom("3D/isle/Warp_0101.wp",
                                      {"visited_jetty", "boathouse_open", "radio_tuned", "chart_noted"}));
    EXPECT_EQ(pages(), (std::vector<std::string>{"d_arrival", "d_islet", "d_chart", "EmptyRight"}));
    EXPECT_EQ(told("OnDocumentClosed('tide_table')"), "Ines's words are noted in your diary.");
    EXPECT_EQ(pages(), (std::vector<std::string>{"d_arrival", "d_islet", "d_tides", "d_code", "d_chart", "EmptyRight"}));
    EXPECT_EQ(told("OnDocumentClosed('tide_table')"), "");
    EXPECT_EQ(told("OnDialogFinished('PIM_RADIO')"), "Ines's radio channel, twenty-three, is noted in your diary.");
    // Ines's pages face each other, her hatch column's on the right.
    EXPECT_EQ(pages(), (std::vector<std::string>{"d_arrival", "d_islet", "d_radio", "EmptyRight", "d_tides", "d_code",
                                                 "d_chart", "EmptyRight"}));
    EXPECT_EQ(told("OnDialogFinished('PIM_RADIO')"), "");
    game.Unload();
}

} // namespace
