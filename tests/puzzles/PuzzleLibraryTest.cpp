#include "puzzles/PuzzleLibrary.h"

#include "LuaPuzzleTest.h"

#include <gmock/gmock.h>

#include <map>
#include <queue>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;

// The library puzzle, number 8, on the sample's GUI files.
class PuzzleLibraryTest : public puzzletest::LuaPuzzleTest {
protected:
    void SetUp() override
    {
        LuaPuzzleTest::SetUp();
        if (HasFatalFailure())
            return;
        copySamples({"GUI/PuzzleLibrary.lua", "GUI/PuzzleLibrarySmallHorizontal.lua",
                     "GUI/PuzzleLibraryLongHorizontal.lua", "GUI/PuzzleLibrarySmallVertical.lua",
                     "2D/puzzles/Library/Background.png", "2D/puzzles/Library/SmallHorizontal.png",
                     "2D/puzzles/Library/LongHorizontal.png", "2D/puzzles/Library/SmallVertical.png",
                     "2D/puzzles/Library/Chart.png", "2D/Menus/Options/Quit.png", "2D/Menus/Options/Quit_over.png"});
        // The tests play the standard layout unless they give one; the sample's own layout is
        // played by a test of its own.
        giveStartLayout("");
    }

    // Writes the sample's screen file with the start layout given as its "startLayout" line,
    // or with none when the line is empty.
    void giveStartLayout(const std::string& line)
    {
        std::string file = data.read("GUI/PuzzleLibrary.lua");
        const size_t at = file.find("\nstartLayout = ");
        if (at != std::string::npos)
            file.erase(at + 1, file.find('\n', at + 1) - at);
        data.write("GUI/PuzzleLibrary.lua", file + (line.empty() ? "" : "\n" + line + "\n"));
    }


    // The free cells of the grid, as "(column,row)" in row order.
    std::string freeCells()
    {
        std::string cells;
        for (int row = 0; row < PuzzleLibrary::kGridSize; ++row) {
            for (int column = 0; column < PuzzleLibrary::kGridSize; ++column) {
                if (puzzle.isCellFree(column, row))
                    cells += "(" + std::to_string(column) + "," + std::to_string(row) + ")";
            }
        }
        return cells;
    }

    // Piece n of the start layout, counted from 1.
    PuzzleLibrary::Piece* piece(int n) { return puzzle.pieces()[unsigned(n - 1)]; }
    KaButtonLayout* foreground() { return puzzle.gui().buttonLayout("foregroundButton"); }

    PuzzleLibrary& puzzle = game.puzzles().library;
};

TEST_F(PuzzleLibraryTest, TheStartLayoutLeavesOnlyTheCornersFreeAndTheKnownTwentyMovesSolveIt)
{
    const std::string logged = logOf([&] { show(8); });
    EXPECT_EQ(logged, "") << "the sample's files give every name and picture";
    ASSERT_TRUE(puzzle.isOpen());
    ASSERT_EQ(puzzle.pieces().count(), 14u);
    EXPECT_TRUE(onScreen(puzzle.gui().layout("puzzleLibrary")));
    EXPECT_EQ(freeCells(), "(0,0)(5,0)(0,5)(5,5)");
    EXPECT_FALSE(foreground()->isVisible());

    // Piece and button of each move, and the logical point clicked: the left and right halves
    // of horizontal pieces, the top and bottom cells of vertical ones.
    struct Move {
        int x, y;
        int piece;
        int column, row; // where the piece is afterwards
    };
    const Move moves[] = {
        {140, 230, 3, 0, 0},  {340, 230, 5, 5, 0},  {140, 90, 9, 0, 4},   {340, 150, 11, 5, 2},
        {310, 100, 13, 3, 4}, {220, 130, 7, 2, 3},  {250, 180, 8, 2, 2},  {300, 210, 2, 4, 1},
        {270, 260, 1, 2, 0},  {310, 60, 14, 3, 5},  {220, 90, 7, 2, 4},   {250, 140, 10, 2, 3},
        {300, 170, 2, 4, 2},  {270, 220, 4, 2, 1},  {180, 190, 6, 1, 1},  {180, 230, 6, 1, 0},
        {210, 180, 8, 1, 2},  {170, 180, 8, 0, 2},  {210, 140, 10, 1, 3}, {170, 140, 10, 0, 3},
    };
    int number = 0;
    for (const Move& move : moves) {
        ++number;
        SCOPED_TRACE("move " + std::to_string(number));
        pause();
        click(move.x, move.y);
        EXPECT_EQ(piece(move.piece)->column(), move.column);
        EXPECT_EQ(piece(move.piece)->row(), move.row);
        EXPECT_EQ(foreground()->isVisible(), number == 20);
    }
    EXPECT_EQ(events(), "") << "the answer waits for the foreground button";

    KaLayout* screen = puzzle.gui().layout("puzzleLibrary");
    pause();
    click(240, 160);
    EXPECT_EQ(events(), "a.OnLibraryPuzzleAnswered;");
    EXPECT_FALSE(puzzle.isOpen());
    EXPECT_EQ(puzzle.pieces().count(), 0u);
    EXPECT_FALSE(onScreen(screen)) << "the screen is gone at the end of the frame";
}

