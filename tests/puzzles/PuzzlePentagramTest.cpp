#include "puzzles/PuzzlePentagram.h"

#include "LuaPuzzleTest.h"
#include "ui/KaCurveAnim2.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The pentagram puzzle, number 7, on the sample's GUI file, its counts drawn from the test's
// numbers.
class PuzzlePentagramTest : public puzzletest::LuaPuzzleTest {
protected:
    void SetUp() override
    {
        LuaPuzzleTest::SetUp();
        if (HasFatalFailure())
            return;
        copySamples({"GUI/PuzzlePentagram.lua", "2D/puzzles/Pentagram/Background.png", "2D/Menus/Options/Quit.png",
                     "2D/Menus/Options/Quit_over.png"});
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i);
            copySamples({"2D/puzzles/Pentagram/Quadrant" + n + ".png", "2D/puzzles/Pentagram/Turn" + n + ".png",
                         "2D/puzzles/Pentagram/Turn" + n + "_down.png"});
        }
    }


    // A click on the turn button of quadrant i, then frames until the turn has ended.
    void turnAndWait(int i)
    {
        click(kButtonX, buttonY(i));
        advance(400);
    }

    std::string counts()
    {
        std::string text;
        for (int i = 0; i < 5; ++i)
            text += std::to_string(puzzle.turns(i)) + (i < 4 ? " " : "");
        return text;
    }

    // The turn buttons stand in a column left of the figure, the top wedge's first.
    static constexpr int kButtonX = 52;
    static int buttonY(int i) { return 260 - 50 * i; }
    PuzzlePentagram& puzzle = game.puzzles().pentagram;
};

// A player clicking a turn button twice sees the wedge turn twice, however quick the clicks: a
// double click's pace (120 ms), or a second click during the turn (40 ms after, or at once).
TEST_F(PuzzlePentagramTest, TwoQuickClicksOnAButtonTurnItsQuadrantTwice)
{
    for (int gapMs : {120, 40, 0}) {
        drawNumbers({1, 1, 1, 1, 1});
        show(7);
        ASSERT_TRUE(puzzle.isOpen());
        ASSERT_EQ(counts(), "1 1 1 1 1");
        click(kButtonX, buttonY(1));
        advance(gapMs);
        click(kButtonX, buttonY(1));
        advance(400);
        EXPECT_EQ(counts(), "1 3 1 1 1") << gapMs << " ms apart";
        puzzle.close();
        advance(300);
    }
}

TEST_F(PuzzlePentagramTest, EachQuadrantTurnsBySeventyTwoDegreesAndAllAtHomeReportAfterClosing)
{
    drawNumbers({3, 0, 0, 5, 9}); // counts 3, 0, 0, 0, 4
    const std::string opening = logOf([&] { show(7); });
    EXPECT_EQ(opening, "") << "the sample's file gives every name and picture";
    ASSERT_TRUE(puzzle.isOpen());
    KaLayout* screen = puzzle.gui().layout("puzzlePentagram");
    EXPECT_TRUE(onScreen(screen));
    EXPECT_EQ(counts(), "3 0 0 0 4");
    const KaQuaternion shown = puzzle.gui().layout("quadrant0")->rotation();
    const KaQuaternion expected = PuzzlePentagram::orientation(3);
    EXPECT_NEAR(shown.z, expected.z, 1e-6);
    EXPECT_NEAR(shown.w, expected.w, 1e-6);

    // A click while the turn runs waits for it.
    click(kButtonX, buttonY(0));
    click(kButtonX, buttonY(4));
    EXPECT_EQ(counts(), "4 0 0 0 4");
    advance(400);
    const KaQuaternion turned = puzzle.gui().layout("quadrant0")->rotation();
    EXPECT_NEAR(turned.z, PuzzlePentagram::orientation(4).z, 1e-5) << "the animation ends at the new count";
    EXPECT_EQ(counts(), "4 0 0 0 5") << "the waiting turn followed";
    const KaQuaternion home = puzzle.gui().layout("quadrant4")->rotation();
    EXPECT_NEAR(home.z, 0.0f, 1e-5) << "five turns are one whole turn";
    EXPECT_NEAR(std::fabs(home.w), 1.0f, 1e-5);
    EXPECT_EQ(events(), "") << "quadrant 0 is not at home";
    const std::string logged = logOf([&] { turnAndWait(0); });
    EXPECT_THAT(logged, HasSubstr("Won\n"));
    EXPECT_EQ(events(), "a.OnPentagramPuzzleAnswered;");
    EXPECT_FALSE(puzzle.isOpen());
    EXPECT_FALSE(onScreen(screen)) << "the screen is down when the report comes";
}

