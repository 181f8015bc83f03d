// The save file: what a game writes, what a start reads back, and the saves it refuses.
#include "GameTestSupport.h"

#include "foundation/KaFile.h"
#include "game/MainMenu.h"
#include "platform/PlatformLogFile.h"
#include "screens/Notifier.h"
#include "support/FifoWatch.h"
#include "support/FileSizeLimit.h"
#include "support/SampleData.h"
#include "ui/KaTextLayout.h"

#include <tinyxml.h>


#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <memory>

using namespace gametest;

namespace {

const KaColor kRed(200, 30, 30, 255);
const KaColor kGreen(30, 200, 30, 255);

class SaveFileTest : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        writeScene("3D/cs/Warp_0058.wp", kRed, {"b.wp"}, eventScript("start"));
        writeScene("3D/b.wp", kGreen, {}, eventScript("b"));
    }

    void TearDown() override
    {
        Application::instance()->mainMenu().Leave();
        Application::instance()->music().stop();
        GameTest::TearDown();
    }

    static std::string userFile(const char* name) { return userFolderPath(KaPath(name)).c_str(); }

    static std::string readFile(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }

    static std::string readUserFile(const char* name) { return readFile(userFile(name)); }

    // Writes the file, with the folders on its way.
    static void writeUserFile(const char* name, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(userFile(name)).parent_path());
        std::ofstream file(userFile(name), std::ios::binary);
        file << bytes;
    }

    void runLua(const char* source)
    {
        ASSERT_EQ(luaL_dostring(game.context().state(), source), 0) << source;
    }

    // Room for the log lines a test reads, none for a save.
    static constexpr rlim_t kFull = 400;

    // A game started at its first scene, with the notices' GUI file and a text table holding the
    // notices of a failed save: "Not saved: see logs.txt", or "Not saved" without the pointer.
    void startWithNotices()
    {
        ASSERT_TRUE(test::copySample(data, "GUI/NotifyObject.lua"));
        data.write("Texts/en.xml",
                   "<value name=\"NOTE_NOT_SAVED\" value=\"&lt;font file=&quot;x.tef&quot;/&gt;Not saved: see logs.txt\"/>\n"
                   "<value name=\"NOTE_NOT_SAVED_UNLOGGED\" value=\"&lt;font file=&quot;x.tef&quot;/&gt;Not saved\"/>\n");
        ASSERT_TRUE(Application::instance()->texts().Load(KaPath("Texts/en.xml")));
        game.LoadInGame();
        game.Start("save.xml");
        ASSERT_NE(game.currentWarp(), nullptr);
    }

    // The notice on screen, "" for none; it is cleared, so that the next step starts with none.
    std::string notice()
    {
        Notifier& notifier = game.notifier();
        std::string shown;
        if (notifier.isShowing()) {
            KaTextLayout* text = notifier.gui().textLayout("text");
            shown = text ? text->textBlock().text().c_str() : "(no text layout)";
        }
        notifier.Clear();
        return shown;
    }

    // A new game at the first scene, then a step to "3D/b.wp".
    void playToSecondScene()
    {
        game.LoadInGame();
        game.Start("save.xml");
        ASSERT_NE(game.currentWarp(), nullptr);
        game.ChangeWarp("3D/b.wp");
        advance(1100);
    }
};

