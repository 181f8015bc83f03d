#include "playthrough/Playthrough.h"

#include "game/Confirm.h"
#include "game/LoadingMenu.h"
#include "game/RotationAnim.h"
#include "media/Ka3DTexture.h"
#include "screens/Document.h"
#include "screens/DocumentsBrowser.h"
#include "screens/Recipies.h"
#include "screens/ToolBox.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaCurveAnim2.h"
#include "ui/KaSpriteLayout.h"
#include "ui/KaTextLayout.h"
#include "warp/KaWarp.h"

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>

namespace {

// The numbers a story event logged after `from`, in order ("[story] <event> <number>").
std::vector<double> loggedNumbers(const std::string& text, const std::string& event, size_t from)
{
    std::vector<double> numbers;
    const std::string prefix = "[story] " + event + " ";
    for (size_t at = text.find(prefix, from); at != std::string::npos; at = text.find(prefix, at + 1))
        numbers.push_back(std::strtod(text.c_str() + at + prefix.size(), nullptr));
    return numbers;
}

// The "id" of every element of that kind under the section, in document order.
std::vector<std::string> savedIds(const TiXmlDocument& save, const char* section, const char* kind)
{
    std::vector<std::string> ids;
    // Depth first, in document order.
    std::function<void(const TiXmlElement*)> visit = [&](const TiXmlElement* element) {
        if (element->ValueStr() == kind && element->Attribute("id"))
            ids.push_back(element->Attribute("id"));
        for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
            visit(child);
    };
    if (const TiXmlElement* root = save.FirstChildElement(section))
        for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement())
            visit(child);
    return ids;
}

} // namespace

