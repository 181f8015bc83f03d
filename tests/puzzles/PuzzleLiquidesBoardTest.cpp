/*
 * Drives PuzzleLiquides::Board without a window. press, move and release stand for the pointer,
 * and at() reads a cell as 0 red, 1 grey, 2 blue, or -1 for empty or outside. A press arms a drag
 * in the pressed cell's colour, and each move may fill one empty side neighbour of the last cell.
 * The release keeps the chain, fills one last cell, or, as a click, empties the pressed cell. The
 * last tests lay the three chains and follow allConnected()'s search through a captured log.
 */
#include "puzzles/PuzzleLiquides.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Cell = PuzzleLiquides::Cell;
using Board = PuzzleLiquides::Board;
using Release = Board::Release;

// A press on the first cell, a move onto each following one, then the release on the last.
void drag(Board& board, const std::vector<Cell>& path)
{
    // path needs at least one cell; with a single cell the press and release fall on the same
    // cell, which counts as a click.
    board.press(&path[0]);
    for (size_t i = 1; i < path.size(); ++i)
        board.move(path[i]);
    // Releasing on the last cell entered keeps the chain instead of counting as a click.
    board.release(&path.back());
}

// The three chains of the sample's solution, as (row, column).
const std::vector<Cell> kRed = {{3, 2}, {2, 2}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 6}, {3, 6}};
// Each chain runs from one fixed cell of its colour to the other, e.g. grey from (3, 0) down to
// row 5 and back up to (3, 4); the cells of column 6 below red's (3, 6) stay empty.
const std::vector<Cell> kGrey = {{3, 0}, {4, 0}, {5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {4, 4}, {3, 4}};
const std::vector<Cell> kBlue = {{0, 3}, {0, 2}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}, {3, 3},
                                 {2, 3}, {2, 4}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {6, 4}, {6, 3}};

TEST(PuzzleLiquidesBoard, StartsWithOnlyTheFixedCellsAndNoDrag)
{
    Board board;
    int filled = 0;
    for (int row = 0; row < PuzzleLiquides::kSize; ++row) {
        for (int column = 0; column < PuzzleLiquides::kSize; ++column)
            filled += board.at({row, column}) != -1;
    }
    EXPECT_EQ(filled, 6);
    EXPECT_EQ(board.at({3, 2}), 0);
    EXPECT_EQ(board.at({3, 6}), 0);
    EXPECT_EQ(board.at({3, 0}), 1);
    EXPECT_EQ(board.at({3, 4}), 1);
    EXPECT_EQ(board.at({0, 3}), 2);
    EXPECT_EQ(board.at({6, 3}), 2);
    // Row 7 lies outside the grid, and at() answers -1 there rather than failing.
    EXPECT_EQ(board.at({7, 0}), -1) << "outside the grid";
    EXPECT_EQ(board.dragColour(), -1);
    EXPECT_EQ(board.lastCell(), Cell());
}