TEST_F(SaveFileTest, AFullGameStateComesBackFromASlot)
{
    playToSecondScene();
    game.setYaw(-123.5f);
    game.setPitch(30.25f);
    game.health = 0.375f;
    game.playedTimeBase = 100.0;
    game.playedTimeTimer().reset();
    game.playedTimeTimer().start();
    clock.advanceMilliseconds(2500);
    game.disjoncteur().state = 13;
    Application::instance()->music().load(KaPath("Sounds/story.ogg"));
    runLua("flag = true; off = false; count = 3.5; big = 1e20; empty = ''\n"
           "quote = 'a <b> & \"c\"'; clues = {1, 2}; function helper() end");
    TiXmlElement played("Dialog");
    for (const char* id : {"PIM_HELLO", "NAR_LOCKED"}) {
        TiXmlElement line("Played");
        line.SetAttribute("id", id);
        played.InsertEndChild(line);
    }
    game.dialog().Restore(&played);
    game.cooking().AddIngredient("tea", "herb");
    game.cooking().PushIngredientToTest("herb");
    game.inventoryMenu().diary().SetPage(1, "d_islet");
    game.inventoryMenu().recipies().SetPage(0, "r_tea");

    ASSERT_TRUE(game.Save("3.xml"));
    const std::string text = readUserFile("3.xml");
    // Every section in its order, the numbers in fixed notation.
    const char* const order[] = {"<?xml version=\"1.0\" ?>", "<GameVersion major=\"1\" minor=\"0\" />",
                                 "<Inventory", "<DocumentsBrowser", "<Dialog>", "<Diary>",
                                 "<Page id=\"d_islet\" />", "<Recipies>", "<Page id=\"r_tea\" />",
                                 "<Cooking>", "<Cooking name=\"tea\">", "<Ingredient name=\"herb\" />",
                                 "<WarpName name=\"3D/b.wp\" />",
                                 "<Orientation x=\"-123.500000\" y=\"30.250000\" />",
                                 "<Music path=\"Sounds/story.ogg\" />", "<HealthValue value=\"0.375000\" />",
                                 "<PlayedTime value=\"102.500000\" />", "<PuzzleDisjoncteur State=\"13\" />",
                                 "<Number name=\"big\" value=\"100000000000000000000.000000\" />"};
    size_t at = 0;
    for (const char* part : order) {
        const size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " after " << at << " in\n" << text;
        at = found;
    }
    EXPECT_EQ(text.find("clues"), std::string::npos) << "tables are not saved";

    // A new game of the same run starts clean, the puzzles' own state included.
    game.Unload();
    game.LoadInGame();
    game.Start("none.xml");
    EXPECT_EQ(game.disjoncteur().state, PuzzleDisjoncteur::kInitialState);
    EXPECT_EQ(game.health, 1.0f);
    EXPECT_TRUE(game.cooking().preparations().empty()) << "nothing cooked in the previous game";
    EXPECT_TRUE(game.cooking().ingredientsToTest().empty());
    game.Unload();

    Application::instance()->music().load(KaPath("Sounds/other.ogg"));
    game.LoadInGame();
    game.Start("3.xml");
    ASSERT_NE(game.currentWarp(), nullptr);
    EXPECT_EQ(game.currentWarp()->path(), "3D/b.wp");
    EXPECT_EQ(game.yaw(), -123.5f);
    EXPECT_EQ(game.pitch(), 30.25f);
    EXPECT_EQ(game.health, 0.375f);
    EXPECT_EQ(game.playedTimeBase, 102.5);
    EXPECT_EQ(game.disjoncteur().state, 13);
    EXPECT_EQ(Application::instance()->music().path(), "Sounds/story.ogg");
    EXPECT_EQ(game.dialog().playedLines(), (std::set<KaString>{"NAR_LOCKED", "PIM_HELLO"}));
    EXPECT_EQ(game.cooking().preparations().at("tea"), std::vector<KaString>{"herb"});
    EXPECT_EQ(game.inventoryMenu().diary().pages(), (std::vector<KaString>{"EmptyLeft", "d_islet"}));
    EXPECT_EQ(game.inventoryMenu().recipies().pages(), (std::vector<KaString>{"r_tea", "EmptyRight"}));
    KaLuaContext& restored = game.context();
    EXPECT_TRUE(restored.global("flag").toBool());
    EXPECT_EQ(restored.global("off").type(), KaVariant(false).type());
    EXPECT_FALSE(restored.global("off").toBool());
    EXPECT_EQ(restored.global("count").toDouble(), 3.5);
    EXPECT_EQ(restored.global("big").toDouble(), 1e20);
    EXPECT_EQ(restored.global("empty").toString(), "");
    EXPECT_EQ(restored.global("quote").toString(), "a <b> & \"c\"");
    EXPECT_EQ(restored.global("clues").type(), KaVariant().type()) << "tables are not restored";
    // The played time goes on from the saved value.
    clock.advanceMilliseconds(1000);
    ASSERT_TRUE(game.Save("4.xml"));
    EXPECT_NE(readUserFile("4.xml").find("<PlayedTime value=\"103.500000\" />"), std::string::npos);
}

