// What the sample's story says as it is played through its own scripts: no line, notice, question
// or taking points to what is no longer wanted, and a notice of a taking names only what entered
// the bag.
#include "SampleFiles.h"

#include "foundation/KaCore.h"
#include "game/SampleGameTest.h"
#include "screens/Inventory.h"
#include "screens/InventoryMenu.h"
#include "screens/InventoryObject.h"
#include "screens/Notifier.h"
#include "screens/ToolBox.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace gametest;

namespace {

const std::string kData = KA_SOURCE_DIR "/data";

std::string lowered(std::string text)
{
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

class StoryLines : public SampleGameTest {
protected:
    void TearDown() override
    {
        KaCore::instance()->setLanguage("en");
        SampleGameTest::TearDown();
    }

    // Puts the thing in the bag and takes it in hand.
    void hold(const char* id)
    {
        Inventory& bag = game.inventoryMenu().inventory();
        ASSERT_EQ(lua(std::string("AddToBagWithoutNotification('") + id + "')"), "");
        for (InventoryObject* object : bag.objects()) {
            if (object->name() == id)
                bag.Select(object);
        }
        ASSERT_EQ(std::string(bag.SelectedObjectName().c_str()), id);
    }
};

// A line, notice or question (by its text key) or a taking (by the id of the thing taken) that
// asks for or points to something, and the state of the story, a Lua expression over its
// conditions, in which that something is no longer wanted.
struct Need {
    const char* played;
    const char* gone;
};

const Need kNeeds[] = {
    // How to light the lantern, once it is lit; the sea chest's oil can, once it is out.
    {"ANS_LIGHT", "lamp_oiled"},
    {"PIM_LIGHT", "has_oilcan or lamp_oiled"},
    // The copper wire in the garden and the aerial to mend, once the wire is taken or the aerial
    // mended; the radio's channel, once the radio has reached Ines.
    {"PIM_RADIO", "wire or radio_mended or radio_tuned"},
    {"PIM_RADIO_CHANNEL", "radio_tuned"},
    // The tide to note on Ines's tide table, once noted.
    {"NOTE_TIDE", "tide_noted"},
    {"NOTE_TELESCOPE", "radio_tuned"},
    // Odo's tea against the cold and a bench to drink it on, once it is drunk; the cold, once the
    // lamp is lit.
    {"PIM_BYE", "tea_drunk or lamp_oiled"},
    {"NOTE_BENCH", "tea_drunk"},
    // Odo's recipe and the making of his tea, once the tea is brewed (it can be brewed once):
    // where the recipe is kept, the kettle's water, the flask the pump fills (also while the
    // flask's water is in the teapot).
    {"ODO_HELLO", "recipe_given"},
    {"NAR_TEAPOT", "recipe_given"},
    {"ODO_AGAIN", "tea_brewed"},
    {"NOTE_STOVE", "tea_brewed"},
    {"NOTE_BOILED", "tea_brewed"},
    {"NOTE_POT_UNBOILED", "tea_brewed"},
    {"water", "tea_brewed or in_pot_water"},
};

// Wraps the script functions that put a line, a notice, a question or a taking up, so that each
// call adds its first argument to the global "played", followed by "!" when its need (kNeeds) is
// gone as it plays, then ";".
std::string recorder()
{
    std::string script = "NEEDS = {\n";
    for (const Need& need : kNeeds)
        script += std::string("  [\"") + need.played + "\"] = function() return " + need.gone + " end,\n";
    script += "}\n"
              "played = ''\n"
              "for _, name in ipairs({'DrawText', 'Notify', 'PushAnswer', 'TakeTold'}) do\n"
              "  local original = _G[name]\n"
              "  _G[name] = function(first, ...)\n"
              "    local need = NEEDS[first]\n"
              "    played = played .. first .. ((need and need()) and '!' or '') .. ';'\n"
              "    return original(first, ...)\n"
              "  end\n"
              "end\n";
    return script;
}

// Each line, notice, question and taking that asks for or points to something plays only while
// that something is still wanted, played through the rooms' scripts from states of the story on
// either side of the need: a click on what puts it up, or the answer chosen.
TEST_F(StoryLines, NothingPlayedPointsToWhatIsNoLongerWanted)
{
    const char* const boathouse = "3D/isle/Warp_0101.wp";
    const char* const kitchen = "3D/isle/Warp_0103.wp";
    const std::vector<std::string> pim = {"visited_jetty", "boathouse_open", "ticket_given", "pim_greeted"};
    const std::vector<std::string> odo = {"gate_open", "recipe_given", "stove_lit"};
    const auto with = [](std::vector<std::string> conditions, const std::vector<std::string>& more) {
        conditions.insert(conditions.end(), more.begin(), more.end());
        return conditions;
    };
    const struct Case {
        const char* scene;
        std::vector<std::string> conditions;
        const char* held;   // a thing carried and taken in hand first, "" for none
        const char* action; // Lua the game runs as the player clicks or answers, or as a line ends
        const char* played; // the key or id that must play among what plays, "" for nothing at all
    } kCases[] = {
        {boathouse, pim, "", "OnAnswered('ANS_LIGHT')", "PIM_LIGHT"},
        {boathouse, with(pim, {"has_oilcan"}), "", "OnAnswered('ANS_LIGHT')", "PIM_LIGHT_CAN"},
        // Pim asks what else, then, his line over, offers his questions.
        {boathouse, pim, "", "OnWarpObjectHit('pim') OnDialogFinished('PIM_MORE')", "ANS_LIGHT"},
        {boathouse, with(pim, {"has_oilcan", "lamp_oiled", "story_ended"}), "",
         "OnWarpObjectHit('pim') OnDialogFinished('PIM_MORE')", "ANS_RADIO"},
        {boathouse, pim, "", "OnAnswered('ANS_RADIO')", "PIM_RADIO"},
        {boathouse, with(pim, {"wire"}), "", "OnAnswered('ANS_RADIO')", "PIM_RADIO_CHANNEL"},
        {boathouse, with(pim, {"wire", "radio_mended"}), "", "OnAnswered('ANS_RADIO')", "PIM_RADIO_CHANNEL"},
        {boathouse, with(pim, {"wire", "radio_mended", "radio_tuned"}), "", "OnAnswered('ANS_RADIO')",
         "PIM_RADIO_HEARD"},
        // The circled tide on the tide table's second page, clicked, then clicked again.
        {boathouse, with(pim, {"wire", "radio_mended", "radio_tuned"}), "",
         "OnShowedDocumentButtonValidated('tide_table_zoomed_1', 'button0')", "NOTE_TIDE"},
        {boathouse, with(pim, {"wire", "radio_mended", "radio_tuned", "tide_noted"}), "",
         "OnShowedDocumentButtonValidated('tide_table_zoomed_1', 'button0')", ""},
        {boathouse, pim, "", "OnAnswered('ANS_BYE')", "PIM_BYE"},
        {boathouse, with(pim, {"tea_drunk"}), "", "OnAnswered('ANS_BYE')", "PIM_BYE_LATER"},
        {boathouse, with(pim, {"tea_drunk", "lamp_oiled", "story_ended"}), "", "OnAnswered('ANS_BYE')",
         "PIM_BYE_LATER"},
        {kitchen, odo, "", "OnWarpObjectHit('odo')", "ODO_AGAIN"},
        {kitchen, with(odo, {"tea_brewed"}), "", "OnWarpObjectHit('odo')", "ODO_AGAIN_FUN"},
        {kitchen, odo, "", "OnWarpObjectHit('pump')", "water"},
        {kitchen, with(odo, {"in_pot_water"}), "", "OnWarpObjectHit('pump')", "NOTE_WATER"},
        {kitchen, with(odo, {"tea_brewed"}), "", "OnWarpObjectHit('pump')", ""},
        // A flask carried from before the tea was brewed (a game saved then).
        {kitchen, with(odo, {"tea_brewed"}), "water", "OnWarpObjectHit('stov')", ""},
        {kitchen, with(odo, {"tea_brewed"}), "water", "OnWarpObjectHit('pot')", ""},
        {kitchen, with(odo, {"tea_brewed"}), "", "OnWarpObjectHit('pot')", ""},
        // The tea brewed, then the pump clicked in the same visit.
        {kitchen, odo, "",
         "for _, carried in ipairs({'herb', 'honey', 'water'}) do AddToBagWithoutNotification(carried) end "
         "for _, carried in ipairs({'pot_herb', 'pot_honey', 'pot_water'}) do "
         "OnAskToResetOrAddIngredientAnswered('tea', carried, 'add') end OnWarpObjectHit('pump')",
         "warm_tea"},
        {"3D/isle/Warp_0105.wp", {"hatch_open"}, "", "OnWarpObjectHit('tele')", "NOTE_TELESCOPE"},
        {"3D/isle/Warp_0105.wp", {"hatch_open", "radio_tuned"}, "", "OnWarpObjectHit('tele')",
         "NOTE_TELESCOPE_HEARD"},
        {"3D/isle/Warp_0106.wp", {"visited_gallery"}, "", "OnWarpObjectHit('bnch')", "NOTE_BENCH"},
        {"3D/isle/Warp_0106.wp", {"visited_gallery", "tea_drunk"}, "", "OnWarpObjectHit('bnch')", ""},
    };
    ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
    std::map<std::string, std::string> gone;
    for (const Need& need : kNeeds)
        gone[need.played] = need.gone;
    for (const Case& c : kCases) {
        std::string conditions;
        for (const std::string& condition : c.conditions)
            conditions += condition + " ";
        SCOPED_TRACE(std::string(c.scene) + " with " + conditions + "holding \"" + c.held + "\": " + c.action);
        ASSERT_NO_FATAL_FAILURE(startFrom(c.scene, c.conditions));
        if (*c.held) {
            ASSERT_NO_FATAL_FAILURE(hold(c.held));
        }
        ASSERT_EQ(lua(recorder()), "");
        EXPECT_EQ(lua(c.action), "");
        advance(300);

        std::vector<std::string> played;
        std::istringstream entries(game.context().global("played").toString().c_str());
        for (std::string entry; std::getline(entries, entry, ';');) {
            if (!entry.empty() && entry.back() == '!') {
                entry.pop_back();
                ADD_FAILURE() << entry << " plays once what it points to is no longer wanted (" << gone[entry] << ")";
            }
            played.push_back(entry);
        }
        if (*c.played) {
            EXPECT_NE(std::find(played.begin(), played.end(), c.played), played.end())
                << c.played << " does not play, only: " << ::testing::PrintToString(played);
        } else {
            EXPECT_TRUE(played.empty()) << ::testing::PrintToString(played);
        }
        game.puzzles().closeAll();
        game.Unload();
    }
}

// A thing taken is told by one notice at once, which names what entered the bag (as the bag or
// the tool box names it, in either language) and, of all the things the bag, the tool box and the
// documents name, only those the player already held as the step began (the two shells the bees
// take, the torn map the lens now shows): never a thing that is not in the bag, such as a
// document, read where it lies. Nothing waits behind the notice to come up later, over whatever
// the player opens next. A thing of the room is taken by its click (the name the scene reports to
// the script); the others by the story's answer that gives them, after what leads up to it.
TEST_F(StoryLines, ANoticeOfATakingNamesOnlyWhatEnteredTheBag)
{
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
    for (const char* language : {"en", "fr"}) {
        // What each thing that can be carried, used as a tool or read is called in the language.
        std::map<std::string, std::string> names;
        for (const std::string& file : {"Inventory/Objects/Objects_" + std::string(language) + ".xml",
                                        "Inventory/Objects/" + std::string(language) + "/Tools.xml",
                                        "DocumentsBrowser/Documents/" + std::string(language) + "/Documents.xml"}) {
            const std::map<std::string, std::string> named =
                sample::attributesOf(kData + "/" + file, false, "id", "name");
            ASSERT_FALSE(named.empty()) << file;
            for (const auto& thing : named) {
                // The teapot's names of the ingredients in it ("the water") name nothing carried.
                if (thing.first.rfind("pot_", 0) != 0)
                    names.insert(thing);
            }
        }
        KaCore::instance()->setLanguage(language);
        ASSERT_TRUE(Application::instance()->texts().Load(KaPath(("Texts/" + std::string(language) + ".xml").c_str())));
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(language) + ": " + c.id + " by " + c.take + " after \"" + c.before + "\"");
            ASSERT_NO_FATAL_FAILURE(startFrom(c.scene, c.conditions));
            Inventory& bag = game.inventoryMenu().inventory();
            EXPECT_EQ(lua(c.before), "");
            std::set<std::string> held;
            for (InventoryObject* object : bag.objects())
                held.insert(object->name().c_str());
            for (InventoryObject* tool : bag.toolBox().tools())
                held.insert(tool->name().c_str());
            game.notifier().Clear();
            GameWarp::lastHitObjectName = c.clicked;
            EXPECT_EQ(lua(c.take), "");
            advance(100);
            const std::string told = lowered(notice());
            const std::string name = (c.tool ? bag.toolBox().ObjectName(c.id) : bag.ObjectName(c.id)).c_str();
            ASSERT_NE(name, "");
            EXPECT_EQ(names[c.id], name);
            EXPECT_NE(told.find(lowered(name)), std::string::npos) << "the notice on screen: " << notice();
            for (const auto& thing : names) {
                if (thing.first != c.id && !held.count(thing.first)) {
                    EXPECT_EQ(told.find(lowered(thing.second)), std::string::npos)
                        << "the notice names " << thing.second << ", which did not enter the bag: " << notice();
                }
            }
            const KaArray<Notifier::NotifyData>& waiting = game.notifier().queue();
            EXPECT_EQ(waiting.count(), 0u) << "a notice waits: " << (waiting.count() ? waiting[0].text.c_str() : "");
            game.Unload();
        }
    }
}

} // namespace
