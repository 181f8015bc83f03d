// The chest lock opened by number over the scene: its rollers, sounds and outcome, and what the
// puzzle frame does around it (placement above the in-game layout, the covering button, a
// double wake, a refused GUI file, a reopen from the outcome function).
#include "PuzzleTest.h"

#include "ui/KaButton.h"
#include "ui/KaLayout.h"
#include "ui/KaSprite.h"

using namespace puzzletest;

namespace {

// The roller buttons' centres.
const int kLeftX = 100, kCenterX = 240, kRightX = 380, kRollY = 160;

// Sets up the chest's pictures and GUI file. Each test opens the chest with ShowPuzzle(2) and
// clicks on the rollers' buttons.
class PuzzleCofreTest : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        // Twelve frames, so each roller holds a position from 0 to 11.
        sheet("2D/Cofre/roll.png", 71, 69, 12);
        data.write("2D/Cofre/fondo.png", test::encodePlainPng(480, 320, 60, 40, 20));
        data.write("2D/Cofre/out.png", test::encodePlainPng(40, 40, 200, 200, 200));
        data.write("2D/Cofre/small.png", test::encodePlainPng(8, 8, 10, 10, 10));
        gui("Texts/PuzzleCofre.xml", elements());
    }

    // Every name the chest needs; the covering button leaves the lower-left corner (below
    // y 40 and left of x 60) to the scene.
    static std::string elements(const char* skip = "")
    {
        // The roller buttons are 60-pixel squares centred on the constants above. The roller
        // sprites sit at those centres less 35 on each axis, e.g. (100, 160) gives (65, 125).
        std::string xml = button("fondobot", 60, 40, 420, 280, 0) + sprite("fondo", "2D/Cofre/fondo.png", 0, 0, 0) +
                          button("bleft", kLeftX - 30, kRollY - 30, 60, 60) +
                          button("bcenter", kCenterX - 30, kRollY - 30, 60, 60) +
                          button("bright", kRightX - 30, kRollY - 30, 60, 60) + button("bpin", 0, 0, 4, 4) +
                          sprite("Open", "2D/Cofre/small.png") + sprite("Close", "2D/Cofre/small.png") +
                          sprite("pin", "2D/Cofre/small.png") + sprite("rollLeft", "2D/Cofre/roll.png", 65, 125) +
                          sprite("rollCenter", "2D/Cofre/roll.png", 205, 125) +
                          sprite("rollRight", "2D/Cofre/roll.png", 345, 125) +
                          spriteButton("out", "2D/Cofre/out.png", 430, 270) +
                          value("goodSoundPath", "Sounds/good.ogg") + value("wrongSoundPath", "Sounds/wrong.ogg");
        // Removes the whole element that carries the skipped name, from the '<' before its name
        // attribute to the end of its line. This relies on each element's markup ending with a
        // newline.
        if (*skip) {
            const size_t at = xml.find(std::string("name=\"") + skip + "\"");
            const size_t start = xml.rfind('<', at);
            const size_t end = xml.find("\n", at);
            xml.erase(start, end + 1 - start);
        }
        return xml;
    }

    PuzzleCofre& chest() { return game.puzzles().cofre; }

    // The frame a roller's sprite shows; a roller without its sprite fails the test and reads
    // as -1.
    long rollerFrame(const char* name)
    {
        KaSprite* roller = chest().guiObject().sprite(name);
        if (!roller) {
            ADD_FAILURE() << "the open chest has no sprite \"" << name << "\"";
            return -1;
        }
        return long(roller->frame());
    }

    // Clicks the middle of a roller's button count times.
    void clicks(int x, int count)
    {
        for (int i = 0; i < count; ++i)
            click(x, kRollY);
    }
};

TEST_F(PuzzleCofreTest, FiveOneNineOpensTheChestOnceAndClosesItBeforeTheCall)
{
    lua("ShowPuzzle(2)");
    ASSERT_TRUE(chest().isOpen());
    // Nine turns bring the right roller from 0 to 9 and five bring the left to 5. The chest stays
    // open because the centre is still on 0.
    clicks(kRightX, 9);
    clicks(kLeftX, 5);
    EXPECT_TRUE(chest().isOpen());
    // The centre's single turn completes 5, 1, 9, as the log lists. The chest is closed by the
    // time the outcome function is called.
    const std::string logged = logOf([&] { clicks(kCenterX, 1); });
    EXPECT_FALSE(chest().isOpen());
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnChestPuzzleAnswered;");
    EXPECT_NE(logged.find("left 5 Center 1 Right 9"), std::string::npos) << logged;
    // No outcome is left waiting to be delivered.
    EXPECT_EQ(chest().pendingOutcomes(), 0u);
}