// A click on a piece's end moves it one cell, which puts its other end under the pointer: the
// second click of a quick double click, made at once or in a later frame, moves nothing back.
// A click after the player's pause moves it back.
TEST_F(PuzzleLibraryTest, ADoubleClickOnAPiecesEndMovesItOneCellAndNotBack)
{
    // The top cell of piece 3, standing in column 0 on rows 1 and 2 under the free corner.
    const int x = 140;
    const int y = 230;
    for (const int between : {0, 20, 200}) {
        SCOPED_TRACE("the second click " + std::to_string(between) + " ms after the first");
        show(8);
        ASSERT_TRUE(puzzle.isOpen());
        click(x, y);
        advance(between);
        click(x, y);
        EXPECT_EQ(piece(3)->row(), 0) << "moved up once";
        pause();
        click(x, y);
        EXPECT_EQ(piece(3)->row(), 1) << "a click once the move shows moves it down";
        pause();
        click(446, 26);
        ASSERT_FALSE(puzzle.isOpen());
        gameFrame();
    }
}

TEST_F(PuzzleLibraryTest, AMoveIsMadeOnlyIntoAFreeCellOfTheGrid)
{
    show(8);
    ASSERT_TRUE(puzzle.isOpen());
    struct Case {
        int piece;
        int dx, dy;
        int column, row; // afterwards
    };
    const Case cases[] = {
        {1, -1, 0, 0, 0}, // long piece at (1, 0): (0, 0) is free
        {1, -1, 0, 0, 0}, // then the probe (-1, 0) lies outside the grid
        {2, 0, -1, 4, 0}, // vertical piece at row 0: the probe row -1 is outside
        {2, 0, 1, 4, 0},  // its probe (4, 2) is covered by piece 8
        {8, 1, 0, 3, 2},  // small piece at (3, 2): the probe (5, 2) is covered by piece 5
        {5, 0, -1, 5, 0}, // vertical piece at (5, 1): (5, 0) is free
        {5, 0, -1, 5, 0}, // and not above it
        {14, 1, 0, 3, 5}, // long piece at (2, 5) moves into (5, 5)
        {14, 1, 0, 3, 5}, // then it ends at column 3: the probe column 6 is outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("piece " + std::to_string(c.piece));
        piece(c.piece)->move(c.dx, c.dy);
        EXPECT_EQ(piece(c.piece)->column(), c.column);
        EXPECT_EQ(piece(c.piece)->row(), c.row);
    }
}