void Playthrough::gallery()
{
    Application* app = application();
    GameWarp& g = game();
    KaLuaGUI& inGame = g.inGameGUI();
    KaLayout* gauge = inGame.layout("healthEmpty");
    ASSERT_NE(gauge, nullptr);
    ASSERT_TRUE(until("the lantern gallery is entered", [&] { return global("warpName") == "3D/isle/Warp_0106.wp"; }));
    ASSERT_TRUE(untilLogged("[story] OnWarpEnter gallery", 0));
    const size_t entered = log.text().rfind("[story] OnWarpEnter gallery");

    // P10: the dawn strip plays over the gallery, its second page fading in over the first,
    // which stays whole under it until the second is whole: the gallery never shows between.
    BD& strips = g.comicStrips();
    EXPECT_EQ(std::string(strips.stripName().c_str()), "dawn");
    EXPECT_EQ(strips.pageCount(), 2);
    float firstPageLowest = 1.0f;
    float secondPageHighest = 0.0f;
    float healthUnderStrip = g.health;
    ASSERT_TRUE(until("the dawn strip plays to its end",
                      [&] {
                          if (strips.isSequenceActive())
                              healthUnderStrip = std::min(healthUnderStrip, g.health);
                          if (strips.isSequenceActive() && strips.pageIndex() == 1 && strips.fade().isRunning()) {
                              firstPageLowest = std::min(firstPageLowest, strips.pageSprite(0).opacity());
                              secondPageHighest = std::max(secondPageHighest, strips.pageSprite(1).opacity());
                          }
                          return !strips.isSequenceActive();
                      },
                      60.0));
    EXPECT_GT(secondPageHighest, 0.1f) << "the second page fades in";
    EXPECT_EQ(firstPageLowest, 1.0f) << "the first page stays whole under the second fading in";
    ASSERT_TRUE(untilSceneSettled("the lantern gallery"));

    // The gauge stands full while the strip is read; then the cold drains it in ticks of 100 ms.
    EXPECT_FLOAT_EQ(healthUnderStrip, 1.0f) << "the cold drained the gauge under the strip";
    EXPECT_TRUE(gauge->isWorldVisible()) << "the gauge is shown in the gallery";
    EXPECT_FALSE(g.healthTimer().isStopped());
    EXPECT_FLOAT_EQ(g.healthRate, 0.01f);
    std::vector<float> health;
    for (int turns = 0; turns < 1000 / kTurnMilliseconds; ++turns) {
        const float before = g.health;
        wait(kTurnMilliseconds);
        if (g.health != before)
            health.push_back(g.health);
    }
    EXPECT_EQ(health.size(), 10u) << "one tick each 100 ms";
    for (size_t i = 1; i < health.size(); ++i)
        EXPECT_LT(health[i], health[i - 1]) << "tick " << i;

    // The narrator speaks of the cold at half the gauge, when no strip covers the line; at
    // nothing the visitor is too cold to stay and goes back down to the observatory.
    // The cold's long stretches pass in steps of one tick of the gauge.
    const auto coldUntil = [&](const char* step, const std::function<bool()>& done) {
        for (int ticks = 0; ticks < 1200 && !done(); ++ticks) {
            clock.advanceMilliseconds(100);
            turn();
        }
        EXPECT_TRUE(done()) << "step did not happen: " << step << "\n" << lastLogLines();
        return done();
    };
    ASSERT_TRUE(coldUntil("the narrator speaks of the cold", [&] { return g.dialog().currentLine().id == "NAR_COLD"; }));
    EXPECT_FALSE(strips.isSequenceActive());
    EXPECT_LE(g.health, 0.5f);
    EXPECT_GT(g.health, 0.45f);
    // The lamp's close-up, where the gauge is not shown, holds the cold; closed, the cold drains
    // on until the visitor is too cold to stay.
    ASSERT_TRUE(until("the narrator is silent", [&] { return dialogIdle(); }, 10.0));
    const size_t frozen = log.text().size();
    ASSERT_TRUE(clickFor(240, 112, "[story] OnToolBoxZoomLoaded lamp"));
    KaLayout* toolBox = g.inventoryMenu().inventory().toolBox().gui().layout("toolBox");
    ASSERT_NE(toolBox, nullptr);
    EXPECT_TRUE(toolBox->isWorldVisible());
    const float atTheLamp = g.health;
    wait(5000);
    EXPECT_FLOAT_EQ(g.health, atTheLamp) << "the cold drained the gauge in the lamp's close-up";
    ASSERT_TRUE(clickFor(446, 294, "[story] OnToolBoxLeft"));
    EXPECT_FALSE(toolBox->isWorldVisible());
    ASSERT_TRUE(coldUntil("the gauge is empty", [&] { return g.health <= 0.0f; }));
    ASSERT_TRUE(until("the narrator says it is too cold", [&] { return g.dialog().currentLine().id == "NAR_FROZEN"; }));
    ASSERT_TRUE(untilLogged("[story] OnWarpEnter observatory", frozen, 20.0));
    EXPECT_TRUE(inOrder(log.text(), {"[story] OnToolBoxLeft", "[story] OnHealthChanged 0\n",
                                     "[story] OnDialogFinished NAR_FROZEN", "[story] OnWarpLeave gallery"}, frozen))
        << lastLogLines();
    // The drain, from the full gauge of the entry to nothing, is logged once a tenth, not at
    // every tick.
    const std::vector<double> logged = loggedNumbers(log.text(), "OnHealthChanged", entered);
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.front(), 1.0);
    EXPECT_EQ(logged.back(), 0.0);
    for (size_t i = 1; i < logged.size(); ++i)
        EXPECT_LT(std::ceil(logged[i] * 10), std::ceil(logged[i - 1] * 10)) << "line " << i << ": " << logged[i];
    EXPECT_FALSE(toolBox->isWorldVisible());
    EXPECT_TRUE(g.healthTimer().isStopped());
    EXPECT_FALSE(gauge->isWorldVisible()) << "the gauge stays in the gallery";
    ASSERT_TRUE(untilSceneSettled("the observatory"));

    // Back up, the gauge is full again, and no strip plays a second time.
    const size_t again = log.text().size();
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpEnter gallery"));
    EXPECT_FALSE(strips.isSequenceActive());
    ASSERT_TRUE(untilSceneSettled("the lantern gallery"));
    EXPECT_TRUE(gauge->isWorldVisible());
    EXPECT_FALSE(g.healthTimer().isStopped());
    EXPECT_GT(g.health, 0.95f);
    EXPECT_EQ(log.text().find("[story] OnDialogFinished NAR_COLD", again), std::string::npos) << "not yet at half";
    ASSERT_TRUE(until("the narrator is silent", [&] { return dialogIdle(); }, 10.0));

    // The warm tea, given to the bench, warms the visitor up again, which a notice says.
    ASSERT_TRUE(selectCarried("warm_tea"));
    ASSERT_TRUE(clickFor(95, 112, "[story] OnHealthChanged 1\n"));
    EXPECT_GT(g.health, 0.99f) << "the gauge is full again, and the cold goes on draining it";
    for (const std::string& id : carried())
        EXPECT_NE(id, "warm_tea") << "the tea was drunk";
    ASSERT_TRUE(until("the tea's warmth is told", [&] { return noticeShows("The hot tea warms you"); }, kNoticeSeconds));

    // The lamp: the oil can on its cap oils it, and leaving the tool box lights it. Held in the
    // bag, the can is picked in the lamp's tool box, opened by a quick double click whose second
    // click uses no tool on the close-up under it.
    ASSERT_TRUE(selectCarried("oilcan"));
    const size_t opened = log.text().size();
    moveTo(240, 112);
    wait(kPauseMilliseconds);
    for (int i = 0; i < 2; ++i) {
        press(240, 112);
        wait(40);
        release(240, 112);
        wait(40);
    }
    ASSERT_TRUE(untilLogged("[story] OnToolBoxZoomLoaded lamp", opened));
    wait(kPauseMilliseconds);
    EXPECT_EQ(log.text().find("[story] OnToolObjectCombined", opened), std::string::npos) << lastLogLines();
    ToolBox& tools = g.inventoryMenu().inventory().toolBox();
    InventoryObject* oilcan = nullptr;
    for (InventoryObject* tool : tools.tools())
        if (tool->name() == "oilcan")
            oilcan = tool;
    ASSERT_NE(oilcan, nullptr);
    EXPECT_EQ(tools.selectedTool(), oilcan) << "the tool held in the bag";
    ASSERT_TRUE(clickLayout("the oil can's slot", oilcan));
    EXPECT_EQ(tools.selectedTool(), oilcan);
    KaSpriteLayout* look = oilcan->gui().spriteLayout("upLayout");
    ASSERT_TRUE(look && look->texture());
    EXPECT_NE(std::string(look->texture()->name().c_str()).find("Inventory/Objects/oilcanOver.png"), std::string::npos)
        << "the selected tool shows its Over picture";
    const size_t lit = log.text().size();
    ASSERT_TRUE(clickLayout("the lamp's oil cap", tools.zoomGui().buttonLayout("button0")));
    ASSERT_TRUE(untilLogged("[story] LightLamp", lit));
    EXPECT_TRUE(inOrder(log.text(),
                        {"[story] OnToolObjectCombined oilcan lamp button0", "[story] OnToolBoxLeft oilcan lamp",
                         "[story] LightLamp"},
                        lit))
        << lastLogLines();
    EXPECT_EQ(global("lamp_oiled"), "true");
    EXPECT_EQ(carried(), (std::vector<std::string>{"lens", "map_piece"}))
        << "all but the lens and the map, kept for Look closer, was used";
    EXPECT_TRUE(g.healthTimer().isStopped());
    EXPECT_FALSE(gauge->isWorldVisible());
    EXPECT_TRUE(g.isMoviePlaying());
    EXPECT_FALSE(g.isRunning());
    EXPECT_FALSE(app->music().isPlaying()) << "the movie stops the music";

    // The movie: a click shows the skip button, which ends it; the narrator's last line is heard
    // over the lit gallery, and once it has closed the closing strip shows its sunrise page
    // whole, with nothing laid over it; when the strip ends the story ends and the boards close
    // toward the main menu, the gallery's night not seen again.
    KaLayout* skip = inGame.layout("skipVideoButton");
    ASSERT_NE(skip, nullptr);
    EXPECT_FALSE(skip->isVisible());
    clickAt(240, 160);
    EXPECT_TRUE(skip->isVisible());
    const size_t ended = log.text().size();
    ASSERT_TRUE(clickFor(427, 32, "[story] OnMovieFinished Videos/Lantern.ogv"));
    ASSERT_TRUE(until("the closing line is up", [&] { return g.dialog().currentLine().id == "NAR_END"; }));
    EXPECT_FALSE(strips.isSequenceActive()) << "the strip waits for the line";
    // The lamp's close-up closed again over the ending (as the tool box does once the lamp is
    // oiled) lights nothing more: the movie is not played again.
    {
        lua_State* L = application()->game().context().state();
        ASSERT_NE(L, nullptr);
        ASSERT_EQ(luaL_dostring(L, "ShowToolBox('lamp') HideBox()"), 0) << lua_tostring(L, -1);
        EXPECT_EQ(log.text().find("[story] LightLamp", ended), std::string::npos) << lastLogLines();
        EXPECT_FALSE(g.isMoviePlaying()) << "the closing movie played a second time";
    }
    ASSERT_TRUE(untilLogged("[story] OnDialogFinished NAR_END", ended, 15.0));
    ASSERT_TRUE(until("the closing strip shows", [&] { return strips.isSequenceActive(); }));
    EXPECT_EQ(std::string(strips.stripName().c_str()), "end");
    EXPECT_EQ(strips.pageCount(), 1);
    bool lineOverStrip = false;
    ASSERT_TRUE(until("the closing strip ends",
                      [&] {
                          if (!strips.isSequenceActive())
                              return true;
                          // The place of the line's box may still be held, the box gone.
                          lineOverStrip = lineOverStrip || !g.dialog().isIdle();
                          return false;
                      },
                      30.0));
    EXPECT_FALSE(lineOverStrip) << "no line is laid over the closing page";
    const KaLuaGUI& boards = app->transition().gui();
    ASSERT_TRUE(until("the boards close toward the menus", [&] {
        return boards.layoutPositionLinearAnimation("portraitClosePlancheHaut")->isRunning() ||
               boards.layoutPositionLinearAnimation("portraitClosePlancheBas")->isRunning();
    }));
    EXPECT_TRUE(dialogIdle()) << "no line follows the strip";
    ASSERT_TRUE(until("the main menu shows after the end",
                      [&] { return app->mainMenu().isShown() && !app->transition().isVisible(); }));
    EXPECT_TRUE(inOrder(log.text(),
                        {"[story] OnMovieFinished Videos/Lantern.ogv", "[story] OnDialogFinished NAR_END",
                         "[story] OnStripFinished end", "[story] Unload"},
                        ended))
        << lastLogLines();
    EXPECT_FALSE(g.isMoviePlaying());
    const std::string end = log.text().substr(ended);
    EXPECT_EQ(end.find("[story] OnMovieFinished"), end.rfind("[story] OnMovieFinished")) << "the movie ends once";
    TiXmlDocument save;
    ASSERT_TRUE(save.Parse(readUserFile("save.xml").c_str())) << "save.xml";
    const TiXmlElement* scene = save.FirstChildElement("WarpName");
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(scene->Attribute("name"), "3D/isle/Warp_0106.wp");
    // The continuation save keeps the ended story: Continue finds the gallery with its lamp
    // lit and turning, no cold, and the narrator saying the story is over; the lamp opens
    // nothing more.
    KaButtonLayout* continueButton = app->mainMenu().gui().buttonLayout("continueGameButton");
    ASSERT_NE(continueButton, nullptr);
    EXPECT_EQ(continueButton->state(), KaButtonLayout::Up);
    const size_t continued = log.text().size();
    clickAt(240, 175);
    ASSERT_TRUE(untilLogged("[story] OnWarpEnter gallery", continued));
    ASSERT_TRUE(untilSceneSettled("the lantern gallery"));
    ASSERT_TRUE(until("the boards open on the gallery", [&] { return !app->transition().isVisible(); }));
    EXPECT_EQ(global("story_ended"), "true");
    EXPECT_FALSE(strips.isSequenceActive());
    EXPECT_TRUE(g.healthTimer().isStopped());
    KaLayout* gaugeAfter = inGame.layout("healthEmpty");
    ASSERT_NE(gaugeAfter, nullptr);
    EXPECT_FALSE(gaugeAfter->isWorldVisible());
    KaWarp::AnimData* beam = g.currentWarp()->animation("beam");
    ASSERT_NE(beam, nullptr);
    EXPECT_TRUE(beam->active) << "the lamp turns";
    ASSERT_TRUE(until("the narrator says the story is over", [&] { return g.dialog().currentLine().id == "NAR_AFTER"; }));
    ASSERT_TRUE(until("the narrator is silent", [&] { return dialogIdle(); }, 15.0));
    const size_t clicked = log.text().size();
    ASSERT_TRUE(clickFor(240, 112, "[story] OnWarpObjectHit lamp"));
    wait(500);
    EXPECT_EQ(log.text().find("[story] OnToolBoxZoomLoaded", clicked), std::string::npos) << lastLogLines();
    wait(5000);
    EXPECT_EQ(log.text().find("[story] OnHealthChanged", continued), std::string::npos) << "no cold after the end";
    // The narrator has said the story is over: down to the observatory and back up, the gallery
    // is silent.
    const uint64_t linesTold = g.dialog().pushedLineCount();
    ASSERT_TRUE(clickFor(385, 208, "[story] OnWarpEnter observatory"));
    ASSERT_TRUE(untilSceneSettled("the observatory"));
    ASSERT_TRUE(clickFor(230, 208, "[story] OnWarpEnter gallery"));
    ASSERT_TRUE(untilSceneSettled("the lantern gallery"));
    wait(1000);
    EXPECT_EQ(g.dialog().pushedLineCount(), linesTold) << "the story's end is told once";
    EXPECT_TRUE(dialogIdle());

    // Back to the main menu by the in-game menu.
    clickAt(446, 294);
    ASSERT_TRUE(until("the inventory opens", [&] { return !g.isRunning(); }));
    ASSERT_TRUE(clickLayout("the main-menu button", g.inventoryMenu().gui().buttonLayout("mainMenuButton")));
    ASSERT_TRUE(until("the main menu shows", [&] { return app->mainMenu().isShown() && !app->transition().isVisible(); }));
}

