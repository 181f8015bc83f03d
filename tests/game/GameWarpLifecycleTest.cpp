// Starting a game, imported animation scenes, and leaving the game.
#include "GameTestSupport.h"

#include "foundation/KaFile.h"
#include "support/SampleData.h"

#include <cstdio>
#include <fstream>
#include <iterator>

using namespace gametest;

namespace {

// The scene colours; pixels are compared with rgba of the same components.
const KaColor kRed(200, 30, 30, 255);
const KaColor kGreen(30, 200, 30, 255);
const KaColor kBlue(30, 30, 200, 255);

class GameWarpLifecycle : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // The new game's first scene has an exit to b.
        writeScene("3D/cs/Warp_0058.wp", kRed, {"b.wp"}, eventScript("start"));
        writeScene("3D/a.wp", kRed, {"b.wp"},
                    eventScript("a", "function OnWarpEnter() ImportAnimationWarp('3D/anim') end\n"));
        writeScene("3D/b.wp", kGreen, {"a.wp"}, eventScript("b"));
        // A scene imported over rooms has no script of its own, as the sample's has none.
        writeScene("3D/anim.wp", kBlue, {}, "");
        // writeScene also wrote a script beside anim.wp, and this removal leaves the scene without
        // one.
        std::remove((data.path() + "/3D/anim.lua").c_str());
    }

    // Writes a save of the user folder; removed at the end of the test.
    void writeSave(const std::string& name, const std::string& content)
    {
        const KaPath path = userFolderPath(KaPath(name.c_str()));
        FILE* file = std::fopen(path.c_str(), "wb");
        // As a helper, a failed ASSERT here returns only from writeSave; the path is kept for
        // removal only when the file opened.
        ASSERT_NE(file, nullptr) << path.c_str();
        std::fwrite(content.data(), 1, content.size(), file);
        std::fclose(file);
        m_saves.push_back(path.c_str());
    }

    void TearDown() override
    {
        // Saves are removed before the base TearDown runs.
        for (const std::string& save : m_saves)
            std::remove(save.c_str());
        GameTest::TearDown();
    }

private:
    std::vector<std::string> m_saves;
};

TEST_F(GameWarpLifecycle, ANewGameStartsAtTheFirstSceneFromACleanState)
{
    // Each value below is set away from its starting value, so the checks after Start show that
    // Start resets it.
    game.LoadInGame();
    EXPECT_EQ(game.cooking().parent(), &Application::instance()->rootLayout()) << "the cooking box has its place";
    game.health = 0.25f;
    game.healthRate = 0.5f;
    game.playedTimeBase = 300.0;
    game.capillaVariant = 2;
    game.disjoncteur().state = 15;
    GameWarp::lastHitObjectName = "rope";
    // This fixture writes no save.xml, and the game starts at 3D/cs/Warp_0058.wp with only that
    // scene's enter event.
    game.Start("save.xml");
    ASSERT_NE(game.currentWarp(), nullptr);
    EXPECT_EQ(game.currentWarp()->path(), "3D/cs/Warp_0058.wp");
    EXPECT_EQ(events(), "start.OnWarpEnter;");
    EXPECT_EQ(game.health, 1.0f);
    EXPECT_EQ(game.healthRate, 0.0f);
    EXPECT_EQ(game.playedTimeBase, 0.0);
    EXPECT_EQ(game.capillaVariant, 0);
    EXPECT_EQ(game.disjoncteur().state, PuzzleDisjoncteur::kInitialState) << "the switchboard starts untouched";
    EXPECT_EQ(GameWarp::lastHitObjectName, "");
    EXPECT_TRUE(game.isRunning());
    // The first frame shows the start scene's red at the centre.
    gameFrame();
    EXPECT_EQ(pixel(240, 160), rgba(200, 30, 30));
}

