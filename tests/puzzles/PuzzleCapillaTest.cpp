// The chapel puzzle: the columns turned by the arrows, each variant's file, solution and
// remembered positions, and the variants the script may not ask for.
#include "PuzzleTest.h"

#include "ui/KaSprite.h"

#include <utility>

using namespace puzzletest;

namespace {

// The middle of each 40-pixel arrow that writeVariant places: (105, 200) plus 20 on each axis for
// the first. The exit arrow's middle is in exit().
const int kUpLeft[] = {125, 220}, kUpRight[] = {355, 220}, kDownLeft[] = {125, 100}, kDownRight[] = {355, 100};

class PuzzleCapillaTest : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        data.write("2D/Capilla/fondo.png", test::encodePlainPng(480, 320, 70, 60, 50));
        // Six frames, so each column shows a position from 0 to 5, and the arrows wrap around
        // these.
        sheet("2D/Capilla/column.png", 480, 320, 6);
        data.write("2D/Capilla/arrow.png", test::encodePlainPng(40, 40, 220, 220, 220));
        // Variant n's file solves at (n, n + 3), each with its own title value.
        for (int n = 1; n <= 6; ++n)
            writeVariant(n, std::to_string(n), std::to_string((n + 3) % 6));
    }

    // Writes variant n's GUI file: a full-screen Back button, the background, both column sprites,
    // four turning arrows and the exit arrow. It also stores the two solution values and the
    // file's own number as text, which file() reads to tell which file was opened.
    void writeVariant(int n, const std::string& solup, const std::string& soldown)
    {
        gui("Texts/PuzzleCapilla" + std::to_string(n) + ".xml",
            button("Back", 0, 0, 480, 320, 0) + sprite("Fondo", "2D/Capilla/fondo.png", 0, 0, 0) +
                sprite("Up", "2D/Capilla/column.png", 0, 0, 1) + sprite("Down", "2D/Capilla/column.png", 0, 0, 1) +
                spriteButton("UpLeft", "2D/Capilla/arrow.png", 105, 200) +
                spriteButton("UpRight", "2D/Capilla/arrow.png", 335, 200) +
                spriteButton("DownLeft", "2D/Capilla/arrow.png", 105, 80) +
                spriteButton("DownRight", "2D/Capilla/arrow.png", 335, 80) +
                spriteButton("Exit", "2D/Capilla/arrow.png", 420, 5) + value("solup", solup) +
                value("soldown", soldown) + value("file", std::to_string(n)));
    }

    PuzzleCapilla& chapel() { return game.puzzles().capilla; }
    // The frames the upper and lower column sprites show, as (upper, lower).
    std::pair<uint32_t, uint32_t> shown()
    {
        return {chapel().guiObject().sprite("Up")->frame(), chapel().guiObject().sprite("Down")->frame()};
    }
    std::string file() { return chapel().guiObject().value("file")->c_str(); }
    void press(const int* point, int count = 1)
    {
        for (int i = 0; i < count; ++i)
            click(point[0], point[1]);
    }
    // The middle of the Exit arrow placed at (420, 5).
    void exit() { click(440, 25); }
};