void Playthrough::loadMenu()
{
    Application* app = application();
    LoadingMenu& menu = app->loadingMenu();
    TiXmlDocument slot;
    ASSERT_TRUE(slot.Parse(readUserFile("3.xml").c_str())) << "3.xml";

    // P11: the only save slot comes first in the strip, with its title.
    clickAt(240, 139);
    ASSERT_TRUE(until("the load menu shows", [&] { return menu.isShown() && !app->transition().isVisible(); }));
    ASSERT_EQ(menu.slots().count(), 11u);
    EXPECT_EQ(std::string(menu.slots()[0]->name.c_str()), "3");
    for (unsigned i = 0; i < menu.slots().count(); ++i)
        EXPECT_EQ(menu.slots()[i]->button()->state(), i == 0 ? KaButtonLayout::Up : KaButtonLayout::Disabled)
            << menu.slots()[i]->name.c_str();
    KaTextLayout* title = menu.gui().textLayout("text");
    ASSERT_NE(title, nullptr);
    const KaString* saveTitle = app->texts().value("Save3");
    ASSERT_NE(saveTitle, nullptr);
    // The text layout keeps the words of the title's markup.
    const std::string words = title->textBlock().text().c_str();
    const std::string markup = saveTitle->c_str();
    EXPECT_FALSE(words.empty());
    EXPECT_EQ(markup.substr(markup.size() - std::min(markup.size(), words.size())), words) << markup;

    // A drag slides the strip one slot to the left, a drag back one slot back.
    KaLayout* strip = menu.gui().layout("slots");
    ASSERT_NE(strip, nullptr);
    const float home = strip->userPosition().x;
    drag({{240, 176}, {215, 176}, {190, 176}, {165, 176}, {140, 176}});
    wait(300);
    EXPECT_EQ(menu.currentIndex(), 1u);
    EXPECT_NEAR(strip->userPosition().x, home - 0.3f, 1e-4f);
    EXPECT_STREQ(title->textBlock().text().c_str(), "") << "slot 0 has no save";
    drag({{140, 176}, {165, 176}, {190, 176}, {215, 176}, {240, 176}});
    wait(300);
    EXPECT_EQ(menu.currentIndex(), 0u);
    EXPECT_NEAR(strip->userPosition().x, home, 1e-4f);
    EXPECT_EQ(title->textBlock().text().c_str(), words);
    KaLayout* box = menu.confirm().gui().layout("confirm");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible()) << "a drag that slides is no click";

    // The slot asks, and yes plays it behind the boards.
    clickAt(240, 176);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(std::string(menu.chosenFile().c_str()), "3.xml");
    ASSERT_TRUE(clickLayout("the load box's yes", menu.confirm().gui().buttonLayout("yes")));
    const size_t loaded = log.text().size();
    ASSERT_TRUE(untilLogged("[story] OnWarpEnter chartroom", loaded));
    ASSERT_TRUE(untilSceneSettled("the chart room"));
    ASSERT_TRUE(until("the boards open on the chart room", [&] { return !app->transition().isVisible(); }));

    // Everything the slot holds is back, in a fresh script state.
    GameWarp& g = game();
    InventoryMenu& menus = g.inventoryMenu();
    EXPECT_EQ(carried(), savedIds(slot, "Inventory", "Object"));
    std::vector<std::string> documents;
    for (Document* document : menus.documentsBrowser().documents())
        documents.push_back(document->name().c_str());
    EXPECT_EQ(documents, savedIds(slot, "DocumentsBrowser", "Document"));
    std::vector<std::string> played;
    for (const KaString& id : g.dialog().playedLines())
        played.push_back(id.c_str());
    EXPECT_EQ(played, savedIds(slot, "Dialog", "Played"));
    EXPECT_EQ(diaryPages(), savedIds(slot, "Diary", "Page"));
    std::vector<std::string> recipes;
    for (const KaString& page : menus.recipies().pages())
        recipes.push_back(page.c_str());
    EXPECT_EQ(recipes, savedIds(slot, "Recipies", "Page"));
    Inventory& bag = menus.inventory();
    const TiXmlElement* inventory = slot.FirstChildElement("Inventory");
    ASSERT_NE(inventory, nullptr);
    const std::pair<const char*, bool> dress[] = {{"YsalineDressable", bag.ysalineDressable()},
                                                  {"CorentilDressable", bag.corentilDressable()},
                                                  {"MonkDressable", bag.monkDressable()},
                                                  {"WartVisible", bag.wartVisible()}};
    for (const auto& flag : dress) {
        const TiXmlElement* element = inventory->FirstChildElement(flag.first);
        ASSERT_NE(element, nullptr) << flag.first;
        EXPECT_EQ(std::string(element->Attribute("value")) == "1", flag.second) << flag.first;
    }
    int globals = 0;
    for (const TiXmlElement* element = slot.FirstChildElement(); element; element = element->NextSiblingElement()) {
        const std::string kind = element->ValueStr();
        const char* name = element->Attribute("name");
        const char* value = element->Attribute("value");
        if (!name || !value || (kind != "Boolean" && kind != "String" && kind != "Number"))
            continue;
        ++globals;
        if (kind == "Boolean")
            EXPECT_EQ(global(name), std::string(value) == "1" ? "true" : "false") << name;
        else if (kind == "String")
            EXPECT_EQ(global(name), value) << name;
        else
            EXPECT_DOUBLE_EQ(std::strtod(global(name).c_str(), nullptr), std::strtod(value, nullptr)) << name;
    }
    EXPECT_GT(globals, 10);
    EXPECT_EQ(global("warpName"), "3D/isle/Warp_0104.wp");
    for (const char* later : {"lamp_oiled", "visited_gallery", "orrery_set"})
        EXPECT_EQ(global(later), "nil") << later << " belongs to the game played after the slot was saved";

    // The tools are not in the save: the tool box's story script gives them back.
    EXPECT_EQ(inventory->FirstChildElement("ZoomInventory"), nullptr);
    std::vector<std::string> tools;
    for (InventoryObject* tool : bag.toolBox().tools())
        tools.push_back(tool->name().c_str());
    EXPECT_EQ(tools, (std::vector<std::string>{"oilcan", "lens"}));
}

