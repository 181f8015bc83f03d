#include "playthrough/Playthrough.h"

#include "puzzles/PuzzleNumbers.h"
#include "puzzles/Puzzles.h"
#include "screens/Document.h"
#include "screens/DocumentsBrowser.h"
#include "screens/Inventory.h"
#include "screens/InventoryObject.h"
#include "screens/Notifier.h"
#include "screens/Recipies.h"
#include "screens/ToolBox.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCheckboxLayout.h"
#include "ui/KaSprite.h"
#include "ui/KaTextLayout.h"
#include "warp/KaWarp.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace {

// The text a markup shows: everything outside its tags.
std::string shownText(const std::string& markup)
{
    std::string text;
    bool inTag = false;
    for (char c : markup) {
        if (c == '<')
            inTag = true;
        else if (c == '>')
            inTag = false;
        else if (!inTag)
            text += c;
    }
    return text;
}

// The names of the elements of a document's root level, in order.
std::vector<std::string> sectionsOf(const TiXmlDocument& document)
{
    std::vector<std::string> names;
    for (const TiXmlElement* element = document.FirstChildElement(); element; element = element->NextSiblingElement())
        names.push_back(element->Value());
    return names;
}

// The "id" attributes of an element's children of that name, in order; with `grandChild`, those
// of what its children's `grandChild` elements hold.
std::vector<std::string> idsOf(const TiXmlElement* element, const char* child, const char* grandChild = nullptr)
{
    std::vector<std::string> ids;
    if (!element)
        return ids;
    for (const TiXmlElement* item = element->FirstChildElement(child); item; item = item->NextSiblingElement(child)) {
        if (!grandChild) {
            ids.push_back(item->Attribute("id") ? item->Attribute("id") : "");
            continue;
        }
        for (const TiXmlElement* inner = item->FirstChildElement(grandChild); inner;
             inner = inner->NextSiblingElement(grandChild)) {
            for (const TiXmlElement* leaf = inner->FirstChildElement(); leaf; leaf = leaf->NextSiblingElement())
                ids.push_back(leaf->Attribute("id") ? leaf->Attribute("id") : "");
        }
    }
    return ids;
}

// Whether one of the items (objects, tools, documents) has that name.
template <typename Item>
bool holds(const std::vector<Item*>& items, const char* name)
{
    return std::any_of(items.begin(), items.end(), [&](Item* item) { return item->name() == KaString(name); });
}

// Whether a notice on screen, or one waiting, shows the text of that key of the text table.
bool noticeShownOrQueued(GameWarp& game, const char* key)
{
    const KaString* text = Application::instance()->texts().value(KaString(key));
    if (!text)
        return false;
    const std::string wanted = shownText(text->c_str());
    Notifier& notifier = game.notifier();
    for (KaLuaGUI* gui : {&notifier.gui(), &notifier.earlierGui()}) {
        KaTextLayout* shown = gui->isLoaded() ? gui->textLayout("text") : nullptr;
        if (shown && std::string(shown->textBlock().text().c_str()) == wanted)
            return true;
    }
    for (const Notifier::NotifyData& queued : notifier.queue()) {
        if (shownText(queued.text.c_str()) == wanted)
            return true;
    }
    return false;
}

