// The padlock: wheels turned by short drags, the progress shown by the indicators, the win
// reported once and the closing a second later, and the scene stopped while it is open.
#include "PuzzleTest.h"

#include "ui/KaSprite.h"
#include "warp/KaWarp.h"

using namespace puzzletest;

namespace {

// Wheel i is the button (150 + 50 i, 130) of 40 x 60.
int wheelX(int i) { return 170 + 50 * i; }

class PuzzleCadenasTest : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        writeGui("");
    }

    // The sample's layout of the padlock, with more elements (or "" for none).
    void writeGui(const std::string& extra, bool withExit = true)
    {
        std::string digits;
        for (int d = 0; d < 10; ++d) {
            const std::string path = "2D/Cadenas/" + std::to_string(d) + ".png";
            // Each digit picture has its own width, so the wheel's size tells the digit shown.
            data.write(path, test::encodePlainPng(40 + d, 60, 20 * d, 200, 100));
            digits += "<img name=\"Img" + std::to_string(d) + "\" file=\"" + path + "\"/>\n";
        }
        std::string wheels;
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            wheels += sprite(("Sprite" + n).c_str(), "2D/Cadenas/0.png", 150 + 50 * i, 130, 1) +
                      button(("Button" + n).c_str(), 150 + 50 * i, 130, 40, 60, 2);
        }
        std::string indicators;
        for (int i = 0; i < 5; ++i)
            indicators += sprite(std::to_string(i).c_str(), "2D/Cadenas/u.png", 190, 240, 2);
        data.write("2D/Cadenas/u.png", test::encodePlainPng(100, 24, 250, 250, 0));
        data.write("2D/Cadenas/exit.png", test::encodePlainPng(60, 30, 200, 200, 200));
        gui("Texts/PuzzleCadenas.xml",
            button("blockButton", 0, 0, 480, 320, 0) + (withExit ? spriteButton("Exit", "2D/Cadenas/exit.png", 410, 10, 5) : "") +
                "<group name=\"U\">\n" + indicators + "</group>\n<group name=\"Roulette\">\n" + digits + wheels +
                "</group>\n" + extra);
    }

    PuzzleCadenas& padlock() { return game.puzzles().cadenas; }
    void turnUp(int i)
    {
        press(wheelX(i), 145);
        release(wheelX(i), 175);
    }
    void turnDown(int i) { click(wheelX(i), 160); }
    // Sets wheel i from its digit to d by turns up.
    void setWheel(int i, int d)
    {
        while (padlock().digits[i] != d)
            turnUp(i);
    }
    // The indicators shown, as their numbers.
    std::string indicators()
    {
        std::string shown;
        for (int i = 0; i < 5; ++i) {
            if (padlock().guiObject().sprite(("U." + std::to_string(i)).c_str())->visible)
                shown += std::to_string(i);
        }
        return shown;
    }
    float wheelWidth(int i)
    {
        return padlock().guiObject().sprite(("Roulette.Sprite" + std::to_string(i)).c_str())->size().x;
    }
};

TEST_F(PuzzleCadenasTest, TheRightCombinationWinsOnceAndClosesASecondLater)
{
    EXPECT_EQ(logOf([&] { lua("ShowPuzzle(0)"); }).find("PuzzleCadenas WakeUp\n"), 0u);
    ASSERT_TRUE(padlock().isOpen());
    EXPECT_FALSE(game.currentWarp()->isActive());
    std::string progress;
    const int combination[] = {1, 9, 1, 5};
    for (int i = 0; i < 4; ++i) {
        setWheel(i, combination[i]);
        progress += indicators();
    }
    EXPECT_EQ(progress, "1234");
    EXPECT_EQ(wheelWidth(1), 49.0f);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnPuzzleWon:0;");
    // The second after the win takes no more turns.
    turnUp(3);
    EXPECT_EQ(padlock().digits[3], 5);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnPuzzleWon:0;");
    advance(900);
    EXPECT_TRUE(padlock().isOpen());
    advance(200);
    EXPECT_FALSE(padlock().isOpen());
    EXPECT_TRUE(game.currentWarp()->isActive());
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnPuzzleWon:0;");
}

TEST_F(PuzzleCadenasTest, OnlyTheRightCombinationWins)
{
    lua("ShowPuzzle(0)");
    // A press and a release at the same height turns one step down.
    turnDown(0);
    EXPECT_EQ(padlock().digits[0], 9);
    EXPECT_EQ(wheelWidth(0), 49.0f);
    EXPECT_EQ(indicators(), "0");
    const int nearly[] = {1, 9, 1, 0};
    for (int i = 0; i < 4; ++i)
        setWheel(i, nearly[i]);
    EXPECT_EQ(indicators(), "3");
    // Turning the first wheel away counts nothing right any more, whatever the others show.
    turnUp(0);
    EXPECT_EQ(padlock().progress, 0);
    setWheel(3, 5);
    EXPECT_EQ(padlock().progress, 0);
    EXPECT_EQ(indicators(), "0");
    turnUp(1);
    setWheel(0, 1);
    EXPECT_EQ(indicators(), "1");
    EXPECT_EQ(events(), "a.OnWarpEnter;");
    turnDown(1);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnPuzzleWon:0;");
}

TEST_F(PuzzleCadenasTest, TheSolutionComesFromTheFileAndTheExitStartsAgainFromZero)
{
    writeGui(value("Solution", "4271"));
    lua("ShowPuzzle(0)");
    EXPECT_EQ(padlock().solution, 4271);
    setWheel(0, 1);
    click(440, 25);
    EXPECT_FALSE(padlock().isOpen());
    EXPECT_TRUE(game.currentWarp()->isActive());
    gameFrame();
    EXPECT_EQ(events(), "a.OnWarpEnter;");

    writeGui(value("Solution", "x12"));
    lua("ShowPuzzle(0)");
    EXPECT_EQ(padlock().solution, 1915);
    EXPECT_EQ(padlock().digits[0], 0);
    EXPECT_EQ(padlock().progress, 0);
    click(440, 25);
}

TEST_F(PuzzleCadenasTest, AStoppedSceneStaysStoppedWhileOpenAndTakesPressesAgainAfter)
{
    game.currentWarp()->setActive(false, false);
    lua("ShowPuzzle(0)");
    EXPECT_FALSE(game.currentWarp()->isActive());
    click(440, 25);
    EXPECT_TRUE(game.currentWarp()->isActive());
    // The scene's object answers again (the cover is gone with the padlock).
    pause();
    click(120, 80);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnWarpObjectHit:obj;");
}

TEST_F(PuzzleCadenasTest, AnIndicatorOrDigitMissingRefusesToOpenAndOptionalPartsMayGo)
{
    data.write("Texts/PuzzleCadenas.xml", "<gui><group name=\"U\"></group></gui>");
    const std::string logged = logOf([&] { lua("ShowPuzzle(0)"); });
    EXPECT_NE(logged.find("has no sprite \"U.0\""), std::string::npos) << logged;
    EXPECT_NE(logged.find("has no image \"Roulette.Img9\""), std::string::npos) << logged;
    EXPECT_FALSE(padlock().isOpen());
    EXPECT_TRUE(game.currentWarp()->isActive());

    // Without its exit the padlock is left only by its solution.
    writeGui("", false);
    lua("ShowPuzzle(0)");
    ASSERT_TRUE(padlock().isOpen());
    const int combination[] = {1, 9, 1, 5};
    for (int i = 0; i < 4; ++i)
        setWheel(i, combination[i]);
    advance(1100);
    EXPECT_FALSE(padlock().isOpen());
}

} // namespace