TEST_F(PuzzleCapillaTest, AFreshVariantIsSolvedByTurningBothColumnsOntoItsSolution)
{
    // Replaces the set-up's solution for variant 4 with upper 2, lower 5.
    writeVariant(4, "2", "5");
    lua("ShowPuzzleCapilla(4)");
    ASSERT_TRUE(chapel().isOpen());
    EXPECT_EQ(shown(), std::make_pair(0u, 0u));
    // An up-right press turns the upper column from 0 to 1. A down-left press turns the lower one
    // back from 0 through the wrap to 5.
    press(kUpRight);
    press(kDownLeft);
    EXPECT_EQ(shown(), std::make_pair(1u, 5u));
    EXPECT_EQ(events(), "a.OnWarpEnter;");
    // Upper 2 and lower 5 now match, so the puzzle reports its answer and closes.
    press(kUpRight);
    EXPECT_FALSE(chapel().isOpen());
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnColumnaPuzzleAnswered;");

    // Reopened, it shows the solution and is solved again only after a turn brings it back.
    lua("ShowPuzzleCapilla(4)");
    EXPECT_EQ(shown(), std::make_pair(2u, 5u));
    // The lower column goes from 5 to 0 and the upper goes 2, 1, 2. The upper matches but the
    // lower does not, so nothing is reported until the down-left press turns the lower back to 5.
    press(kDownRight);
    press(kUpLeft);
    press(kUpRight);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnColumnaPuzzleAnswered;");
    press(kDownLeft);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnColumnaPuzzleAnswered;a.OnColumnaPuzzleAnswered;");
}

TEST_F(PuzzleCapillaTest, EachVariantKeepsItsOwnPositionsAndVariantZeroShowsTheFirstFile)
{
    lua("ShowPuzzleCapilla(3)");
    EXPECT_EQ(file(), "3");
    press(kUpLeft, 2); // 0 -> 4 through the wrap
    press(kDownRight);
    EXPECT_EQ(shown(), std::make_pair(4u, 1u));
    exit();
    EXPECT_FALSE(chapel().isOpen());

    lua("ShowPuzzleCapilla(2)");
    EXPECT_EQ(shown(), std::make_pair(0u, 0u));
    press(kDownLeft);
    exit();
    lua("ShowPuzzleCapilla(3)");
    EXPECT_EQ(shown(), std::make_pair(4u, 1u));
    exit();
    // Variant 0 opens file 1 but keeps positions of its own. Its three turns, to (3, 0), leave
    // variant 1 at (0, 0), and variant 2 still holds the 5 it was turned to.
    lua("ShowPuzzleCapilla(0)");
    EXPECT_EQ(file(), "1");
    EXPECT_EQ(shown(), std::make_pair(0u, 0u));
    press(kUpRight, 3);
    exit();
    lua("ShowPuzzleCapilla(1)");
    EXPECT_EQ(shown(), std::make_pair(0u, 0u));
    exit();
    lua("ShowPuzzleCapilla(2)");
    EXPECT_EQ(shown(), std::make_pair(0u, 5u));
    exit();
    // No variant was ever turned onto its solution, and exiting reports nothing.
    EXPECT_EQ(events(), "a.OnWarpEnter;");
}

TEST_F(PuzzleCapillaTest, VariantsOutsideZeroToSixAreRefused)
{
    for (const char* chunk : {"ShowPuzzleCapilla(7)", "ShowPuzzleCapilla(-1)"}) {
        const std::string logged = logOf([&] { lua(chunk); });
        EXPECT_FALSE(chapel().isOpen()) << chunk;
        EXPECT_NE(logged.find("the puzzle is not opened"), std::string::npos) << logged;
    }
    // The puzzle itself refuses a direct wake with 7 and logs the allowed range.
    const std::string logged = logOf([&] { chapel().WakeUp(7); });
    EXPECT_NE(logged.find("[PuzzleCapilla::WakeUp] Variant 7 is outside 0 to 6"), std::string::npos) << logged;
    EXPECT_FALSE(chapel().isOpen());
}

TEST_F(PuzzleCapillaTest, ASolutionWithoutDigitsReadsAsZero)
{
    // "x" reads as 0 and "2abc" reads as 2.
    writeVariant(5, "x", "2abc");
    lua("ShowPuzzleCapilla(5)");
    EXPECT_EQ(chapel().upperSolution, 0);
    EXPECT_EQ(chapel().lowerSolution, 2);
    // Two down-right presses bring the lower column from 0 to 2 while the upper stays on 0, which
    // matches both solutions.
    press(kDownRight, 2);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnColumnaPuzzleAnswered;");
}

} // namespace