TEST_F(PuzzleLibraryTest, QuittingStartsAgainFromTheStartLayoutAndTheForegroundButtonStaysOnceShown)
{
    // Quitting reports nothing, and the next opening shows the start layout again.
    show(8);
    ASSERT_TRUE(puzzle.isOpen());
    piece(1)->move(-1, 0);
    ASSERT_EQ(piece(1)->column(), 0);
    click(446, 26);
    EXPECT_FALSE(puzzle.isOpen());
    gameFrame();
    show(8);
    ASSERT_TRUE(puzzle.isOpen());
    EXPECT_EQ(piece(1)->column(), 1);
    EXPECT_EQ(freeCells(), "(0,0)(5,0)(0,5)(5,5)");

    // A second wake while open changes nothing: still fourteen pieces.
    const std::string logged = logOf([&] { puzzle.WakeUp(); });
    EXPECT_THAT(logged, HasSubstr("open already"));
    EXPECT_EQ(puzzle.pieces().count(), 14u);

    // The solved board, then a piece moved back into the middle: the button stays and still
    // answers. The answer opens the puzzle again, which starts afresh.
    const int solution[][3] = {{3, 0, -1}, {5, 0, -1},  {9, 0, 1},   {11, 0, -1}, {13, 1, 0}, {7, 0, 1},  {8, -1, 0},
                               {2, 0, 1},  {1, 1, 0},   {14, 1, 0},  {7, 0, 1},   {10, -1, 0}, {2, 0, 1}, {4, 1, 0},
                               {6, 0, -1}, {6, 0, -1},  {8, -1, 0},  {8, -1, 0},  {10, -1, 0}, {10, -1, 0}};
    for (const auto& move : solution)
        piece(move[0])->move(move[1], move[2]);
    ASSERT_TRUE(foreground()->isVisible());
    piece(10)->move(1, 0);
    EXPECT_FALSE(puzzle.isCellFree(1, 3));
    EXPECT_FALSE(puzzle.isCellFree(2, 3)) << "piece 10 is back over (1, 3) and (2, 3)";
    EXPECT_TRUE(foreground()->isVisible());
    EXPECT_EQ(events(), "");
    lua("function OnLibraryPuzzleAnswered() noteOutcome('OnLibraryPuzzleAnswered'); ShowPuzzle(8) end");
    KaLayout* first = puzzle.gui().layout("puzzleLibrary");
    click(240, 160);
    EXPECT_EQ(events(), "a.OnLibraryPuzzleAnswered;");
    ASSERT_TRUE(puzzle.isOpen());
    EXPECT_EQ(freeCells(), "(0,0)(5,0)(0,5)(5,5)");
    KaLayout* second = puzzle.gui().layout("puzzleLibrary");
    EXPECT_NE(second, first);
    EXPECT_TRUE(onScreen(second));
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(foreground()->isVisible());
}

// The fewest moves that empty the middle square from the layout on the board, found by trying
// every move of every piece with the puzzle's own rules; -1 when no sequence does.
int fewestMovesToSolve(PuzzleLibrary& puzzle)
{
    const KaArray<PuzzleLibrary::Piece*>& pieces = puzzle.pieces();
    using Layout = std::vector<int>; // column and row of each piece in turn
    auto read = [&] {
        Layout layout;
        for (unsigned i = 0; i < pieces.count(); ++i) {
            layout.push_back(pieces[i]->column());
            layout.push_back(pieces[i]->row());
        }
        return layout;
    };
    auto place = [&](const Layout& layout) {
        for (unsigned i = 0; i < pieces.count(); ++i)
            pieces[i]->setCell(layout[2 * i], layout[2 * i + 1]);
    };
    auto solved = [&] {
        return puzzle.isCellFree(2, 2) && puzzle.isCellFree(3, 2) && puzzle.isCellFree(2, 3) &&
               puzzle.isCellFree(3, 3);
    };
    const Layout start = read();
    std::map<Layout, int> depth = {{start, 0}};
    std::queue<Layout> waiting;
    waiting.push(start);
    int found = -1;
    while (!waiting.empty() && found < 0) {
        const Layout layout = waiting.front();
        waiting.pop();
        place(layout);
        if (solved()) {
            found = depth[layout];
            break;
        }
        for (unsigned i = 0; i < pieces.count(); ++i) {
            for (int step : {-1, 1}) {
                place(layout);
                const bool across = pieces[i]->kind() != PuzzleLibrary::Piece::SmallVertical;
                pieces[i]->move(across ? step : 0, across ? 0 : step);
                const Layout next = read();
                if (depth.emplace(next, depth[layout] + 1).second)
                    waiting.push(next);
            }
        }
    }
    place(start);
    return found;
}