TEST_F(SaveFileTest, TheSwitchboardWordRemembersTheCopperWireInTheSave)
{
    game.LoadInGame();
    game.Start("save.xml");
    ASSERT_TRUE(game.Save("1.xml"));
    EXPECT_NE(readUserFile("1.xml").find("<PuzzleDisjoncteur State=\"5\" />"), std::string::npos);
    for (int take = 0; take < 2; ++take) {
        game.AddToBag("A_Fil_cuivre_jour");
        EXPECT_EQ(game.disjoncteur().state, 7) << take;
    }
    ASSERT_TRUE(game.Save("1.xml"));
    EXPECT_NE(readUserFile("1.xml").find("<PuzzleDisjoncteur State=\"7\" />"), std::string::npos);
}

TEST_F(SaveFileTest, NoSceneNoSaveAndOnlyBareNamesAreWritten)
{
    writeUserFile("5.xml", "previous");
    game.LoadInGame();
    EXPECT_FALSE(game.Save("5.xml")) << "no scene yet";
    EXPECT_EQ(readUserFile("5.xml"), "previous");

    game.Start("save.xml");
    for (const char* name : {"../5.xml", "sub/5.xml", "a\\5.xml", "..", ""}) {
        const std::string logged = logOf([&] { EXPECT_FALSE(game.Save(name)) << name; });
        EXPECT_NE(logged.find("is not a bare file name"), std::string::npos) << logged;
    }
    EXPECT_EQ(readUserFile("5.xml"), "previous");
    EXPECT_TRUE(game.Save("5.xml"));
    EXPECT_NE(readUserFile("5.xml").find("<WarpName name=\"3D/cs/Warp_0058.wp\" />"), std::string::npos);
}