TEST(PuzzleLiquidesBoard, NeighboursAreTheCellItselfAndItsFourSides)
{
    Board board;
    const Cell centre{3, 3};
    // Pressing the empty (3, 3) arms no drag, yet it becomes the cell that isNextToLastCell()
    // measures from.
    board.press(&centre);
    struct Case {
        Cell cell;
        bool next;
    };
    // The cell itself counts as a neighbour; diagonals and cells two steps away do not.
    const Case cases[] = {{{3, 3}, true},  {{4, 3}, true},  {{2, 3}, true},  {{3, 4}, true},
                          {{3, 2}, true},  {{4, 4}, false}, {{2, 2}, false}, {{5, 3}, false},
                          {{3, 5}, false}, {{1, 1}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(board.isNextToLastCell(c.cell), c.next) << c.cell.row << "," << c.cell.column;
}

TEST(PuzzleLiquidesBoard, ADragFillsOnlyEmptySideNeighboursOfTheLastFilledCell)
{
    Board board;
    const Cell source{3, 2};
    board.press(&source);
    EXPECT_EQ(board.dragColour(), 0);
    EXPECT_TRUE(board.move({3, 3}));
    EXPECT_EQ(board.at({3, 3}), 0);
    // A move onto a cell of another colour is refused, and the last cell stays (3, 3).
    EXPECT_FALSE(board.move({3, 4})) << "the grey target stops the red chain";
    EXPECT_EQ(board.at({3, 4}), 1);
    EXPECT_FALSE(board.move({2, 4})) << "a diagonal step fills nothing";
    EXPECT_FALSE(board.move({1, 3})) << "a jump over a cell fills nothing";
    EXPECT_EQ(board.at({1, 3}), -1);
    // (2, 3) is a side of (3, 3), which is still the last filled cell after the three refused
    // moves.
    EXPECT_TRUE(board.move({2, 3})) << "back beside the last filled cell";
    EXPECT_TRUE(board.move({1, 3}));
    EXPECT_EQ(board.lastCell(), (Cell{1, 3}));
}

TEST(PuzzleLiquidesBoard, ADragMayStartFromAnyFilledCellAndAnEmptyCellArmsNothing)
{
    Board board;
    drag(board, {{3, 2}, {2, 2}, {1, 2}});
    const Cell middle{2, 2};
    // (2, 2) lies inside the chain, not at its end, yet a press there arms red and branches to (2,
    // 1).
    board.press(&middle);
    EXPECT_EQ(board.dragColour(), 0);
    EXPECT_TRUE(board.move({2, 1}));
    EXPECT_EQ(board.at({2, 1}), 0);

    const Cell empty{5, 5};
    board.press(&empty);
    EXPECT_EQ(board.dragColour(), -1);
    EXPECT_FALSE(board.move({5, 6}));
    board.press(nullptr);
    EXPECT_EQ(board.dragColour(), -1) << "a press outside the grid arms nothing";
}

TEST(PuzzleLiquidesBoard, AClickEmptiesAFilledCellButNotAFixedOne)
{
    Board board;
    drag(board, {{3, 2}, {2, 2}});
    const Cell filled{2, 2};
    board.press(&filled);
    // A press and release on the same filled cell with no fill in between is a click and empties
    // it.
    EXPECT_EQ(board.release(&filled), Release::Emptied);
    EXPECT_EQ(board.at(filled), -1);

    const Cell source{3, 2};
    board.press(&source);
    // On a fixed cell the click still reports Emptied, but the value stays.
    EXPECT_EQ(board.release(&source), Release::Emptied);
    EXPECT_EQ(board.at(source), 0) << "a fixed cell keeps its liquid";

    // A press that strays over cells it may not fill and comes back is still a click.
    drag(board, {{3, 2}, {2, 2}});
    board.press(&filled);
    // (3, 2) is already filled and (1, 1) is not beside (2, 2), so both moves fail and the gesture
    // stays a click.
    EXPECT_FALSE(board.move({3, 2}));
    EXPECT_FALSE(board.move({1, 1}));
    EXPECT_EQ(board.release(&filled), Release::Emptied);
    EXPECT_EQ(board.at(filled), -1);
}

TEST(PuzzleLiquidesBoard, TheEndOfADragKeepsEveryCellItFilled)
{
    struct Case {
        const char* what;
        std::vector<Cell> path; // the pressed cell, then the cells the pointer enters
        const Cell* release;
        Release result;
        std::vector<Cell> red;
    };
    const Cell c12{1, 2};
    const Cell c22{2, 2};
    const Cell c32{3, 2};
    // Only a release on an empty side of the last cell reports Filled and adds that cell; every
    // other ending keeps the chain and reports Nothing.
    const Case cases[] = {
        {"on its last fill", {{3, 2}, {2, 2}, {1, 2}}, &c12, Release::Nothing, {{2, 2}, {1, 2}}},
        {"on a cell it filled before", {{3, 2}, {2, 2}, {1, 2}}, &c22, Release::Nothing, {{2, 2}, {1, 2}}},
        {"back on its pressed cell", {{3, 2}, {2, 2}}, &c32, Release::Nothing, {{2, 2}}},
        {"off the grid", {{3, 2}, {2, 2}}, nullptr, Release::Nothing, {{2, 2}}},
        {"on an empty cell beside its last fill, which fills", {{3, 2}, {2, 2}}, &c12, Release::Filled,
         {{2, 2}, {1, 2}}},
        {"on an empty cell beside the pressed one, no move seen", {{3, 2}}, &c22, Release::Filled, {{2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        board.press(&c.path[0]);
        for (size_t i = 1; i < c.path.size(); ++i)
            EXPECT_TRUE(board.move(c.path[i]));
        EXPECT_EQ(board.release(c.release), c.result);
        for (const Cell& cell : c.red)
            EXPECT_EQ(board.at(cell), 0) << cell.row << "," << cell.column;
        EXPECT_EQ(board.at(c32), 0) << "the source";
        EXPECT_EQ(board.dragColour(), -1);
    }
}

TEST(PuzzleLiquidesBoard, TheReleaseEndsTheDragSoHoveringFillsNothing)
{
    Board board;
    const Cell source{3, 2};
    board.press(&source);
    board.move({2, 2});
    board.release(nullptr);
    EXPECT_EQ(board.dragColour(), -1);
    // The release also resets the last cell, so (1, 2), beside the old last cell, no longer fills.
    EXPECT_EQ(board.lastCell(), Cell());
    EXPECT_FALSE(board.move({1, 2}));
    EXPECT_EQ(board.at({1, 2}), -1);
}

TEST(PuzzleLiquidesBoard, AllConnectedOnlyWhenEveryLiquidReachesItsTarget)
{
    Board board;
    EXPECT_FALSE(board.allConnected());
    drag(board, kRed);
    drag(board, kGrey);
    EXPECT_FALSE(board.allConnected()) << "blue is still missing";
    // Blue up to (6, 5): the cell beside its target (6, 3) is still empty.
    std::vector<Cell> broken(kBlue.begin(), kBlue.end() - 2);
    drag(board, broken);
    EXPECT_FALSE(board.allConnected()) << "blue stops one cell short";
    // Going from (6, 5) to kBlue's second-to-last cell fills (6, 4), beside blue's target (6, 3),
    // which is enough to connect.
    drag(board, {broken.back(), kBlue[kBlue.size() - 2]});
    // The capture starts just before allConnected(), so the log holds only the search's lines.
    test::LogCapture capture;
    EXPECT_TRUE(board.allConnected());
    const std::string log = capture.text();
    EXPECT_NE(log.find("TEST 2\n"), std::string::npos);
    EXPECT_NE(log.find("\tFINISH\n"), std::string::npos);
}

TEST(PuzzleLiquidesBoard, TheSearchBacksOutOfADeadEnd)
{
    Board board;
    drag(board, kRed);
    drag(board, kGrey);
    drag(board, kBlue);
    // A blue branch off (6, 5) that the search enters first (column + 1) and that leads nowhere.
    drag(board, {{6, 5}, {6, 6}, {5, 6}, {4, 6}});
    // (4, 6) touches red's fixed (3, 6) yet holds blue, because a move is refused only onto a
    // filled cell.
    ASSERT_EQ(board.at({4, 6}), 2);
    test::LogCapture capture;
    EXPECT_TRUE(board.allConnected());
    const std::string log = capture.text();
    // The search entered the dead end at (4, 6) and still returned true, so it backed out of that
    // branch.
    EXPECT_NE(log.find("\tStart case 4-6\n"), std::string::npos) << log;
}

} // namespace
