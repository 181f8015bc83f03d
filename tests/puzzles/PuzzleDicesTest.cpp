#include "puzzles/PuzzleDices.h"

#include "LuaPuzzleTest.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The dice puzzle, number 4, on the sample's GUI file and text table; the hidden combination
// comes from the test's numbers (a number n draws the face n + 1).
class PuzzleDicesTest : public puzzletest::LuaPuzzleTest {
protected:
    void SetUp() override
    {
        LuaPuzzleTest::SetUp();
        if (HasFatalFailure())
            return;
        copySamples({"GUI/PuzzleDices.lua", "2D/puzzles/Dice/Background.png", "2D/Menus/Common/Button_up.png",
                     "2D/Menus/Common/Button_down.png", "2D/Menus/Options/Quit.png", "2D/Menus/Options/Quit_over.png",
                     "Common/Fonts/Arial_r_16.tef"});
        for (int v = 1; v <= 6; ++v)
            copySample("2D/puzzles/Dice/Face" + std::to_string(v) + ".png");
        for (int v = 0; v <= 9; ++v)
            copySample("2D/puzzles/AstralTheme/" + std::to_string(v) + ".png");
        loadDialog();
    }


    // Opens the puzzle on the hidden faces given and takes its opening line.
    void open(const std::vector<int>& faces)
    {
        std::vector<int> numbers;
        for (int face : faces)
            numbers.push_back(face - 1);
        drawNumbers(numbers);
        show(4);
        ASSERT_TRUE(puzzle.isOpen());
        EXPECT_EQ(takeSpokenLine(), "Ob3328");
    }

    // After a player's pause, clicks each die until it shows the face given.
    void setDice(const std::vector<int>& faces)
    {
        pause();
        for (int k = 0; k < 5; ++k) {
            while (puzzle.die(k) != faces[size_t(k)])
                click(kDieX[k], 144);
        }
    }

    // Clicks OK after a player's pause; returns the line spoken.
    std::string submit()
    {
        pause();
        click(kOkX, kOkY);
        return takeSpokenLine();
    }

    bool shown(const std::string& name) { return puzzle.gui().layout(KaString(name.c_str()))->isVisible(); }

    static constexpr int kDieX[5] = {79, 161, 242, 324, 406};
    // The middle of the OK button, beside the sum.
    static constexpr int kOkX = 382, kOkY = 242;
    PuzzleDices& puzzle = game.puzzles().dices;
};

TEST_F(PuzzleDicesTest, TheSumOfTheHiddenDiceIsShownAndEachDieClickShowsItsNextFace)
{
    const std::string logged = logOf([&] { open({6, 6, 6, 6, 6}); });
    EXPECT_THAT(logged, HasSubstr("solution 6 6 6 6 6\n"));
    EXPECT_THAT(logged, Not(HasSubstr("The picture 2D/puzzles"))) << "the sample's file shows every picture it names";
    EXPECT_THAT(logged, Not(HasSubstr("The picture 2D/Menus")));
    EXPECT_THAT(logged, Not(HasSubstr("PuzzleDices.lua")));
    EXPECT_TRUE(onScreen(puzzle.gui().layout("puzzleDices")));
    EXPECT_EQ(puzzle.tens(), 3);
    EXPECT_EQ(puzzle.units(), 0);
    EXPECT_TRUE(shown("digit0Value3"));
    EXPECT_FALSE(shown("digit0Value0"));
    EXPECT_TRUE(shown("digit1Value0"));
    EXPECT_FALSE(shown("digit1Value3"));
    EXPECT_EQ(puzzle.tries(), 5);

    // Every die starts on 1; six clicks on the third die go round to 1 again.
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(shown("dice" + std::to_string(k) + "Value1")) << k;
    for (int clicks = 1; clicks <= 6; ++clicks) {
        click(kDieX[2], 144);
        const int face = clicks % 6 + 1;
        EXPECT_EQ(puzzle.die(2), face);
        for (int v = 1; v <= 6; ++v)
            EXPECT_EQ(shown("dice2Value" + std::to_string(v)), v == face) << clicks << " " << v;
    }
    EXPECT_EQ(puzzle.die(1), 1);
}

