// The dialog lines, the answer list and the comic strips inside the running game: their reports
// reach the scene script, the heard lines come back from a save, and leaving the game empties
// them all.
#include "GameTestSupport.h"

#include "foundation/KaFile.h"
#include "media/KaSoundManager.h"
#include "support/SampleData.h"
#include "support/SoundFixtures.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

using namespace gametest;

namespace {

// Copies the sample dialog, questions and answer GUIs, writes a short voice file and scene a,
// whose script records its events and appends "answered:<id>;" for each answer.
class GameWarpDialog : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        for (const char* gui : {"GUI/dialog.lua", "GUI/questions.lua", "GUI/answer.lua"})
            ASSERT_TRUE(test::copySample(data, gui)) << gui;
        const int rate = 22050;
        // rate / 5 samples at 22050 Hz are 4410 samples, a fifth of a second of sound.
        data.write("Sounds/Dialogs/silence5s.ogg",
                   test::encodeVorbis(test::sineSamples(rate, rate / 5, {440.0}, {0.3}), 1, rate));
        writeScene("3D/a.wp", KaColor(200, 30, 30, 255), {},
                   eventScript("a", "function OnAnswered(id) events = events .. 'answered:' .. id .. ';' end\n"));
    }

    // Runs game frames, the sound manager's update first, until the script's events read
    // expected; voices play in real time.
    bool waitForEvents(const std::string& expected)
    {
        // Real time bounds the wait, so a voice that never ends fails the test after eight seconds
        // instead of hanging it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (events() != expected && std::chrono::steady_clock::now() < end) {
            KaSingleton<KaSoundManager>::instance()->update();
            advance(20);
            // Each pass moves the test clock 20 ms; the short real sleep lets the voice play on
            // meanwhile.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Checked again after the loop, so a timeout returns false.
        return events() == expected;
    }
};

TEST_F(GameWarpDialog, LinesAndAnswersAreReportedToTheSceneScript)
{
    enterGame();
    EXPECT_EQ(game.dialog().parent(), &Application::instance()->rootLayout());
    game.ChangeWarp("3D/a.wp");
    game.dialog().PushLine("LINE", "text", "", 0);
    // OnWarpEnter comes from ChangeWarp; the line's end follows once it has played.
    EXPECT_TRUE(waitForEvents("a.OnWarpEnter;a.OnDialogFinished:LINE;")) << events();

    game.questions().PushAnswer("YES", "yes");
    // Calling the signal directly reports the answer at once, with no click and no frame.
    game.questions().onAnswered.call("YES");
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnDialogFinished:LINE;answered:YES;");
}

TEST_F(GameWarpDialog, HeardLinesComeFromTheSaveAndLeavingTheGameEmptiesTheScreens)
{
    KaFile save;
    // The save goes under the data folder, the working directory, where Start looks for it by file
    // name.
    ASSERT_TRUE(save.Open_2("Backup/dialog.xml", KaFile::ModeWrite));
    const std::string text = "<?xml version=\"1.0\" ?>\n<WarpName name=\"3D/a.wp\" />\n"
                             "<Dialog><Played id=\"HEARD\" /></Dialog>\n";
    save.write(text.data(), unsigned(text.size()));
    save.Close();

    enterGame();
    game.Start("dialog.xml");
    EXPECT_EQ(game.dialog().playedLines(), (std::set<KaString>{"HEARD"}));

    game.dialog().PushLine("UP", "text", "", 0);
    game.questions().PushAnswer("OFFERED", "offered");
    // A line and an answer are left pending so that Unload is seen to clear them.
    game.Unload();
    EXPECT_TRUE(game.dialog().isIdle());
    EXPECT_TRUE(game.dialog().playedLines().empty()) << "a new game starts with no heard line";
    EXPECT_TRUE(game.questions().answers().isEmpty());
    EXPECT_EQ(game.dialog().parent(), nullptr);
    KaFile::DeleteFile("Backup/dialog.xml");
}

TEST_F(GameWarpDialog, ComicStripsLieOverTheInGameInterfaceAndEndWithTheGame)
{
    enterGame();
    KaLayout* inGame = game.inGameGUI().layout("inGame");
    ASSERT_NE(inGame, nullptr);
    // The blocker must sit at or above the top of the in-game layout for the strips to cover it.
    EXPECT_GE(game.comicStrips().blocker().worldPosition().z, KaLayout::worldZ(*inGame) + inGame->zSize());

    game.comicStrips().Display("intro", 2, false);
    EXPECT_TRUE(game.comicStrips().isSequenceActive());
    game.Unload();
    EXPECT_FALSE(game.comicStrips().isSequenceActive());
    EXPECT_EQ(game.comicStrips().queuedStripCount(), 0u);
}

} // namespace
