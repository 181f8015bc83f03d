// The voice puzzle: settings chosen by the height of a click, the gauge, and the answer handed
// to the scene script as text after the puzzle has closed.
#include "PuzzleTest.h"

#include "ui/KaSprite.h"

using namespace puzzletest;

namespace {

// Both x values fall inside the click areas of the layout: 90 is in lbutton (x 40 to 140), and 390
// is in rbutton (x 340 to 440).
const int kLeftX = 90, kRightX = 390;

class PuzzleVoixTest : public PuzzleTest {
protected:
    void SetUp() override
    {
        PuzzleTest::SetUp();
        data.write("2D/Voix/fondo.png", test::encodePlainPng(480, 320, 40, 40, 60));
        sheet("2D/Voix/level.png", 102, 140, 7);
        sheet("2D/Voix/control.png", 480, 320, 3);
        sheet("2D/Voix/chat.png", 42, 43, 4);
        // The chat button lies exactly over the chat sprite, at 219, 20 with size 42 x 43. The two
        // setting buttons cover heights 0 to 160 of their sides.
        gui("Texts/PuzzleVoix.xml",
            button("fondoBut", 0, 0, 480, 320, 0) + sprite("fondo", "2D/Voix/fondo.png", 0, 0, 0) +
                sprite("level", "2D/Voix/level.png", 189, 150, 1) + sprite("left", "2D/Voix/control.png", 0, 0, 2) +
                sprite("right", "2D/Voix/control.png", 0, 0, 2) + sprite("chat", "2D/Voix/chat.png", 219, 20, 3) +
                button("lbutton", 40, 0, 100, 160, 4) + button("rbutton", 340, 0, 100, 160, 4) +
                button("chatbutton", 219, 20, 42, 43, 5));
    }

