// The astral-theme puzzle opened by number on the sample's own screen and played by clicks
// through the window: the rings turned onto their marks, the counter before and after, its
// wrapping, the random start, a pointer passing over a button, and a screen without a count.
#include "SamplePuzzleTest.h"

#include "ui/KaButtonLayout.h"
#include "ui/KaCheckboxLayout.h"

#include <memory>
#include <vector>

using namespace puzzletest;

namespace {

const int kRows[6] = {286, 245, 203, 162, 120, 78};
const int kTensUp[2] = {394, 224};
const int kTensDown[2] = {394, 128};
const int kUnitsUp[2] = {442, 224};
const int kUnitsDown[2] = {442, 128};

class PuzzleAstralThemeTest : public SamplePuzzleTest {
protected:
    void SetUp() override
    {
        SamplePuzzleTest::SetUp();
        copySample("GUI/PuzzleAstralTheme.lua");
        copySample("2D/puzzles/AstralTheme");
    }

    PuzzleAstralTheme& astral() { return game.puzzles().astral; }
    void tap(const int (&point)[2]) { click(point[0], point[1]); }
    void turn(int ring, int clicks)
    {
        for (int i = 0; i < clicks; ++i)
            click(38, kRows[ring]);
    }
    // Each draw in turn, the last one repeated.
    void draws(std::vector<int> values)
    {
        auto next = std::make_shared<size_t>(0);
        PuzzleRandom::setSource([values, next] {
            const int value = values[*next < values.size() ? *next : values.size() - 1];
            ++*next;
            return value;
        });
    }
    std::string counter() { return std::to_string(astral().tens()) + std::to_string(astral().units()); }
};

TEST_F(PuzzleAstralThemeTest, RingsOnTheirMarksThenTwelveYearsSolveThePuzzleOnce)
{
    lua("function OnAstralThemePuzzleAnswered() events = events .. 'a.OnAstralThemePuzzleAnswered;' end");
    draws({0});
    lua("ShowPuzzle(10)");
    ASSERT_TRUE(astral().isOpen());
    EXPECT_EQ(spokenLine(), "");
    KaLayout* marksLabel = astral().layout("marksLabel");
    ASSERT_NE(marksLabel, nullptr);
    EXPECT_TRUE(marksLabel->isWorldVisible());

    // Solutions 90, 45, 270, 180, 315, 135 in steps of 45 degrees from 0.
    const int clicks[6] = {2, 1, 6, 4, 7, 3};
    for (int ring = 0; ring < 6; ++ring)
        turn(ring, clicks[ring]);
    EXPECT_FALSE(astral().isAligned()) << "the test waits for a turn to end";
    advance(300);
    ASSERT_TRUE(astral().isAligned());
    EXPECT_FALSE(astral().buttonLayout("button0")->isVisible());
    EXPECT_FALSE(astral().checkboxLayout("helpButton")->isVisible());
    EXPECT_FALSE(marksLabel->isWorldVisible()) << "the label goes with the marks' box";

    // The digits wrap without carrying; every value turns the rings to its years.
    tap(kUnitsDown);
    EXPECT_EQ(counter(), "09");
    EXPECT_EQ(astral().angle(0), 9 * 360 + 90);
    EXPECT_EQ(astral().angle(1), int(0.5f * 9 * 360 + 45));
    tap(kUnitsUp);
    EXPECT_EQ(counter(), "00");
    tap(kTensDown);
    EXPECT_EQ(counter(), "90");
    tap(kTensUp);
    tap(kUnitsUp);
    tap(kUnitsUp);
    EXPECT_TRUE(astral().isOpen());
    const std::string logged = logOf([&] { tap(kTensUp); });
    EXPECT_NE(logged.find("Won\n"), std::string::npos);
    EXPECT_FALSE(astral().isOpen());
    EXPECT_EQ(spokenLine(), "Ys1103");
    advance(20);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnAstralThemePuzzleAnswered;");
}

TEST_F(PuzzleAstralThemeTest, RingsStartAtRandomStepsFromTheirOffsets)
{
    draws({1, 2, 3, -1, 9, 17});
    lua("ShowPuzzle(10)");
    const int expected[6] = {45, 90, 135, 315, 45, 45};
    for (int ring = 0; ring < 6; ++ring)
        EXPECT_EQ(astral().angle(ring), expected[ring]) << ring;
    // Eight steps make a turn: the stored angle goes on past 360.
    turn(0, 8);
    EXPECT_EQ(astral().angle(0), 45 + 360);
}

TEST_F(PuzzleAstralThemeTest, APointerThatOnlyPassesOverAButtonTurnsNothing)
{
    draws({0});
    lua("ShowPuzzle(10)");
    moveTo(38, kRows[0]);
    moveTo(38, kRows[1]);
    moveTo(200, 20);
    EXPECT_EQ(astral().angle(0), 0);
    EXPECT_EQ(astral().angle(1), 0);
    click(38, kRows[0]);
    moveTo(200, 20);
    EXPECT_EQ(astral().angle(0), 45) << "one click, one step";
}

TEST_F(PuzzleAstralThemeTest, AScreenWithoutAPositionCountTurnsAWholeTurnPerStep)
{
    // The screen's layout, which its file of each language runs.
    std::ifstream in(std::string(KA_SOURCE_DIR) + "/data/GUI/Common/PuzzleAstralTheme.lua");
    std::ostringstream whole;
    whole << in.rdbuf();
    std::string lua_ = whole.str();
    const size_t at = lua_.find("positionCount = 8");
    ASSERT_NE(at, std::string::npos);
    lua_.erase(at, lua_.find('\n', at) - at);
    data.write("GUI/Common/PuzzleAstralTheme.lua", lua_);
    draws({5});
    const std::string logged = logOf([&] { lua("ShowPuzzle(10)"); });
    ASSERT_TRUE(astral().isOpen());
    EXPECT_NE(logged.find("positionCount 0 is below 1; 1 is used."), std::string::npos) << logged;
    EXPECT_EQ(astral().positionCount(), 1.0f);
    EXPECT_EQ(astral().angle(0), 0);
    turn(0, 1);
    EXPECT_EQ(astral().angle(0), 360);
}

TEST_F(PuzzleAstralThemeTest, BeforeTheRingsLineUpTheCounterSpeaksAndTheQuitButtonClosesWithoutAReport)
{
    lua("function OnAstralThemePuzzleAnswered() events = events .. 'a.OnAstralThemePuzzleAnswered;' end");
    draws({0});
    lua("ShowPuzzle(10)");
    // Before the rings line up the counter only speaks.
    tap(kUnitsUp);
    EXPECT_EQ(spokenLine(), "Ys2739");
    EXPECT_EQ(counter(), "00");
    turn(0, 1);
    const std::string logged = logOf([&] { lua("ShowPuzzle(10)"); });
    EXPECT_NE(logged.find("open already"), std::string::npos);
    EXPECT_EQ(astral().angle(0), 45);
    click(451, 22);
    EXPECT_FALSE(astral().isOpen());
    advance(20);
    EXPECT_EQ(events(), "a.OnWarpEnter;");
}

} // namespace