TEST_F(PuzzleCofreTest, RollersWrapAndSoundRightOnlyOnTheirOwnPosition)
{
    lua("ShowPuzzle(2)");
    PlayedSounds sounds;
    // Drops the sounds played while opening, so only the clicks' sounds are counted.
    sounds.take();
    // Positions 1 to 4 are not the left roller's own, so each of these turns sounds wrong. The
    // fifth turn, to 5, sounds good.
    clicks(kLeftX, 4);
    EXPECT_EQ(sounds.take(), "Sounds/wrong.ogg;Sounds/wrong.ogg;Sounds/wrong.ogg;Sounds/wrong.ogg;");
    clicks(kLeftX, 1);
    EXPECT_EQ(sounds.take(), "Sounds/good.ogg;");
    // Six more turns from 5 reach 11, the last frame.
    clicks(kLeftX, 6);
    EXPECT_EQ(chest().leftRoll, 11);
    EXPECT_EQ(rollerFrame("rollLeft"), 11);
    // One turn past 11 wraps to 0.
    clicks(kLeftX, 1);
    EXPECT_EQ(chest().leftRoll, 0);
    EXPECT_EQ(rollerFrame("rollLeft"), 0);
    EXPECT_EQ(events(), "a.OnWarpEnter;");
}

TEST_F(PuzzleCofreTest, ASolvedLockReopensSolvedAndIsSolvedAgainOnlyByATurn)
{
    // Sets the rollers one right-roller turn short of 5, 1, 9 before the puzzle opens, and the
    // opened puzzle shows them as set.
    chest().leftRoll = 5;
    chest().centerRoll = 1;
    chest().rightRoll = 8;
    lua("ShowPuzzle(2)");
    EXPECT_EQ(rollerFrame("rollLeft"), 5);
    EXPECT_EQ(rollerFrame("rollCenter"), 1);
    clicks(kRightX, 1);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnChestPuzzleAnswered;");
    // Reopening shows the solved position, 9 on the right, without reporting it again.
    lua("ShowPuzzle(2)");
    EXPECT_EQ(rollerFrame("rollRight"), 9);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnChestPuzzleAnswered;");
    // Twelve turns bring the centre round from 1 through the other positions back to 1, so the
    // lock is solved again.
    clicks(kCenterX, 12);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnChestPuzzleAnswered;a.OnChestPuzzleAnswered;");
}

TEST_F(PuzzleCofreTest, TheExitClosesWithoutACall)
{
    lua("ShowPuzzle(2)");
    clicks(kLeftX, 2);
    // The middle of the out button, placed at (430, 270).
    click(450, 290);
    EXPECT_FALSE(chest().isOpen());
    // After a frame the closed GUI is gone, yet the left roller keeps the 2 it was turned to.
    gameFrame();
    EXPECT_EQ(events(), "a.OnWarpEnter;");
    EXPECT_EQ(chest().guiObject().sprite("rollLeft"), nullptr);
    EXPECT_EQ(chest().leftRoll, 2);
}

TEST_F(PuzzleCofreTest, ThePuzzleSitsAboveTheInGameLayoutAndItsCoverKeepsClicksFromTheScene)
{
    KaLayout* inGame = game.inGameGUI().layout("inGame");
    ASSERT_NE(inGame, nullptr);
    // The top of the in-game layout: its origin's world depth plus its depth size.
    const float top = inGame->worldTransformationMatrix().transform(KaVector3f32(0, 0, 0)).z + inGame->zSize();
    lua("ShowPuzzle(2)");
    EXPECT_FLOAT_EQ(chest().position().z, top);
    // The chest is flattened to a depth scale of 0.0001, so its background lands just above the
    // layout's top, within 0.01.
    EXPECT_FLOAT_EQ(chest().scale().z, 0.0001f);
    KaSprite* fondo = chest().guiObject().sprite("fondo");
    ASSERT_NE(fondo, nullptr);
    EXPECT_GT(fondo->worldPosition().z, top - 1e-6f);
    EXPECT_LT(fondo->worldPosition().z, top + 0.01f);
    EXPECT_TRUE(fondo->visible);

    // The scene's object lies under (120, 80), which the cover holds, and under (30, 20),
    // which it leaves to the scene.
    click(120, 80);
    EXPECT_EQ(events(), "a.OnWarpEnter;");
    click(30, 20);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpObjectHit:obj;");
    // Once the puzzle is left, nothing holds (120, 80).
    click(450, 290);
    pause();
    click(120, 80);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpObjectHit:obj;a.OnWarpObjectHit:obj;");
}