void Playthrough::leaveAndQuit()
{
    Application* app = application();
    GameWarp& g = game();

    // P12: the in-game menu's main-menu button saves before the boards close.
    clickAt(446, 294);
    ASSERT_TRUE(until("the inventory opens", [&] { return !g.isRunning(); }));
    const size_t left = log.text().size();
    ASSERT_TRUE(clickLayout("the main-menu button", g.inventoryMenu().gui().buttonLayout("mainMenuButton")));
    EXPECT_TRUE(app->transition().isVisible()) << "the boards are still closing";
    TiXmlDocument save;
    ASSERT_TRUE(save.Parse(readUserFile("save.xml").c_str())) << "save.xml";
    const TiXmlElement* scene = save.FirstChildElement("WarpName");
    ASSERT_NE(scene, nullptr);
    EXPECT_STREQ(scene->Attribute("name"), "3D/isle/Warp_0104.wp");
    ASSERT_TRUE(until("the main menu shows", [&] { return app->mainMenu().isShown() && !app->transition().isVisible(); }));
    EXPECT_NE(log.text().find("[story] Unload", left), std::string::npos) << lastLogLines();

    // A new game asks first, as a game can be continued; no deletes nothing.
    const Confirm& question = app->mainMenu().confirm();
    KaLayout* box = question.gui().layout("confirm");
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    clickAt(240, 210);
    EXPECT_TRUE(box->isVisible());
    clickAt(300, 128);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(app->mainMenu().isShown());
    EXPECT_EQ(log.text().find("[KaFile::DeleteFile]", left), std::string::npos) << lastLogLines();
    EXPECT_FALSE(readUserFile("save.xml").empty());
    EXPECT_FALSE(readUserFile("3.xml").empty());

    // Quit ends the loop; the program ends with 0 and writes its options.
    clickAt(240, 69);
    EXPECT_TRUE(window()->quitRequested);
    EXPECT_FALSE(turn());
    EXPECT_EQ(entry.shutdown(), 0);
    TiXmlDocument options;
    ASSERT_TRUE(options.Parse(readUserFile("options.xml").c_str())) << "options.xml";
    const std::vector<std::vector<std::string>> expected = {
        {"WindowResolution", "x", "960"}, {"WindowResolution", "y", "640"}, {"FullScreen", "value", "0"},
        {"MusicOn", "value", "1"},        {"PermanentHelp", "value", "0"},  {"InverseLook", "value", "1"},
        {"compassLook", "value", "0"},    {"Language", "value", "en"}};
    for (const std::vector<std::string>& option : expected) {
        const TiXmlElement* element = options.FirstChildElement(option[0].c_str());
        ASSERT_NE(element, nullptr) << option[0];
        const char* value = element->Attribute(option[1].c_str());
        EXPECT_EQ(std::string(value ? value : "(none)"), option[2]) << option[0] << " " << option[1];
    }
}