// The star is solved only once every wedge is at home: a turn that brings one wedge home while
// another, the first, one in the middle or the last, is still away reports nothing and leaves
// the puzzle open; the turn that brings that one home solves it.
TEST_F(PuzzlePentagramTest, TheStarIsSolvedOnlyOnceEveryWedgeIsAtHome)
{
    struct Case {
        const char* what;
        std::vector<int> drawn;
        int turnedHome;
        int away;
        const char* counts;
    };
    const Case cases[] = {
        {"the first wedge away", {4, 0, 0, 0, 4}, 4, 0, "4 0 0 0 5"},
        {"a middle wedge away", {0, 0, 4, 4, 0}, 3, 2, "0 0 4 5 0"},
        {"the last wedge away", {0, 0, 0, 4, 4}, 3, 4, "0 0 0 5 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        lua("events = ''");
        drawNumbers(c.drawn);
        show(7);
        ASSERT_TRUE(puzzle.isOpen());
        turnAndWait(c.turnedHome);
        EXPECT_EQ(counts(), c.counts);
        EXPECT_EQ(events(), "") << "a wedge is still away";
        EXPECT_TRUE(puzzle.isOpen());
        turnAndWait(c.away);
        EXPECT_EQ(events(), "a.OnPentagramPuzzleAnswered;");
        EXPECT_FALSE(puzzle.isOpen());
    }
}

TEST_F(PuzzlePentagramTest, CountsDrawnAtHomeNeedFiveTurnsAndQuittingReportsNothing)
{
    drawNumbers({0, 0, 0, 0, 0, 1, 2, 3, 4, 0});
    show(7);
    ASSERT_TRUE(puzzle.isOpen());
    EXPECT_EQ(events(), "") << "not solved at opening";
    for (int turn = 1; turn <= 4; ++turn)
        turnAndWait(2);
    EXPECT_TRUE(puzzle.isOpen());
    turnAndWait(2);
    EXPECT_EQ(counts(), "0 0 5 0 0");
    EXPECT_EQ(events(), "a.OnPentagramPuzzleAnswered;");

    // The next opening draws new counts; the quit button closes without a report.
    show(7);
    ASSERT_TRUE(puzzle.isOpen());
    EXPECT_EQ(counts(), "1 2 3 4 0");
    const std::string logged = logOf([&] { click(446, 26); });
    EXPECT_FALSE(puzzle.isOpen());
    EXPECT_THAT(logged, Not(HasSubstr("Won")));
    EXPECT_EQ(events(), "a.OnPentagramPuzzleAnswered;");
}

TEST_F(PuzzlePentagramTest, AGuiWithoutTheAnimationKeepsThePuzzleClosedAndAWakeWhileOpenIsIgnored)
{
    data.write("GUI/PuzzlePentagram.lua",
               "KaLayout{ name = 'puzzlePentagram', KaButtonLayout{ name = 'quitButton' } }\n"
               "for i = 0, 4 do KaLayout{ name = 'quadrant' .. i }; KaButtonLayout{ name = 'button' .. i } end\n");
    const std::string logged = logOf([&] { show(7); });
    EXPECT_THAT(logged, HasSubstr("The GUI file GUI/PuzzlePentagram.lua has no \"rotate\""));
    EXPECT_FALSE(puzzle.isOpen());

    copySamples({"GUI/PuzzlePentagram.lua"});
    drawNumbers({1, 1, 1, 1, 1, 2, 2, 2, 2, 2});
    show(7);
    ASSERT_TRUE(puzzle.isOpen());
    const std::string again = logOf([&] {
        puzzle.WakeUp();
        show(7);
    });
    EXPECT_THAT(again, HasSubstr("open already"));
    EXPECT_EQ(counts(), "1 1 1 1 1") << "no new draw";
    turnAndWait(1);
    EXPECT_EQ(counts(), "1 2 1 1 1") << "one turn per click: the handler is connected once";
}

} // namespace