TEST_F(PuzzleCofreTest, WakingAnOpenPuzzleDoesNothing)
{
    lua("ShowPuzzle(2)");
    // A second ShowPuzzle(2) only logs that the puzzle is already open.
    const std::string logged = logOf([&] { lua("ShowPuzzle(2)"); });
    EXPECT_NE(logged.find("Puzzle 2 is open already"), std::string::npos) << logged;
    // A direct second wake on the open chest is made too.
    chest().WakeUp();
    // One click turns the roller once: the handlers are connected once.
    clicks(kLeftX, 1);
    EXPECT_EQ(chest().leftRoll, 1);
}

TEST_F(PuzzleCofreTest, NumbersWithoutAPuzzleOpenNothing)
{
    // Neither a number without a puzzle nor one followed by extra arguments opens anything.
    for (const char* chunk : {"ShowPuzzle(11)", "ShowPuzzle(-1)", "ShowPuzzle(11, 2, 3)"}) {
        const std::string logged = logOf([&] { lua(chunk); });
        EXPECT_NE(logged.find("[GameWarp::ShowPuzzle] No puzzle has the number"), std::string::npos) << chunk;
    }
    EXPECT_FALSE(chest().isOpen());
    // The scene stays active after each refusal.
    EXPECT_TRUE(game.currentWarp()->isActive());
}

TEST_F(PuzzleCofreTest, AGuiFileLackingANameOrUnreadableRefusesToOpen)
{
    for (const char* name : {"bcenter", "rollRight", "out", "wrongSoundPath"}) {
        // Each pass drops one required name from the file: a roller button, a roller sprite, the
        // out button or a sound value.
        gui("Texts/PuzzleCofre.xml", elements(name));
        const std::string logged = logOf([&] { lua("ShowPuzzle(2)"); });
        EXPECT_FALSE(chest().isOpen()) << name;
        EXPECT_NE(logged.find(std::string("\"") + name + "\""), std::string::npos) << logged;
        // After a frame nothing of the refused GUI is left.
        gameFrame();
        EXPECT_EQ(chest().guiObject().sprite("fondo"), nullptr) << name;
    }
    // A file cut off in the middle of an element, which the chest cannot read.
    data.write("Texts/PuzzleCofre.xml", "<gui><sprite name=\"fondo\"");
    const std::string logged = logOf([&] { lua("ShowPuzzle(2)"); });
    EXPECT_FALSE(chest().isOpen());
    EXPECT_NE(logged.find("could not be read"), std::string::npos) << logged;
    // Nothing covers the scene.
    click(120, 80);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpObjectHit:obj;");
}

// Its scene answers the chest by noting the call and then opening the chest again from inside the
// outcome function.
class PuzzleCofreReopen : public PuzzleCofreTest {
protected:
    std::string sceneExtra() override
    {
        return "function OnChestPuzzleAnswered() note('OnChestPuzzleAnswered') ShowPuzzle(2) end\n";
    }
};

TEST_F(PuzzleCofreReopen, TheOutcomeFunctionMayOpenThePuzzleAgain)
{
    chest().leftRoll = 5;
    chest().centerRoll = 1;
    chest().rightRoll = 8;
    lua("ShowPuzzle(2)");
    clicks(kRightX, 1);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnChestPuzzleAnswered;");
    // The outcome function's ShowPuzzle(2) leaves the chest open once the answer is handled.
    EXPECT_TRUE(chest().isOpen());
    pause();
    // The new screen works: a turn moves the right roller away.
    clicks(kRightX, 1);
    // The reopened chest kept the right roller at 9, so one turn gives 10.
    EXPECT_EQ(chest().rightRoll, 10);
    EXPECT_NE(chest().guiObject().sprite("fondo"), nullptr);
}

} // namespace