// What stands at a save's name but cannot be read (a folder, a FIFO, a file without permission)
// may be a save the player can still mend: it is kept aside before a save replaces it, and when
// it cannot be, nothing is written over it.
TEST_F(SaveFileTest, WhatCannotBeReadAtASavesNameIsKeptBeforeASaveReplacesIt)
{
    playToSecondScene();
    struct Case {
        const char* name;
        const char* aside;
        bool fifo;        // else a folder holding the player's file
        bool asideTaken;  // a folder holding a file takes the name it would be kept under
    };
    const Case cases[] = {
        {"save.xml", "save-unread.xml", false, false},
        {"4.xml", "4-unread.xml", true, false},
        {"9.xml", "9-unread.xml", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string inside = std::string(c.name) + "/inside";
        const std::string asideInside = std::string(c.aside) + "/inside";
        // The save written on the way to the second scene makes room.
        std::filesystem::remove(userFile(c.name));
        std::unique_ptr<test::FifoWatch> fifo;
        if (c.fifo)
            fifo = std::make_unique<test::FifoWatch>(userFile(c.name));
        else
            writeUserFile(inside.c_str(), "the player's");
        if (c.asideTaken)
            writeUserFile(asideInside.c_str(), "older");
        bool written = false;
        const std::string logged = logOf([&] { written = game.Save(c.name); });
        if (c.asideTaken) {
            EXPECT_FALSE(written);
            EXPECT_NE(logged.find("[UserFiles] " + userFile(c.name) + " cannot be read, nor kept aside as " +
                                  userFile(c.aside)),
                      std::string::npos) << logged;
            EXPECT_NE(logged.find("ActionManager::Save: error " + userFile(c.name) + " cannot be read and is kept as "
                                  "it is\n"),
                      std::string::npos) << logged;
            EXPECT_EQ(readUserFile(inside.c_str()), "the player's");
            EXPECT_EQ(readUserFile(asideInside.c_str()), "older");
            continue;
        }
        EXPECT_TRUE(written);
        EXPECT_NE(logged.find("[UserFiles] " + userFile(c.name) + " cannot be read: it is kept as " +
                              userFile(c.aside) + ", and written anew.\n"),
                  std::string::npos) << logged;
        if (fifo) {
            EXPECT_FALSE(fifo->opened());
            EXPECT_TRUE(std::filesystem::is_fifo(userFile(c.aside)));
        } else {
            EXPECT_EQ(readUserFile(asideInside.c_str()), "the player's");
        }
        EXPECT_NE(readUserFile(c.name).find("<WarpName name=\"3D/b.wp\" />"), std::string::npos);
    }
}

TEST_F(SaveFileTest, AWriteThatFailsHalfwayLeavesThePreviousSaveLoadable)
{
    playToSecondScene();
    ASSERT_TRUE(game.Save("6.xml"));
    const std::string previous = readUserFile("6.xml");
    // The next save is larger than the disk lets a file grow: its write stops halfway.
    runLua("story = string.rep('tide ', 2000)");
    game.ChangeWarp("3D/cs/Warp_0058.wp");
    advance(1100);
    bool written = true;
    std::string logged;
    {
        test::FileSizeLimit full(previous.size() + 512);
        ASSERT_TRUE(full.held());
        logged = logOf([&] { written = game.Save("6.xml"); });
    }

    EXPECT_FALSE(written);
    EXPECT_EQ(logged.rfind("ActionManager::Save: error ", 0), 0u) << logged;
    EXPECT_EQ(readUserFile("6.xml"), previous);
    for (const auto& entry : std::filesystem::directory_iterator(userFile("")))
        EXPECT_EQ(entry.path().filename().string().find("6.xml."), std::string::npos) << entry.path();

    game.Unload();
    game.LoadInGame();
    game.Start("6.xml");
    ASSERT_NE(game.currentWarp(), nullptr);
    EXPECT_EQ(game.currentWarp()->path(), "3D/b.wp");
}

// A save that cannot be written (the disk is full) is told by a notice: at the
// first change of scene whose save fails, not at the next ones while they keep failing, again
// after one worked; every time the script asks for a save, which then answers false. A text table
// without the notice's text gets an English line. No log file is open here: the notice has no
// pointer to logs.txt.
TEST_F(SaveFileTest, AFailedSaveIsToldOnceUntilASaveWorksAgain)
{
    Application& app = *Application::instance();
    startWithNotices();
    const char* scenes[] = {"3D/b.wp", "3D/cs/Warp_0058.wp"};
    struct Step {
        const char* what;
        bool blocked;
        const char* save;  // the name the script saves to; null for a change of scene
        const char* told;
    };
    const Step steps[] = {
        {"the first change that fails", true, nullptr, "Not saved"},
        {"a second change that fails", true, nullptr, ""},
        {"a third one", true, nullptr, ""},
        {"a change that saves", false, nullptr, ""},
        {"a change that fails after it", true, nullptr, "Not saved"},
        {"the script's save that fails", true, "3.xml", "Not saved"},
        {"the script's save that fails again", true, "3.xml", "Not saved"},
        {"the script's save that works", false, "3.xml", ""},
    };
    int change = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::optional<test::FileSizeLimit> full;
        if (step.blocked) {
            full.emplace(kFull);
            ASSERT_TRUE(full->held());
        }
        if (step.save) {
            runLua((std::string("saved = SaveGame('") + step.save + "')").c_str());
            lua_getglobal(game.context().state(), "saved");
            EXPECT_EQ(lua_toboolean(game.context().state(), -1) != 0, !step.blocked);
            lua_pop(game.context().state(), 1);
        } else {
            const std::string logged = logOf([&] { game.ChangeWarp(scenes[change++ % 2]); });
            EXPECT_EQ(logged.find("ActionManager::Save: error ") != std::string::npos, step.blocked) << logged;
            advance(1100);
        }
        EXPECT_EQ(notice(), step.told);
    }

    app.texts().clear();
    {
        test::FileSizeLimit full(kFull);
        ASSERT_TRUE(full.held());
        game.ChangeWarp(scenes[change % 2]);
    }
    EXPECT_EQ(notice(), "The game could not be saved.");
}