TEST_F(GameWarpLifecycle, ASaveNamesItsSceneOnlyAsAnExistingSceneFileUnderTheDataFolder)
{
    // A room whose script is the compiled sibling the scene script loader takes in its place.
    writeScene("3D/compiled.wp", kGreen, {}, eventScript("compiled"));
    // The script is renamed to the .bin sibling, and rename returns 0 on success; the scene path
    // stays valid through that sibling.
    ASSERT_EQ(std::rename((data.path() + "/3D/compiled.lua").c_str(), (data.path() + "/3D/compiled.bin").c_str()), 0);
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {
        {"3D/b.wp", true},
        {"3D/cs/Warp_0058.wp", true},
        {"3D/compiled.wp", true},
        {"3D/missing.wp", false},   // no such file
        {"3D/anim.wp", false},      // a scene imported over rooms, without a script: no room
        {"3D/b.lua", false},        // not a scene file
        {"3D/b", false},            // no extension
        {"/tmp/3D/b.wp", false},    // absolute
        {"3D/../3D/b.wp", false},   // climbs out and back
        {"3D/cs/../b.wp", false},
        {"C:3D/b.wp", false},       // a drive
        {"3D\\b.wp", false},        // back slashes
        {"GUI/b.wp", false},        // outside the scenes
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameWarp::isSafeScenePath(c.path), c.safe) << c.path;
}

TEST_F(GameWarpLifecycle, ASavedGameStartsAtItsSceneAndView)
{
    // The save gives yaw -300 and pitch 80. Yaw is kept as is, while pitch comes back as 45, so 80
    // lies above what is kept.
    writeSave("slot.xml", "<?xml version=\"1.0\" ?>\n<GameVersion major=\"1\" minor=\"0\" />\n"
                          "<WarpName name=\"3D/b.wp\" />\n<Orientation x=\"-300.000000\" y=\"80.000000\" />\n");
    game.LoadInGame();
    game.Start("slot.xml");
    ASSERT_NE(game.currentWarp(), nullptr);
    EXPECT_EQ(game.currentWarp()->path(), "3D/b.wp");
    EXPECT_EQ(game.yaw(), -300.0f);
    EXPECT_EQ(game.pitch(), 45.0f);
}

TEST_F(GameWarpLifecycle, AnUnusableSavedViewGivesNoTurn)
{
    // Non-numbers, infinities, out-of-range values and missing attributes each reset both yaw and
    // pitch to 0.
    const char* const cases[] = {
        "<Orientation x=\"nan\" y=\"inf\" />",
        "<Orientation x=\"400\" y=\"-1e30\" />",
        "<Orientation x=\"-inf\" y=\"nan\" />",
        "<Orientation />",
    };
    int slot = 0;
    for (const char* orientation : cases) {
        // Each case gets its own file name (bad0.xml, bad1.xml, …), so every written save is
        // removed in TearDown.
        const std::string name = "bad" + std::to_string(slot++) + ".xml";
        writeSave(name, std::string("<?xml version=\"1.0\" ?>\n<WarpName name=\"3D/b.wp\" />") + orientation);
        game.LoadInGame();
        // Setting both angles to 10 beforehand shows that Start writes 0 and does not just leave
        // them alone.
        game.setYaw(10.0f);
        game.setPitch(10.0f);
        game.Start(name.c_str());
        ASSERT_NE(game.currentWarp(), nullptr) << orientation;
        EXPECT_EQ(game.currentWarp()->path(), "3D/b.wp") << orientation;
        EXPECT_EQ(game.yaw(), 0.0f) << orientation;
        EXPECT_EQ(game.pitch(), 0.0f) << orientation;
        game.Unload();
    }
}