// Checks the chart room's save at that path: what the story has done up to the desk, the copper
// wire of the garden, given to the radio, included.
void checkChartRoomSave(const std::string& path)
{
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(path.c_str())) << path << ": " << document.ErrorDesc();

    // The sections in their order, then the globals.
    std::vector<std::string> sections = sectionsOf(document);
    const std::vector<std::string> order = {"GameVersion", "Inventory", "DocumentsBrowser", "Dialog",   "Diary",
                                            "Recipies",    "Cooking",   "WarpName",         "Orientation", "Music",
                                            "HealthValue", "PlayedTime", "PuzzleDisjoncteur"};
    ASSERT_GE(sections.size(), order.size());
    EXPECT_EQ(std::vector<std::string>(sections.begin(), sections.begin() + long(order.size())), order);
    const TiXmlElement* version = document.FirstChildElement("GameVersion");
    EXPECT_STREQ(version->Attribute("major"), "1");
    EXPECT_STREQ(version->Attribute("minor"), "0");

    // One page of eight slots, the objects in slot order, then the four flags, all on.
    const TiXmlElement* inventory = document.FirstChildElement("Inventory");
    int pages = 0;
    for (const TiXmlElement* page = inventory->FirstChildElement("Page"); page; page = page->NextSiblingElement("Page")) {
        ++pages;
        int slots = 0;
        for (const TiXmlElement* slot = page->FirstChildElement("Slot"); slot; slot = slot->NextSiblingElement("Slot"))
            ++slots;
        EXPECT_EQ(slots, 8);
    }
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(idsOf(inventory, "Page", "Slot"),
              (std::vector<std::string>{"oilcan", "warm_tea", "lens", "map_piece"}));
    for (const char* flag : {"YsalineDressable", "CorentilDressable", "MonkDressable", "WartVisible"}) {
        const TiXmlElement* element = inventory->FirstChildElement(flag);
        ASSERT_NE(element, nullptr) << flag;
        EXPECT_STREQ(element->Attribute("value"), "1") << flag;
    }

    EXPECT_EQ(idsOf(document.FirstChildElement("DocumentsBrowser"), "Page", "Slot"),
              (std::vector<std::string>{"tide_table", "star_chart"}));
    // The lines played, in byte order, Odo's word on the first throw's wrong sum among them.
    EXPECT_EQ(idsOf(document.FirstChildElement("Dialog"), "Played"),
              (std::vector<std::string>{"INES_NOTE", "NAR_LOCKED", "NAR_RADIO", "NAR_WELL", "ODO_AGAIN", "ODO_HELLO", "ODO_WIN",
                                        "Ob3328", "Ob3329", "Ob3337", "PIM_ASK", "PIM_BYE", "PIM_HELLO", "PIM_LIGHT",
                                        "PIM_MORE", "PIM_RADIO", "PIM_THANKS"}));
    EXPECT_EQ(idsOf(document.FirstChildElement("Diary"), "Page"),
              (std::vector<std::string>{"d_arrival", "d_islet", "d_radio", "EmptyRight", "d_tides", "d_code", "d_chart",
                                        "EmptyRight"}));
    EXPECT_EQ(idsOf(document.FirstChildElement("Recipies"), "Page"), (std::vector<std::string>{"r_intro", "r_tea"}));
    // The teapot, emptied when the tea was brewed, keeps its entry.
    const TiXmlElement* tea = document.FirstChildElement("Cooking")->FirstChildElement("Cooking");
    ASSERT_NE(tea, nullptr);
    EXPECT_STREQ(tea->Attribute("name"), "tea");
    EXPECT_EQ(tea->FirstChildElement("Ingredient"), nullptr);
    EXPECT_EQ(tea->NextSiblingElement("Cooking"), nullptr);

    EXPECT_STREQ(document.FirstChildElement("WarpName")->Attribute("name"), "3D/isle/Warp_0104.wp");
    const TiXmlElement* orientation = document.FirstChildElement("Orientation");
    EXPECT_EQ(std::strtod(orientation->Attribute("x"), nullptr), 0.0);
    EXPECT_EQ(std::strtod(orientation->Attribute("y"), nullptr), 0.0);
    EXPECT_STREQ(document.FirstChildElement("Music")->Attribute("path"), "Sounds/Musiques/M_Tide.ogg");
    EXPECT_STREQ(document.FirstChildElement("HealthValue")->Attribute("value"), "1.000000");
    EXPECT_GT(std::strtod(document.FirstChildElement("PlayedTime")->Attribute("value"), nullptr), 0.0);
    EXPECT_STREQ(document.FirstChildElement("PuzzleDisjoncteur")->Attribute("State"), "7");

    // The globals: the story's conditions, the dress flags and three strings (the coat worn among
    // them); no function, no table.
    std::map<std::string, std::string> booleans, strings;
    std::vector<std::string> others;
    for (const TiXmlElement* element = document.FirstChildElement("PuzzleDisjoncteur")->NextSiblingElement(); element;
         element = element->NextSiblingElement()) {
        const std::string kind = element->Value();
        const std::string name = element->Attribute("name") ? element->Attribute("name") : "";
        const std::string value = element->Attribute("value") ? element->Attribute("value") : "";
        if (kind == "Boolean")
            booleans[name] = value;
        else if (kind == "String")
            strings[name] = value;
        else
            others.push_back(kind + " " + name);
    }
    std::map<std::string, std::string> expected;
    for (const char* name : {"boathouse_open", "radio_tuned", "has_oilcan", "gate_open", "well_fixed", "hatch_open",
                             "ticket_given", "visited_jetty", "chart_taken", "HAS_LENS", "rope", "she1", "she2", "lens",
                             "DRESS_CORENTIL", "wire", "pim_greeted", "honey_given", "recipe_given", "radio_mended",
                             "well_rope", "stove_lit", "tea_brewed", "ines_noted", "channel_noted", "chart_noted", "tide_noted"})
        expected[name] = "1";
    for (const char* name : {"pim_waiting", "DRESS_YSALINE", "DRESS_MONK", "in_pot_herb", "in_pot_honey", "in_pot_water",
                             "water_boiled"})
        expected[name] = "0";
    EXPECT_EQ(booleans, expected);
    EXPECT_EQ(strings.size(), 3u);
    EXPECT_EQ(strings["coat_worn"], "DRESS_CORENTIL");
    EXPECT_EQ(strings["warpName"], "3D/isle/Warp_0104.wp");
    EXPECT_EQ(strings.count("_VERSION"), 1u);
    EXPECT_EQ(others, std::vector<std::string>{});
}

} // namespace