// The notice of a failed save sends the player to logs.txt only where the log, and so why the
// save failed, is written: not when the log is on standard output (logs.txt could not be opened:
// a read-only folder, a FIFO at its name), nor when the disk that stops the save stops the log
// too. The English lines stand in for a text table without the notices.
TEST_F(SaveFileTest, TheNoticeOfAFailedSaveSendsThePlayerToTheLogOnlyWhereTheLogIs)
{
    Application& app = *Application::instance();
    startWithNotices();
    struct Case {
        const char* what;
        bool logOpen;
        bool logFull;  // the log's file already fills the disk
        const char* told;
        const char* toldWithoutTexts;
    };
    const Case kCases[] = {
        {"the log in its file", true, false, "Not saved: see logs.txt", "The game could not be saved: logs.txt tells why."},
        {"the log on standard output", false, false, "Not saved", "The game could not be saved."},
        {"the log's disk full too", true, true, "Not saved", "The game could not be saved."},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        for (const bool withTexts : {true, false}) {
            if (withTexts) {
                ASSERT_TRUE(app.texts().Load(KaPath("Texts/en.xml")));
            } else {
                app.texts().clear();
            }
            // What the process logged before goes to a file of its own, so that the log starts
            // empty or full as the case wants it.
            {
                PlatformLogFile drain;
                ASSERT_TRUE(drain.open(data.path() + "/before.txt"));
            }
            const std::string logPath = data.path() + "/logs.txt";
            std::filesystem::remove(logPath);
            if (c.logFull)
                data.write("logs.txt", std::string(kFull, '-'));
            PlatformLogFile log;
            if (c.logOpen) {
                ASSERT_TRUE(log.open(logPath));
            }
            {
                test::FileSizeLimit full(kFull);
                ASSERT_TRUE(full.held());
                runLua("saved = SaveGame('3.xml')");
            }
            log.close();
            EXPECT_EQ(notice(), withTexts ? c.told : c.toldWithoutTexts);
            if (c.logOpen && !c.logFull) {
                const std::string logged = readFile(logPath);
                EXPECT_NE(logged.find("ActionManager::Save: error "), std::string::npos) << logged;
            }
        }
    }
}