TEST_F(GameWarpLifecycle, ASaveThatDoesNotParseLeavesTheGameForTheMainMenu)
{
    // The main menu script is copied because the failed start falls back to the main menu.
    ASSERT_TRUE(test::copySample(data, "GUI/MainMenu.lua"));
    // The WarpName tag is never closed, so the XML does not parse.
    writeSave("broken.xml", "<?xml version=\"1.0\" ?>\n<WarpName name=\"3D/b.wp\"");
    game.LoadInGame();
    const std::string logged = logOf([&] { game.Start("broken.xml"); });
    EXPECT_EQ(game.currentWarp(), nullptr);
    // The log names the save by its full path in the user folder.
    const std::string expected =
        std::string("Failed to load file \"") + userFolderPath(KaPath("broken.xml")).c_str() + "\"\n";
    EXPECT_NE(logged.find(expected), std::string::npos) << logged;
    EXPECT_FALSE(game.isRunning());
    EXPECT_FALSE(game.inGameGUI().isLoaded());
    EXPECT_TRUE(Application::instance()->mainMenu().isShown());
    gameFrame();
    // Leaving the main menu ends the state that the failed start entered.
    Application::instance()->mainMenu().Leave();
}

TEST_F(GameWarpLifecycle, AnImportedSceneDrawsOnlyItsAnimationsOverTheCurrentScene)
{
    enterGame();
    game.ChangeWarp("3D/a.wp");
    KaWarp* imported = game.importedWarp();
    ASSERT_NE(imported, nullptr);
    EXPECT_TRUE(imported->isActive());
    EXPECT_FALSE(imported->staticBlocksShown());
    imported->putObject("obj", true);
    gameFrame();
    // (240, 200) stays a's red, because the imported scene's static blocks are hidden.
    EXPECT_EQ(pixel(240, 200), rgba(200, 30, 30)) << "the imported scene's faces are not drawn";
    // (250, 250, 250) is the colour of the object just put in the imported scene.
    EXPECT_EQ(pixel(120, 80), rgba(250, 250, 250)) << "its object is";
    // Imported during the change, it is connected by that change's switch.
    click(120, 80);
    EXPECT_NE(events().find("OnWarpObjectHit:obj"), std::string::npos) << events();
}

TEST_F(GameWarpLifecycle, ASecondImportLetsTheFirstGo)
{
    enterGame();
    game.ChangeWarp("3D/a.wp");
    KaWarp* first = game.importedWarp();
    // The first import came from a's enter script; this explicit call replaces it.
    game.ImportAnimationWarp("3D/anim");
    EXPECT_NE(game.importedWarp(), first);
    EXPECT_FALSE(first->isActive()) << "it no longer takes presses";
    advance(100);
    // This click checks nothing further; it only has to go through with the first import inactive.
    click(120, 80);
}

TEST_F(GameWarpLifecycle, TheImportedSceneGoesAtTheNextSceneChange)
{
    enterGame();
    // With PermanentHelp on during the change, the imported scene's markers are enabled.
    Application::instance()->PermanentHelp = true;
    game.ChangeWarp("3D/a.wp");
    EXPECT_TRUE(game.importedWarp()->markersEnabled());
    Application::instance()->PermanentHelp = false;
    game.ChangeWarp("3D/b.wp");
    EXPECT_EQ(game.importedWarp(), nullptr);
    // After 1100 the switch has ended, and the anim's object at (120, 80) is gone, leaving b's
    // green.
    advance(1100);
    EXPECT_EQ(pixel(240, 160), rgba(30, 200, 30));
    EXPECT_EQ(pixel(120, 80), rgba(30, 200, 30));
}