void Playthrough::chartRoom()
{
    Application* app = application();
    Inventory& inventory = game().inventoryMenu().inventory();
    EXPECT_EQ(global("warpName"), "3D/isle/Warp_0104.wp");

    // The wardrobe offers the three coats; the monk's, chosen in the boathouse, stays chosen
    // until the second coat is put on.
    ASSERT_TRUE(clickFor(385, 112, "[story] OnWarpObjectHit ward"));
    EXPECT_TRUE(noticeShownOrQueued(game(), "NOTE_COATS"));
    clickAt(446, 294);
    ASSERT_TRUE(until("the inventory opens", [&] { return game().inventoryMenu().isOpen(); }));
    KaCheckboxLayout* boxes[3] = {inventory.gui().checkboxLayout("ysaline"), inventory.gui().checkboxLayout("corentil"),
                                  inventory.gui().checkboxLayout("monk")};
    for (KaCheckboxLayout* box : boxes) {
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->isVisible()) << box->name().c_str();
    }
    EXPECT_EQ(boxes[2]->state(), KaCheckboxLayout::activeDisabled);
    EXPECT_EQ(global("DRESS_MONK"), "true");
    size_t from = log.text().size();
    ASSERT_TRUE(clickLayout("the second coat", boxes[1]));
    EXPECT_TRUE(untilLogged("[story] OnDressChanged false true false", from));
    EXPECT_EQ(global("DRESS_CORENTIL"), "true");
    EXPECT_EQ(global("DRESS_YSALINE"), "false");
    EXPECT_EQ(global("DRESS_MONK"), "false");
    EXPECT_EQ(boxes[1]->state(), KaCheckboxLayout::activeDisabled);
    EXPECT_EQ(boxes[2]->state(), KaCheckboxLayout::unactive);
    EXPECT_TRUE(noticeShownOrQueued(game(), "NOTE_COAT2")) << "the coat put on says which it is";
    clickAt(433, 288);
    ASSERT_TRUE(until("the inventory closes", [&] { return !game().inventoryMenu().isOpen(); }));

    // The lens on the sill becomes a tool, shown in the bag too, and the player is told what it
    // gives the bag.
    ASSERT_TRUE(clickFor(95, 175, "[story] OnWarpObjectHit lens"));
    EXPECT_EQ(global("lens"), "true");
    EXPECT_EQ(global("HAS_LENS"), "true");
    EXPECT_TRUE(holds(inventory.toolBox().tools(), "lens"));
    const std::vector<std::string> withLens = carried();
    EXPECT_NE(std::find(withLens.begin(), withLens.end(), "lens"), withLens.end());
    EXPECT_TRUE(noticeShownOrQueued(game(), "NOTE_LENS_TAKEN"));

    // The sliding shelves: seven moves free the middle, the foreground gives the star chart, read
    // at once, and the torn map that lay with it, put into the bag once the chart is put down.
    from = log.text().size();
    clickAt(95, 112);
    PuzzleLibrary& library = game().puzzles().library;
    ASSERT_TRUE(until("the shelves open", [&] { return library.isOpen(); }));
    const float moves[7][2] = {{140, 230}, {180, 230}, {230, 180}, {190, 180}, {140, 100}, {230, 140}, {190, 140}};
    // Each move is a click of its own, the pointer resting on the piece first: a click close
    // on the heels of a move is the second click of a double click, which moves nothing.
    for (const auto& move : moves)
        clickAt(move[0], move[1]);
    clickAt(240, 160);
    ASSERT_TRUE(untilLogged("[story] OnLibraryPuzzleAnswered", from));
    EXPECT_FALSE(library.isOpen());
    const std::vector<std::string> reading = carried();
    EXPECT_EQ(std::find(reading.begin(), reading.end(), "map_piece"), reading.end()) << "the map told over the chart";
    DocumentsBrowser& documents = game().inventoryMenu().documentsBrowser();
    EXPECT_TRUE(holds(documents.documents(), "star_chart"));
    // The chart is shown as it is taken, closed by a click on it, and shown again by the shelves.
    for (int shown = 0; shown < 2; ++shown) {
        if (shown == 1) {
            clickAt(95, 112);
            EXPECT_FALSE(library.isOpen()) << "the emptied shelves show the chart instead of their puzzle";
        }
        ASSERT_TRUE(until("the star chart shows", [&] { return documents.shownDocument() == "star_chart"; }));
        // The player looks at the chart before closing it.
        wait(int(KaHurriedClickGuard::kSecondClickMicroseconds / 1000));
        from = log.text().size();
        clickAt(120, 250);
        ASSERT_TRUE(untilLogged("[story] OnDocumentClosed star_chart", from));
        const std::vector<std::string> bag = carried();
        EXPECT_EQ(std::count(bag.begin(), bag.end(), "map_piece"), 1) << "the torn map, once";
        if (shown == 0) {
            EXPECT_TRUE(noticeShownOrQueued(game(), "NOTE_CHART_LENS")) << "the torn map told as the chart is put down";
        }
    }

    // The column lock, variant 2: two turns up on the right, one down on the left open the hatch.
    from = log.text().size();
    clickAt(192, 112);
    ASSERT_TRUE(until("the column lock opens", [&] { return game().puzzles().capilla.isOpen(); }));
    clickAt(355, 220);
    clickAt(355, 220);
    clickAt(125, 100);
    ASSERT_TRUE(untilLogged("[story] OnColumnaPuzzleAnswered", from));
    ASSERT_TRUE(untilLogged("[story] OnAnimationFinished hatc", from));
    EXPECT_EQ(global("hatch_open"), "true");

    // The in-game menu: the map piece under the magnifier, the diary's code page, the recipe,
    // and the inventory's second page.
    clickAt(446, 294);
    ASSERT_TRUE(until("the inventory opens", [&] { return game().inventoryMenu().isOpen(); }));
    KaCheckboxLayout* loupe = inventory.gui().checkboxLayout("loupe");
    ASSERT_NE(loupe, nullptr);
    EXPECT_TRUE(loupe->isVisible());
    ASSERT_TRUE(clickLayout("the magnifier", loupe));
    EXPECT_EQ(loupe->state(), KaCheckboxLayout::active);
    from = log.text().size();
    ASSERT_TRUE(clickLayout("the slot of the map piece", slotOf("map_piece")));
    ASSERT_TRUE(untilLogged("[story] OnToolBoxZoomLoaded map_piece_zoom", from));
    clickAt(433, 288);
    ASSERT_TRUE(untilLogged("[story] OnToolBoxLeft  map_piece_zoom", from));

    KaLuaGUI& menu = game().inventoryMenu().gui();
    ASSERT_TRUE(clickLayout("the diary button", menu.buttonLayout("diary")));
    ASSERT_TRUE(until("the diary opens", [&] { return game().inventoryMenu().diary().isOpen(); }));
    // Past Pim's page on the radio, the spread of Ines's words.
    clickAt(422, 29);
    clickAt(422, 29);
    ASSERT_TRUE(clickFor(348, 168, "[story] OnDiaryPageButtonValidated d_code button0"));
    EXPECT_TRUE(noticeShownOrQueued(game(), "NOTE_CODE"));
    clickAt(437, 298);
    ASSERT_TRUE(until("the diary closes", [&] { return !game().inventoryMenu().diary().isOpen(); }));

    ASSERT_TRUE(clickLayout("the recipe book button", menu.buttonLayout("recipies")));
    ASSERT_TRUE(until("the recipe book opens", [&] { return game().inventoryMenu().recipies().isOpen(); }));
    ASSERT_TRUE(clickFor(348, 168, "[story] OnRecipiesPageButtonValidated r_tea button0"));
    EXPECT_TRUE(noticeShownOrQueued(game(), "NOTE_RECIPE"));
    clickAt(437, 298);
    ASSERT_TRUE(until("the recipe book closes", [&] { return !game().inventoryMenu().recipies().isOpen(); }));

    // Everything carried shows on the bag's one page.
    for (InventoryObject* object : inventory.objects())
        EXPECT_TRUE(object->isWorldVisible()) << object->name().c_str();
    clickAt(433, 288);
    ASSERT_TRUE(until("the inventory closes", [&] { return !game().inventoryMenu().isOpen(); }));

    // The desk's log book saves the game in slot 3.
    ASSERT_TRUE(clickFor(288, 112, "[story] OnWarpObjectHit desk"));
    EXPECT_TRUE(noticeShownOrQueued(game(), "NOTE_SAVED"));
    checkChartRoomSave(userFile("3.xml"));

    // Up the ladder through the open hatch (the hatch itself lies under the desk's notice, which
    // takes the clicks made on it): the stars of another scene twinkle over the observatory's own
    // still ones, both started by one call (the log check at the end finds no scene lacking them).
    ASSERT_TRUE(clickFor(240, 200, "[story] OnWarpEnter observatory"));
    ASSERT_TRUE(untilSceneSettled("the observatory"));
    ASSERT_NE(game().importedWarp(), nullptr);
    for (KaWarp* scene : {game().importedWarp(), game().currentWarp()}) {
        const KaWarp::AnimData* twinkle = scene->animation("twnk");
        ASSERT_NE(twinkle, nullptr);
        EXPECT_TRUE(twinkle->active);
    }
    EXPECT_EQ(std::string(app->music().path().c_str()), "Sounds/Musiques/M_Quorvale3.wav");
    EXPECT_TRUE(app->music().isPlaying());
    // The compass rose in the floor is told on the way in: which way is north, and what of the
    // floor star faces it.
    EXPECT_TRUE(noticeShownOrQueued(game(), "NOTE_COMPASS"));
}