// The opening line's box stands over the foot of the puzzle while it is spoken; the dice above
// it take their clicks meanwhile.
TEST_F(PuzzleDicesTest, WhileTheOpeningLineIsSpokenTheDiceTakeTheirClicks)
{
    drawNumbers({0, 0, 0, 0, 0});
    show(4);
    ASSERT_TRUE(puzzle.isOpen());
    advance(300);
    ASSERT_EQ(spokenLine(), "Ob3328");
    click(kDieX[2], 144);
    EXPECT_EQ(puzzle.die(2), 2);
    EXPECT_FALSE(game.dialog().isIdle()) << "the line is still spoken";
}

TEST_F(PuzzleDicesTest, ASubmissionWithTheRightSumIsMatchedAsAMultiset)
{
    struct Case {
        std::vector<int> hidden;
        std::vector<int> dice;
        const char* line;
        int triesLeft;
        const char* report;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}, "Ob3337", 5, "a.OnDicesPuzzleAnswered:true;"}, // order does not count
        {{1, 1, 6, 6, 6}, {2, 3, 5, 5, 5}, "Ob3330", 4, ""},                           // five wrong
        {{2, 2, 3, 3, 5}, {2, 2, 2, 4, 5}, "Ob3334", 4, ""},                           // two wrong
        {{6, 6, 1, 1, 1}, {3, 3, 3, 3, 3}, "Ob3330", 4, ""},
        {{2, 3, 4, 5, 6}, {6, 5, 2, 2, 5}, "Ob3334", 4, ""}, // a repeated die matches one hidden die only
        {{1, 2, 3, 4, 6}, {1, 5, 5, 1, 4}, "Ob3333", 4, ""},                           // three wrong
        {{1, 1, 1, 1, 6}, {1, 2, 2, 2, 3}, "Ob3332", 4, ""},                           // four wrong
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        lua("events = ''");
        open(c.hidden);
        setDice(c.dice);
        std::string line;
        const std::string logged = logOf([&] { line = submit(); });
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(puzzle.tries(), c.triesLeft);
        EXPECT_EQ(events(), c.report);
        const bool solved = *c.report != '\0';
        EXPECT_EQ(puzzle.isOpen(), !solved);
        EXPECT_THAT(logged, HasSubstr(solved ? "solved\n" : "gameOver"));
        if (puzzle.isOpen())
            puzzle.onQuitButton();
        gameFrame();
    }
}

TEST_F(PuzzleDicesTest, AWrongSumCostsNothingAndTheFifthMissWithTheRightSumReportsFalse)
{
    open({1, 1, 6, 6, 6});
    for (int i = 0; i < 7; ++i) {
        std::string line;
        const std::string logged = logOf([&] { line = submit(); });
        EXPECT_EQ(line, "Ob3329");
        EXPECT_THAT(logged, HasSubstr("gameOver 1 1 6 6 6\n"));
    }
    EXPECT_TRUE(puzzle.isOpen());
    EXPECT_EQ(puzzle.tries(), 5);

    setDice({2, 3, 5, 5, 5});
    for (int miss = 1; miss <= 4; ++miss) {
        EXPECT_EQ(submit(), "Ob3330");
        EXPECT_EQ(puzzle.tries(), 5 - miss);
    }
    EXPECT_EQ(events(), "");
    KaLayout* screen = puzzle.gui().layout("puzzleDices");
    EXPECT_EQ(submit(), "Ob3331");
    EXPECT_FALSE(puzzle.isOpen());
    EXPECT_EQ(events(), "a.OnDicesPuzzleAnswered:false;");
    EXPECT_FALSE(onScreen(screen));
    const std::string logged = logOf([&] { click(kOkX, kOkY); });
    EXPECT_THAT(logged, Not(HasSubstr("gameOver"))) << "no sixth submission";
    EXPECT_EQ(events().rfind("OnDicesPuzzleAnswered"), events().find("OnDicesPuzzleAnswered")) << "one report";
}