// A save the game refuses is told at the main menu and left as it is; the next save to its name
// keeps it aside first, so that the player can still mend it.
TEST_F(SaveFileTest, ASaveThatCannotBePlayedReturnsToTheMainMenuAndIsKeptBeforeASaveTakesItsName)
{
    // A scene imported over rooms, with no script of its own: no room.
    writeScene("3D/anim.wp", kGreen, {}, "");
    std::remove((data.path() + "/3D/anim.lua").c_str());
    playToSecondScene();
    ASSERT_TRUE(game.Save("7.xml"));
    const std::string good = readUserFile("7.xml");
    game.Unload();
    KaFile::DeleteFile("Backup/save.xml");

    struct Case {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    auto withScene = [&](const std::string& scene) {
        std::string bytes = good;
        const size_t at = bytes.find("3D/b.wp");
        return bytes.replace(at, 7, scene);
    };
    // The file reader ends a text at a null byte: the save would be read without its globals.
    std::string nullBeforeGlobals = good;
    ASSERT_NE(nullBeforeGlobals.find("<String"), std::string::npos);
    nullBeforeGlobals.insert(nullBeforeGlobals.find("<String"), 1, '\0');
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    const Case cases[] = {
        {"truncated", good.substr(0, good.find("<WarpName") + 5), "Failed to load file"},
        {"nested past what the XML library survives", good + nested,
         "is nested deeper than 32 elements; it is not read.\nFailed to load file"},
        {"empty", "", "Failed to load file"},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0<<>>", 14), "Failed to load file"},
        {"a null byte before the globals", nullBeforeGlobals, "is damaged: a null byte stands in the text"},
        {"outside the scenes", withScene("GUI/MainMenu.wp"), "no usable scene"},
        {"climbing out", withScene("3D/../../../tmp/evil.wp"), "no usable scene"},
        {"no scene", "<?xml version=\"1.0\" ?>\n<GameVersion major=\"1\" minor=\"0\" />\n", "no usable scene"},
        {"a scene that is no room", withScene("3D/anim.wp"), "no usable scene"},
    };
    data.write("GUI/MainMenu.lua", "KaLayout{ name = 'menu', KaLayout{ name = 'saveUnreadable', visible = false } }\n");
    MainMenu& menu = Application::instance()->mainMenu();
    auto toldUnreadable = [&] {
        KaLayout* line = menu.gui().layout("saveUnreadable");
        return line && line->isVisible();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeUserFile("8.xml", c.bytes);
        game.LoadInGame();
        std::string logged = logOf([&] { game.Start("8.xml"); });
        EXPECT_NE(logged.find(c.logged), std::string::npos) << logged;
        EXPECT_EQ(game.currentWarp(), nullptr);
        EXPECT_FALSE(game.inGameGUI().isLoaded()) << "the game is left";
        EXPECT_TRUE(menu.isShown());
        EXPECT_TRUE(toldUnreadable()) << "the menu tells the player why the game did not start";
        EXPECT_EQ(readUserFile("8.xml"), c.bytes) << "the save is kept as it is";
        EXPECT_FALSE(KaFile::Exists("Backup/save.xml")) << "no continuation save of a game never played";
        menu.Leave();
        gameFrame();
        menu.Enter();
        EXPECT_FALSE(toldUnreadable()) << "told once";
        menu.Leave();
        gameFrame();

        // A game saved to that name (the desk's slot) first keeps the refused save aside.
        game.LoadInGame();
        game.Start("7.xml");
        ASSERT_NE(game.currentWarp(), nullptr);
        logged = logOf([&] { EXPECT_TRUE(game.Save("8.xml")); });
        EXPECT_NE(logged.find("[UserFiles] " + userFile("8.xml") + " cannot be read: it is kept as " +
                              userFile("8-unread.xml") + ", and written anew.\n"),
                  std::string::npos) << logged;
        EXPECT_EQ(readUserFile("8-unread.xml"), c.bytes);
        EXPECT_NE(readUserFile("8.xml").find("<WarpName name=\"3D/b.wp\" />"), std::string::npos);
        game.Unload();
        KaFile::DeleteFile("Backup/save.xml");
        KaFile::DeleteFile("Backup/8-unread.xml");
    }
}

// The continuation save cut short, as a full disk or a copy by hand leaves it, is refused by
// "Continue"; the automatic save of the next game keeps it aside before it takes its name, and
// a save the game reads is replaced as always, with nothing kept.
TEST_F(SaveFileTest, ACutContinuationSaveIsKeptAsideBeforeTheNextAutomaticSave)
{
    playToSecondScene();
    ASSERT_TRUE(game.Save("7.xml"));
    const std::string good = readUserFile("7.xml");
    ASSERT_GT(good.size(), 700u);
    game.Unload();
    writeUserFile("save.xml", good.substr(0, 700));
    game.LoadInGame();
    std::string logged = logOf([&] { game.Start("save.xml"); });
    EXPECT_NE(logged.find("[GameWarp::Start] The save cannot be read: back to the main menu.\n"), std::string::npos)
        << logged;
    ASSERT_EQ(game.currentWarp(), nullptr);

    game.LoadInGame();
    game.Start("7.xml");
    ASSERT_NE(game.currentWarp(), nullptr);
    logged = logOf([&] { game.ChangeWarp("3D/cs/Warp_0058.wp"); });
    advance(1100);
    EXPECT_NE(logged.find("[UserFiles] " + userFile("save.xml") + " cannot be read: it is kept as " +
                          userFile("save-unread.xml") + ", and written anew.\n"),
              std::string::npos) << logged;
    EXPECT_EQ(readUserFile("save-unread.xml"), good.substr(0, 700));
    EXPECT_NE(readUserFile("save.xml").find("<WarpName name=\"3D/b.wp\" />"), std::string::npos);

    KaFile::DeleteFile("Backup/save-unread.xml");
    logged = logOf([&] { game.ChangeWarp("3D/b.wp"); });
    advance(1100);
    EXPECT_EQ(logged.find("[UserFiles]"), std::string::npos) << logged;
    EXPECT_FALSE(KaFile::Exists("Backup/save-unread.xml"));
    EXPECT_NE(readUserFile("save.xml").find("<WarpName name=\"3D/cs/Warp_0058.wp\" />"), std::string::npos);
}

TEST_F(SaveFileTest, UnusableNumbersOfASaveBecomeANewGamesValues)
{
    struct Case {
        const char* health;
        float expectedHealth;
        const char* puzzle;
        int expectedState;
        const char* played;
        double expectedPlayed;
    };
    const Case cases[] = {
        {"<HealthValue value=\"nan\" />", 1.0f, "<PuzzleDisjoncteur />", 0, "<PlayedTime value=\"nan\" />", 0.0},
        {"<HealthValue value=\"5\" />", 1.0f, "<PuzzleDisjoncteur State=\"x\" />", 0, "<PlayedTime value=\"-4\" />", 0.0},
        {"<HealthValue value=\"-0.5\" />", 0.0f, "<PuzzleDisjoncteur State=\"7\" />", 7, "<PlayedTime value=\"inf\" />", 0.0},
        // A save without the switchboard's word gives a new game's, whatever the game before had.
        {"<HealthValue />", 1.0f, "", PuzzleDisjoncteur::kInitialState, "<PlayedTime value=\"12.5\" />", 12.5},
        {"<HealthValue value=\"-inf\" />", 1.0f, "", PuzzleDisjoncteur::kInitialState, "", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.health);
        writeUserFile("9.xml", std::string("<?xml version=\"1.0\" ?>\n<WarpName name=\"3D/b.wp\" />\n") + c.health +
                                   c.puzzle + c.played);
        game.LoadInGame();
        game.health = 0.5f;
        game.disjoncteur().state = 9;
        game.Start("9.xml");
        ASSERT_NE(game.currentWarp(), nullptr);
        EXPECT_EQ(game.health, c.expectedHealth);
        EXPECT_EQ(game.disjoncteur().state, c.expectedState);
        EXPECT_EQ(game.playedTimeBase, c.expectedPlayed);
        game.Unload();
    }
}

TEST_F(SaveFileTest, ASavedMusicOutsideTheDataFolderIsNotPlayed)
{
    writeUserFile("2.xml", "<?xml version=\"1.0\" ?>\n<WarpName name=\"3D/b.wp\" />\n<Music path=\"/etc/passwd\" />\n");
    Application::instance()->MusicOn = true;
    Application::instance()->music().load(KaPath("Sounds/before.ogg"));
    game.LoadInGame();
    const std::string logged = logOf([&] { game.Start("2.xml"); });
    EXPECT_NE(logged.find("is not a file of the data folder"), std::string::npos) << logged;
    EXPECT_EQ(Application::instance()->music().path(), "Sounds/before.ogg");
}

TEST_F(SaveFileTest, ValuesOfASaveAreQuotedInTheLogWithinABound)
{
    const std::string music = "Sounds/" + std::string(1000000, 'm');
    const std::string scene = "3D/" + std::string(50000, 's');
    const std::string saves[] = {
        "<?xml version=\"1.0\" ?>\n<WarpName name=\"3D/b.wp\" />\n<Music path=\"" + music + "\" />\n",
        "<?xml version=\"1.0\" ?>\n<WarpName name=\"" + scene + "\" />\n",
    };
    Application::instance()->MusicOn = true;
    for (const std::string& save : saves) {
        writeUserFile("2.xml", save);
        game.LoadInGame();
        const std::string logged = logOf([&] { game.Start("2.xml"); });
        EXPECT_LT(logged.size(), 4000u) << logged.substr(0, 4000);
        const std::string value = save.find(music) != std::string::npos ? music : scene;
        EXPECT_NE(logged.find(value.substr(0, 100)), std::string::npos) << logged.substr(0, 4000);
        game.Unload();
    }
}

} // namespace
