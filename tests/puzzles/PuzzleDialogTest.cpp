// The puzzles that hang screens of their own into the layout tree, on the sample's files: a line
// spoken while one is open shows its dialog box over the puzzle, where the player can read it.
#include "LuaPuzzleTest.h"

#include "ui/KaLayout.h"

namespace {

class PuzzleDialogTest : public puzzletest::LuaPuzzleTest {
protected:
    void SetUp() override
    {
        LuaPuzzleTest::SetUp();
        if (HasFatalFailure())
            return;
        copySamples({"GUI/PuzzleDices.lua", "GUI/PuzzleAstralTheme.lua", "GUI/PuzzlePlanets.lua", "2D/puzzles",
                     "2D/Menus/Common", "2D/Menus/Options", "2D/Dialogs", "Common/Fonts/Arial_r_16.tef"});
        for (int axis = 0; axis < 6; ++axis)
            copySample("GUI/PuzzlePlanetsAxis" + std::to_string(axis) + ".lua");
        for (const char* masse : {"Small", "Medium", "Big"})
            copySample(std::string("GUI/PuzzlePlanets") + masse + "Masse.lua");
        loadDialog();
    }
};

TEST_F(PuzzleDialogTest, TheDialogBoxShowsAboveAnOpenPuzzle)
{
    const struct {
        int number;
        const char* name;
    } puzzles[] = {{4, "dice"}, {10, "astral theme"}, {9, "planets"}};
    // A point of the box's plain frame, left of the speaker, while the box is up (y from the bottom;
    // the raised box keeps its lower rim a few units clear of the edge).
    const int x = 30;
    const int y = 14;
    for (const auto& puzzle : puzzles) {
        SCOPED_TRACE(puzzle.name);
        show(puzzle.number);
        ASSERT_TRUE(game.puzzles().byNumber(puzzle.number)->isOpen());
        // What the puzzle said on opening is dropped: no box is up.
        takeSpokenLine();
        advance(300);
        const test::Rgba under = pixel(x, y);

        Application::instance()->DrawDialogText("Ys2739", "Ys2739.ogg", 0);
        advance(300);
        ASSERT_EQ(spokenLine(), "Ys2739");
        const test::Rgba over = pixel(x, y);
        EXPECT_TRUE(over.r != under.r || over.g != under.g || over.b != under.b)
            << "the box is hidden behind the puzzle: " << int(over.r) << "," << int(over.g) << "," << int(over.b);

        game.puzzles().closeAll();
        takeSpokenLine();
        advance(20);
    }
}

// Where the box of a line never heard lies over the puzzle's close cross (in the lower right
// corner), a click there cuts the line short and closes nothing; once the box is down, a click on
// the cross closes the puzzle. The dice have their cross at the top right and the orrery at the
// top left, clear of the box: a click on it closes them while the line plays.
TEST_F(PuzzleDialogTest, AClickOnTheBoxOverAPuzzleEndsTheLineAndTheCrossThenCloses)
{
    const struct {
        int number;
        const char* name;
        // The middle of the puzzle's close cross.
        int x, y;
        bool underTheBox;
    } puzzles[] = {{4, "dice", 446, 294, false}, {10, "astral theme", 446, 26, true}, {9, "planets", 30, 294, false}};
    for (const auto& puzzle : puzzles) {
        SCOPED_TRACE(puzzle.name);
        Puzzle& opened = *game.puzzles().byNumber(puzzle.number);
        show(puzzle.number);
        ASSERT_TRUE(opened.isOpen());
        takeSpokenLine();
        advance(300);

        Application::instance()->DrawDialogText("Ys2739", "Ys2739.ogg", 0);
        advance(300);
        ASSERT_EQ(spokenLine(), "Ys2739");
        ASSERT_EQ(game.dialog().playedLines().count("Ys2739"), 0u) << "a line never heard";
        click(puzzle.x, puzzle.y);
        if (puzzle.underTheBox) {
            EXPECT_TRUE(opened.isOpen()) << "the click on the box reaches no cross under it";
            // The program's sound update, which the frames here leave out, reports the voice's
            // end.
            KaSingleton<KaSoundManager>::instance()->update();
            advance(600);
            EXPECT_TRUE(game.dialog().isIdle()) << "the click on the box ended the line";
            // A second click a moment after the first is still meant for the box; one made once
            // its place is free is meant for the cross.
            click(puzzle.x, puzzle.y);
            EXPECT_TRUE(opened.isOpen()) << "a hurried second click on the box reached the cross";
            advance(int(Dialog2::kBoxPlaceMicroseconds / 1000));
            pause();
            click(puzzle.x, puzzle.y);
        }
        EXPECT_FALSE(opened.isOpen()) << "the cross, not hidden, closes the puzzle";

        game.puzzles().closeAll();
        takeSpokenLine();
        advance(20);
    }
}

} // namespace