TEST_F(PuzzleLibraryTest, TheSampleStartLayoutIsSolvedInSevenMovesAndTheirClicksSolveIt)
{
    copySample("GUI/PuzzleLibrary.lua");
    const std::string logged = logOf([&] { show(8); });
    EXPECT_EQ(logged, "") << "the sample's start layout is taken";
    ASSERT_TRUE(puzzle.isOpen());
    ASSERT_EQ(puzzle.pieces().count(), 14u);
    EXPECT_EQ(freeCells(), "(0,0)(1,0)(1,3)(0,5)");
    EXPECT_EQ(fewestMovesToSolve(puzzle), 7);

    // The search has shown the foreground button: the puzzle opens afresh for the clicks.
    click(446, 26);
    ASSERT_FALSE(puzzle.isOpen());
    gameFrame();
    show(8);
    ASSERT_TRUE(puzzle.isOpen());
    EXPECT_FALSE(foreground()->isVisible());

    // The seven clicks of that solution: the top cells of the two posts at the left,
    // the left half of the upper bar twice, the bottom cell of the post below, the left half of
    // the lower bar twice.
    const float clicks[7][2] = {{140, 230}, {180, 230}, {230, 180}, {190, 180}, {140, 100}, {230, 140}, {190, 140}};
    int number = 0;
    for (const auto& at : clicks) {
        ++number;
        SCOPED_TRACE("click " + std::to_string(number));
        pause();
        click(at[0], at[1]);
        EXPECT_EQ(foreground()->isVisible(), number == 7);
    }
    pause();
    click(240, 160);
    EXPECT_EQ(events(), "a.OnLibraryPuzzleAnswered;");
}

TEST_F(PuzzleLibraryTest, AStartLayoutThatIsNotFourteenPiecesInsideTheGridIsLoggedAndTheStandardOneUsed)
{
    const std::string thirteen = "2 0 1  4 2 2  0 1 2  2 1 1  5 0 2  1 1 2  2 4 2  2 2 0  0 3 2  2 3 0  5 2 2  1 4 2  3 4 1";
    const std::string cases[] = {
        "startLayout = 5",                                         // not a string
        "startLayout = '" + thirteen + "'",                        // thirteen pieces
        "startLayout = '" + thirteen + "  3 5 1  0 0 0'",          // fifteen
        "startLayout = '" + thirteen + "  3 5'",                   // a piece cut short
        "startLayout = '" + thirteen + "  3 5 1 x'",               // not a number
        "startLayout = '" + thirteen + "  3 4 1'",                 // over the piece before
        "startLayout = '" + thirteen + "  4 5 1'",                 // out of the grid on the right
        "startLayout = '" + thirteen + "  3 5 3'",                 // no such kind
        "startLayout = '" + thirteen + "  -1 5 1'",                // out on the left
    };
    for (const std::string& line : cases) {
        SCOPED_TRACE(line);
        giveStartLayout(line);
        const std::string logged = logOf([&] { show(8); });
        EXPECT_EQ(logged, "[PuzzleLibrary::WakeUp] The startLayout of GUI/PuzzleLibrary.lua is not 14 pieces inside "
                          "the grid without overlap; the standard layout is used.\n");
        ASSERT_TRUE(puzzle.isOpen());
        EXPECT_EQ(freeCells(), "(0,0)(5,0)(0,5)(5,5)");
        click(446, 26);
        ASSERT_FALSE(puzzle.isOpen());
        gameFrame();
    }
}

TEST_F(PuzzleLibraryTest, AGuiFileLackingANameKeepsThePuzzleClosed)
{
    struct Case {
        const char* file;
        const char* content;
        const char* missing;
    };
    const Case cases[] = {
        {"GUI/PuzzleLibrary.lua",
         "KaLayout{ name = 'puzzleLibrary', KaButtonLayout{ name = 'quitButton' }, "
         "KaButtonLayout{ name = 'foregroundButton' } }",
         "The GUI file GUI/PuzzleLibrary.lua has no \"grid\""},
        {"GUI/PuzzleLibrarySmallVertical.lua", "KaLayout{ name = 'piece', KaButtonLayout{ name = 'upButton' } }",
         "The GUI file GUI/PuzzleLibrarySmallVertical.lua has no \"downButton\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const unsigned before = Application::instance()->rootLayout().children().count();
        copySamples({"GUI/PuzzleLibrary.lua", "GUI/PuzzleLibrarySmallVertical.lua"});
        data.write(c.file, c.content);
        const std::string logged = logOf([&] { show(8); });
        EXPECT_THAT(logged, HasSubstr(c.missing));
        EXPECT_THAT(logged, HasSubstr("[PuzzleLibrary::WakeUp] The puzzle does not open."));
        EXPECT_FALSE(puzzle.isOpen());
        EXPECT_EQ(puzzle.pieces().count(), 0u);
        gameFrame();
        EXPECT_EQ(Application::instance()->rootLayout().children().count(), before);
    }
}

} // namespace