void Playthrough::checkLogHasNoFault()
{
    const std::string text = log.text();
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);

    // Each of these would be a script error, an event function a scene lacks, a missing file, a
    // layout update started again from within itself, a failed deletion (a new game deletes
    // only the saves that exist), or a call of the story on a thing or a marker that one of the
    // scenes it reaches (the room's and the one imported over it) lacks.
    for (const char* fault : {"Lua:", "n'existe pas", "[KaXMLGUI::Load] file", "[KaSprite::Load] Le fichier",
                              "Echec de l'ouverture du fichier", "[KaFile::Open_2]", "Error reentrency detected",
                              "[KaFile::DeleteFile]", "Impossible de trouver l", "has no marker"}) {
        for (const std::string& line : lines)
            EXPECT_EQ(line.find(fault), std::string::npos) << fault << " in the line\n  " << line;
    }
    // Each line is a line of its own: none holds the start of another, which the text before it
    // would have run into. A line starts with a tag in brackets ("[story] ",
    // "[KaExtensions::LoadExtensions] ") or is one of the bare lines of a change of room or of a
    // puzzle, written many times over as the game is played.
    const std::regex lineStart("\\[[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z0-9_]+)?\\] |Remove globals condition "
                               "|left [0-9]+ Center [0-9]+ Right [0-9]+|left [0-9]+, right [0-9]+|(left|Right) X = "
                               "|(solution|gameOver) [0-9]|Case (Init|End): |TEST [0-9]|\t(Start|Next) case "
                               "|\tFINISH|medallon = ");
    for (const std::string& line : lines) {
        std::smatch start;
        if (line.size() > 1 && std::regex_search(line.begin() + 1, line.end(), start, lineStart)) {
            ADD_FAILURE() << "the line holds the start of another, \"" << start.str() << "\":\n  " << line;
        }
    }
    EXPECT_TRUE(std::count(lines.begin(), lines.end(), "Remove globals condition ") > 0)
        << "each change of room writes its line whole";
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return std::regex_match(line, std::regex("left [0-9] Center [0-9] Right [0-9]"));
    })) << "each turn of the sea chest's wheels writes its line whole";
    // The story logs each event about a thing with the thing's name; an empty name is an event
    // fired for nothing (a document "closed" when none was shown).
    for (const char* event : {"OnDocumentClosed", "OnWarpObjectHit", "OnDialogFinished", "OnAnimationFinished",
                              "OnAnswered"}) {
        const std::string logged = std::string("[story] ") + event + " ";
        for (const std::string& line : lines) {
            const size_t at = line.find(logged);
            if (at != std::string::npos) {
                EXPECT_NE(line.find_first_not_of(" \r", at + logged.size()), std::string::npos)
                    << event << " about nothing:\n  " << line;
            }
        }
    }
}