// A double click on OK (its second click 90 ms after the first, or at once) submits
// the guess once: one line, at most one try; OK clicked again after a pause answers again.
TEST_F(PuzzleDicesTest, ADoubleClickOnOkSubmitsTheGuessOnce)
{
    struct Case {
        const char* what;
        std::vector<int> dice;
        const char* line;
        int triesLeft;
        int millisecondsBetween;
    };
    const Case cases[] = {
        {"a wrong sum, 90 ms apart", {1, 1, 1, 1, 1}, "Ob3329", 5, 90},
        {"a miss with the right sum, 90 ms apart", {2, 3, 5, 5, 5}, "Ob3330", 4, 90},
        {"a miss with the right sum, at once", {2, 3, 5, 5, 5}, "Ob3330", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open({1, 1, 6, 6, 6});
        setDice(c.dice);
        pause();
        click(kOkX, kOkY);
        advance(c.millisecondsBetween);
        click(kOkX, kOkY);
        EXPECT_EQ(spokenLine(), c.line);
        EXPECT_EQ(game.dialog().queuedLineCount(), 0u) << "no second answer";
        EXPECT_EQ(puzzle.tries(), c.triesLeft);
        takeSpokenLine();
        EXPECT_EQ(submit(), c.line) << "the same guess submitted again after a pause";
        EXPECT_EQ(puzzle.tries(), c.triesLeft - (c.triesLeft < 5 ? 1 : 0));
        puzzle.onQuitButton();
        gameFrame();
    }
}

// The player clicks OK on and on: the clicks after the winning one, made in its frame, kept by
// the window through a long frame, or in a quick run after it, were aimed at the puzzle and
// reach nothing of the room under it once it has closed; a click after a pause does.
TEST_F(PuzzleDicesTest, ClicksKeptAfterTheWinningOneReachNothingInTheRoomUnderIt)
{
    // A point of OK over the scene's object, the view turned to bring the object under it.
    game.setYaw(25.0f);
    game.setPitch(-25.0f);
    const int x = 340;
    const int y = kOkY;
    click(x, y);
    ASSERT_EQ(events(), "a.OnWarpObjectHit:obj;") << "the point is over the object";
    struct Case {
        const char* what;
        // The winning click and those after it in its frame, and that frame's length in ms.
        int clicksInFrame;
        int frame;
        // Clicks made one each in the frames that follow, every run ms.
        int clicksAfter;
        int run;
    };
    const Case cases[] = {
        {"three clicks in one frame", 3, 16, 0, 0},
        {"three clicks in a long frame", 3, 600, 0, 0},
        {"a run of clicks 150 ms apart", 1, 16, 4, 150},
        {"a run of clicks 200 ms apart after a long frame", 2, 700, 3, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open({1, 2, 3, 4, 5});
        setDice({1, 2, 3, 4, 5});
        // No box of the winning line covers the point.
        game.dialog().Unload();
        pause();
        lua("events = ''");
        quickClicks(x, y, c.clicksInFrame, c.frame);
        for (int i = 0; i < c.clicksAfter; ++i)
            quickClicks(x, y, 1, c.run);
        advance(20);
        EXPECT_FALSE(puzzle.isOpen());
        EXPECT_EQ(events(), "a.OnDicesPuzzleAnswered:true;");
        takeSpokenLine();
        pause();
        click(x, y);
        EXPECT_EQ(events(), "a.OnDicesPuzzleAnswered:true;a.OnWarpObjectHit:obj;") << "a click after a pause";
    }
}

TEST_F(PuzzleDicesTest, QuittingReportsFalseAtOnceAndAWakeWhileOpenDrawsNothing)
{
    open({3, 3, 3, 3, 3});
    drawNumbers({0, 0, 0, 0, 0});
    show(4);
    EXPECT_EQ(puzzle.hidden(0), 3) << "a second wake while open changes nothing";
    click(kDieX[0], 144);
    EXPECT_EQ(puzzle.die(0), 2) << "one face per click: the handler is connected once";
    click(437, 288); // the cross, at the top right
    EXPECT_FALSE(puzzle.isOpen());
    EXPECT_EQ(events(), "a.OnDicesPuzzleAnswered:false;");
}

TEST_F(PuzzleDicesTest, AGuiLackingAButtonKeepsThePuzzleClosed)
{
    data.write("GUI/PuzzleDices.lua", "KaLayout{ name = 'puzzleDices', KaButtonLayout{ name = 'okButton' } }\n"
                                      "for k = 0, 4 do KaButtonLayout{ name = 'dice' .. k } end\n");
    const std::string logged = logOf([&] { show(4); });
    EXPECT_THAT(logged, HasSubstr("The GUI file GUI/PuzzleDices.lua has no \"quitButton\""));
    EXPECT_FALSE(puzzle.isOpen());
    EXPECT_EQ(takeSpokenLine(), "") << "nothing is said";
}

} // namespace