TEST_F(GameWarpLifecycle, UnloadingDuringASwitchEndsItAndTheGameCanStartAgain)
{
    enterGame();
    game.ChangeWarp("3D/a.wp");
    game.ChangeWarp("3D/b.wp");
    // 300 into the second change, the switch is still running.
    advance(300);
    ASSERT_TRUE(game.isSwitching());
    game.Unload();
    EXPECT_FALSE(game.isSwitching());
    EXPECT_FALSE(game.isRunning());
    EXPECT_EQ(game.currentWarp(), nullptr);
    EXPECT_EQ(game.importedWarp(), nullptr);
    EXPECT_EQ(game.warpCache().count(), 0u);
    // The switch's movement and fades would have ended here.
    advance(1500);
    // A drag across the view after unloading leaves yaw at 0.
    press(100, 160);
    moveTo(200, 160);
    release(200, 160);
    EXPECT_EQ(game.yaw(), 0.0f) << "the look callbacks are gone";

    // The game enters again and shows b, so the unload left nothing that stops a new start.
    enterGame();
    game.ChangeWarp("3D/b.wp");
    advance(100);
    EXPECT_EQ(pixel(240, 160), rgba(30, 200, 30));
}

TEST_F(GameWarpLifecycle, FinishingTheGameUnloadsItBehindTheClosedBoards)
{
    ASSERT_TRUE(test::copySample(data, "GUI/RotationAnim.lua"));
    RotationAnim& boards = Application::instance()->transition();
    // The boards' script must be loaded for FinishGame to close them.
    boards.Load();
    game.LoadInGame();
    game.Start("save.xml");
    game.FinishGame();
    EXPECT_FALSE(game.isRunning());
    advance(100);
    // After 100 the boards have not closed yet, so the scene is still there.
    ASSERT_NE(game.currentWarp(), nullptr) << "the game stays until the boards have closed";
    advance(2000);
    EXPECT_EQ(game.currentWarp(), nullptr);
    EXPECT_FALSE(game.inGameGUI().isLoaded());
    // The game let go of the signal: closing the boards again finds nothing to unload.
    game.LoadInGame();
    game.Start("save.xml");
    // Firing the boards' signal by hand after the restart leaves the new game loaded.
    boards.portraitSignal.call();
    EXPECT_NE(game.currentWarp(), nullptr);
}

// A game unloaded directly while the boards close on its way out (a save loaded, the program
// quitting) lets go of the boards: their closing neither unloads the game started meanwhile nor
// enters the main menu over it.
TEST_F(GameWarpLifecycle, AGameUnloadedWhileOnItsWayOutLetsGoOfTheBoards)
{
    ASSERT_TRUE(test::copySample(data, "GUI/RotationAnim.lua"));
    RotationAnim& boards = Application::instance()->transition();
    boards.Load();
    // Both ways of leaving close the boards on the game's way out.
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the game's end", [&] { game.FinishGame(); }},
        {"the bag's main menu button", [&] { game.inventoryMenu().OnMainMenuButtonClicked(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.first);
        game.LoadInGame();
        game.Start("save.xml");
        way.second();
        // The game is unloaded directly before the boards have closed, and a new one starts at
        // once.
        game.Unload();
        game.LoadInGame();
        game.Start("save.xml");
        // 2000 lets the boards finish closing over the new game.
        advance(2000);
        EXPECT_NE(game.currentWarp(), nullptr) << "the game started meanwhile stays";
        EXPECT_TRUE(game.inGameGUI().isLoaded());
        // Entering the main menu, which this data folder lacks, would end the program.
        EXPECT_FALSE(KaMainWindow::instance()->quitRequested);
        // The flag is cleared so a failure in one round does not carry into the next.
        KaMainWindow::instance()->quitRequested = false;
        game.Unload();
    }
}

TEST_F(GameWarpLifecycle, UnloadingStopsTheHealthAndWaitTimers)
{
    game.LoadInGame();
    game.Start("save.xml");
    // Both timers are started with a far alarm, so only Unload can stop them within the test.
    game.healthTimer().start();
    game.healthTimer().setAlarm(100000);
    game.waitTimer().start();
    game.waitTimer().setAlarm(100000);
    game.Unload();
    EXPECT_TRUE(game.healthTimer().isStopped());
    EXPECT_FALSE(game.healthTimer().isAlarmArmed());
    EXPECT_TRUE(game.waitTimer().isStopped());
    EXPECT_FALSE(game.waitTimer().isAlarmArmed());
}

} // namespace