void Playthrough::observatory()
{
    // The orrery: the big mass levels the first beam, a medium and a small one the second, the
    // last small one the third.
    PuzzlePlanets& planets = game().puzzles().planets;
    clickAt(95, 112);
    ASSERT_TRUE(until("the orrery opens", [&] { return planets.isOpen(); }));
    ASSERT_TRUE(until("the orrery's hint is up", [&] { return game().dialog().currentLine().id == "Ys2741"; }));
    ASSERT_TRUE(until("the orrery's hint is spoken", [&] { return dialogIdle(); }));
    auto counts = [&] {
        return std::to_string(planets.smallCount()) + std::to_string(planets.mediumCount()) +
               std::to_string(planets.bigCount());
    };
    EXPECT_EQ(counts(), "345");
    const int tilted[3] = {-5, -5, -2};
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_EQ(planets.axes()[unsigned(axis)]->computeBalance(), tilted[axis]) << axis;
    const size_t from = log.text().size();
    const struct {
        float box[2], slot[2];
        const char* counts;
    } placements[] = {{{437, 166}, {261, 268}, "344"},
                      {{437, 214}, {261, 231}, "334"},
                      {{437, 262}, {288, 231}, "234"},
                      {{437, 262}, {261, 194}, "134"}};
    for (const auto& placement : placements) {
        clickAt(placement.box[0], placement.box[1]);
        clickAt(placement.slot[0], placement.slot[1]);
        EXPECT_EQ(counts(), placement.counts);
    }
    ASSERT_TRUE(untilLogged("[story] OnPuzzlePlanetsAnswered", from));
    EXPECT_FALSE(planets.isOpen());

    // The sky dial: the counter is dead until the rings stand on their marks; then twelve
    // years wind it.
    PuzzleAstralTheme& dial = game().puzzles().astral;
    clickAt(192, 112);
    ASSERT_TRUE(until("the sky dial opens", [&] { return dial.isOpen(); }));
    // The check box that shows the marks bears their name beside it, and the help says to tick
    // it.
    KaTextLayout* marks = dial.textLayout("marksLabel");
    KaTextLayout* rule = dial.textLayout("rule");
    KaLayout* markBox = dial.layout("helpButton");
    ASSERT_TRUE(marks && rule && markBox);
    EXPECT_STREQ(marks->textBlock().text().c_str(), "Marks");
    const std::pair<float, float> label = centreOf(*marks), box = centreOf(*markBox);
    EXPECT_LT(std::hypot(label.first - box.first, label.second - box.second), 40.0f) << "the label sits by its box";
    EXPECT_NE(std::string(rule->textBlock().text().c_str()).find("tick Marks"), std::string::npos);
    clickAt(442, 224);
    ASSERT_TRUE(until("the dial's hint is up", [&] { return game().dialog().currentLine().id == "Ys2739"; }));
    EXPECT_EQ(dial.tens() * 10 + dial.units(), 0);
    ASSERT_TRUE(until("the dial's hint is spoken", [&] { return dialogIdle(); }));
    // A player's pause once the box has gone, before the quick clicks on the rings.
    wait(kPauseMilliseconds);
    const int rows[PuzzleAstralTheme::kQuadrantCount] = {286, 245, 203, 162, 120, 78};
    int steps[PuzzleAstralTheme::kQuadrantCount];
    int total = 0;
    for (int i = 0; i < PuzzleAstralTheme::kQuadrantCount; ++i) {
        const int solution = int(puzzleNumber(dial.value("quadrant" + KaString(i) + "Solution")));
        steps[i] = (((solution - dial.angle(i)) / 45) % 8 + 8) % 8;
        total += steps[i];
    }
    if (total == 0)
        steps[0] = 8;
    for (int i = 0; i < PuzzleAstralTheme::kQuadrantCount; ++i) {
        for (int k = 0; k < steps[i]; ++k)
            click(38, float(rows[i]));
    }
    wait(300);
    ASSERT_TRUE(dial.isAligned());
    for (int i = 0; i < PuzzleAstralTheme::kQuadrantCount; ++i)
        EXPECT_FALSE(dial.buttonLayout("button" + KaString(i))->isVisible()) << i;
    size_t won = log.text().size();
    clickAt(442, 224);
    clickAt(442, 224);
    clickAt(394, 224);
    EXPECT_TRUE(untilLogged("Won\n", won));
    ASSERT_TRUE(untilLogged("[story] OnAstralThemePuzzleAnswered", won));
    ASSERT_TRUE(until("the dial's last line is up", [&] { return game().dialog().currentLine().id == "Ys1103"; }));
    ASSERT_TRUE(until("the dial's line is spoken", [&] { return dialogIdle(); }));

    // The floor star: every quadrant turned home, one turn at a time.
    PuzzlePentagram& star = game().puzzles().pentagram;
    clickAt(385, 104); // on the star, low in its cell
    ASSERT_TRUE(until("the floor star opens", [&] { return star.isOpen(); }));
    // The player looks at the star before the first turn.
    wait(kPauseMilliseconds);
    // The turn buttons, in a column left of the figure, the top wedge's first.
    const float buttons[PuzzlePentagram::kQuadrantCount] = {260, 210, 160, 110, 60};
    int turns[PuzzlePentagram::kQuadrantCount];
    total = 0;
    for (int i = 0; i < PuzzlePentagram::kQuadrantCount; ++i) {
        turns[i] = (5 - star.turns(i) % 5) % 5;
        total += turns[i];
    }
    if (total == 0)
        turns[0] = 5;
    won = log.text().size();
    // A turn takes 100 ms; a click while one runs is lost. Nothing moves but the quadrant, so
    // the clock goes on in long steps.
    for (int i = 0; i < PuzzlePentagram::kQuadrantCount; ++i) {
        for (int k = 0; k < turns[i]; ++k) {
            click(52, buttons[i]);
            for (int rest = 0; rest < 4; ++rest) {
                clock.advanceMilliseconds(90);
                turn();
            }
        }
    }
    EXPECT_TRUE(untilLogged("Won\n", won));
    ASSERT_TRUE(untilLogged("[story] OnPentagramPuzzleAnswered", won));
    EXPECT_TRUE(noticeShownOrQueued(game(), "NOTE_CLOCK"));
    EXPECT_EQ(global("orrery_set"), "true");
    EXPECT_EQ(global("dial_set"), "true");
    EXPECT_EQ(global("star_set"), "true");

    // The telescope narrows the view and raises it; a second click lowers it again.
    KaWarp* scene = game().currentWarp();
    auto fieldOfView = [&] { return scene->camera().fov * 180.0f / 3.14159265f; };
    ASSERT_TRUE(clickFor(288, 112, "[story] OnWarpObjectHit tele"));
    EXPECT_NEAR(fieldOfView(), 25.0f, 1e-3);
    // Narrowed and raised by 10 degrees to the sky, the view through the telescope answers a
    // click anywhere, even in its top corner, at (20, 300), on the dark round its field.
    ASSERT_TRUE(clickFor(20, 300, "[story] OnWarpObjectHit view"));
    EXPECT_NEAR(fieldOfView(), 45.0f, 1e-3);

    // On into the lantern gallery.
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpLeave observatory"));
    ASSERT_TRUE(untilLogged("[story] OnWarpEnter gallery", won));
}