    PuzzleVoix& voice() { return game.puzzles().voix; }
    uint32_t frame(const char* name) { return voice().guiObject().sprite(name)->frame(); }
    // (240, 41) lies inside chatbutton's area, which spans x 219 to 261 and y 20 to 63.
    void talk() { click(240, 41); }
};

TEST_F(PuzzleVoixTest, TheFirstOpeningShowsBothSettingsAtTwoAndTalkingAnswersTwentyTwo)
{
    lua("ShowPuzzle(1)");
    ASSERT_TRUE(voice().isOpen());
    EXPECT_EQ(frame("left"), 0u);
    EXPECT_EQ(frame("right"), 2u);
    EXPECT_EQ(frame("level"), 6u);
    EXPECT_TRUE(voice().guiObject().sprite("chat")->isPlaying());
    talk();
    EXPECT_FALSE(voice().isOpen());
    // The answer is the left setting followed by the right one: 2 and 2 give 22, and 1 and 0 give
    // 10.
    EXPECT_EQ(events(), "a.OnWarpEnter;a.VoixAnswer:22;");
}

TEST_F(PuzzleVoixTest, TheExitClosesWithNoAnswerAndKeepsTheSettings)
{
    // This layout narrows rbutton to 85 wide, so it ends at x 425. That leaves the Exit button at
    // x 430 to 472 clear, and the click at (450, 20) lands only on Exit.
    gui("Texts/PuzzleVoix.xml",
        button("fondoBut", 0, 0, 480, 320, 0) + sprite("fondo", "2D/Voix/fondo.png", 0, 0, 0) +
            sprite("level", "2D/Voix/level.png", 189, 150, 1) + sprite("left", "2D/Voix/control.png", 0, 0, 2) +
            sprite("right", "2D/Voix/control.png", 0, 0, 2) + sprite("chat", "2D/Voix/chat.png", 219, 20, 3) +
            button("lbutton", 40, 0, 100, 160, 4) + button("rbutton", 340, 0, 85, 160, 4) +
            button("chatbutton", 219, 20, 42, 43, 5) + spriteButton("Exit", "2D/Voix/chat.png", 430, 6, 5));
    lua("ShowPuzzle(1)");
    ASSERT_TRUE(voice().isOpen());
    // A left click at height 50 sets the left setting to 1. That is why the reopened puzzle shows
    // left frame 1 and answers 12.
    click(kLeftX, 50);
    click(450, 20);
    EXPECT_FALSE(voice().isOpen());
    EXPECT_EQ(events(), "a.OnWarpEnter;") << "closing is no answer";
    lua("ShowPuzzle(1)");
    ASSERT_TRUE(voice().isOpen());
    EXPECT_EQ(frame("left"), 1u) << "the setting made before closing stays";
    talk();
    EXPECT_EQ(events(), "a.OnWarpEnter;a.VoixAnswer:12;");
}

TEST_F(PuzzleVoixTest, TheHeightOfAClickChoosesTheSettingAndTheAnswerSetsTheNextGauge)
{
    lua("ShowPuzzle(1)");
    const std::string logged = logOf([&] {
        click(kLeftX, 50);
        click(kRightX, 100);
    });
    // Each of the puzzle's log lines ends with its own line break: none runs into the next.
    EXPECT_NE(logged.find("left X = 90, Y = 50\nleft 1, right 2\n"), std::string::npos) << logged;
    EXPECT_NE(logged.find("Right X = 390, Y = 100\nleft 1, right 0\n"), std::string::npos) << logged;
    EXPECT_EQ(frame("left"), 1u);
    EXPECT_EQ(frame("right"), 0u);
    // rfind with position 0 matches only when the log begins with "10\n".
    EXPECT_EQ(logOf([&] { talk(); }).rfind("10\n", 0), 0u) << "the answer is a line of its own";
    EXPECT_EQ(events(), "a.OnWarpEnter;a.VoixAnswer:10;");
    lua("ShowPuzzle(1)");
    // The gauge at this opening follows the last answer: after answering 10 it shows frame 1,
    // where the first opening showed 6.
    EXPECT_EQ(frame("level"), 1u);
    EXPECT_EQ(frame("left"), 1u);

    struct Case {
        int y;
        int left;
        int right;
    };
    // The borders 46 and 92 change nothing; heights are tested in the order 93-159, below 46,
    // 47-91.
    const Case cases[] = {{10, 0, 2}, {46, 0, 2}, {92, 0, 2}, {159, 2, 0}, {160, 2, 0}, {47, 1, 1}, {93, 2, 0}};
    // Each case clicks left, then right, at the same height. A border height keeps the pair left
    // by the case before, so the cases must stay in this order: 46 and 92 expect the pair set at
    // 10.
    for (const Case& c : cases) {
        click(kLeftX, c.y);
        click(kRightX, c.y);
        EXPECT_EQ(voice().leftValue, c.left) << c.y;
        EXPECT_EQ(voice().rightValue, c.right) << c.y;
    }
    const std::string border = logOf([&] { click(kLeftX, 92); });
    // A click at a border height still logs, and the values it reports are the ones the last case
    // left, 2 and 0.
    EXPECT_NE(border.find("left X = 90, Y = 92\nleft 2, right 0\n"), std::string::npos) << border;
}

class PuzzleVoixReopen : public PuzzleVoixTest {
protected:
    std::string sceneExtra() override
    {
        // The answer arrives as text, so it is compared with '0'. Any other answer shows the
        // puzzle again from inside the handler.
        return "function VoixAnswer(answer) note('VoixAnswer', answer) if answer ~= '0' then ShowPuzzle(1) end end\n";
    }
};

TEST_F(PuzzleVoixReopen, TheAnswerFunctionMayAskAgain)
{
    lua("ShowPuzzle(1)");
    talk();
    // The first answer, 22, is not '0', so the handler has shown the puzzle again.
    EXPECT_TRUE(voice().isOpen());
    // The puzzle shown again takes clicks once a player could see it.
    pause();
    // Height 10 on the left and 120 on the right leave both settings at 0. The answer then reads
    // 0, and the handler does not reopen the puzzle.
    click(kLeftX, 10);
    click(kRightX, 120);
    talk();
    EXPECT_FALSE(voice().isOpen());
    EXPECT_EQ(events(), "a.OnWarpEnter;a.VoixAnswer:22;a.VoixAnswer:0;");
}

} // namespace
