#include "puzzles/PuzzleLiquides.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Cell = PuzzleLiquides::Cell;
using Board = PuzzleLiquides::Board;
using Release = Board::Release;

// A pointer position standing for a cell, as on a grid of 30-unit cells.
KaVector2s32 pointOf(const Cell& cell)
{
    return KaVector2s32(cell.column * 30 + 15, cell.row * 30 + 15);
}

// A press on the first cell, a move onto each following one, then a release a little further
// than the last point (a drag, not a click).
void drag(Board& board, const std::vector<Cell>& path)
{
    board.press(pointOf(path[0]), &path[0]);
    for (size_t i = 1; i < path.size(); ++i)
        board.move(pointOf(path[i]), path[i]);
    KaVector2s32 end = pointOf(path.back());
    end.x += 3;
    board.release(end, &path.back());
}

// The three chains of the sample's solution, as (row, column).
const std::vector<Cell> kRed = {{3, 2}, {2, 2}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 6}, {3, 6}};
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
    EXPECT_EQ(board.at({7, 0}), -1) << "outside the grid";
    EXPECT_EQ(board.dragColour(), -1);
    EXPECT_EQ(board.lastCell(), Cell());
}

TEST(PuzzleLiquidesBoard, NeighboursAreTheCellItselfAndItsFourSides)
{
    Board board;
    const Cell centre{3, 3};
    board.press(pointOf({3, 2}), &centre);
    struct Case {
        Cell cell;
        bool next;
    };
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
    board.press(pointOf(source), &source);
    EXPECT_EQ(board.dragColour(), 0);
    EXPECT_TRUE(board.move(pointOf({3, 3}), {3, 3}));
    EXPECT_EQ(board.at({3, 3}), 0);
    EXPECT_FALSE(board.move(pointOf({3, 4}), {3, 4})) << "the grey target stops the red chain";
    EXPECT_EQ(board.at({3, 4}), 1);
    EXPECT_FALSE(board.move(pointOf({2, 4}), {2, 4})) << "a diagonal step fills nothing";
    EXPECT_FALSE(board.move(pointOf({1, 3}), {1, 3})) << "a jump over a cell fills nothing";
    EXPECT_EQ(board.at({1, 3}), -1);
    EXPECT_TRUE(board.move(pointOf({2, 3}), {2, 3})) << "back beside the last filled cell";
    EXPECT_TRUE(board.move(pointOf({1, 3}), {1, 3}));
    EXPECT_EQ(board.lastCell(), (Cell{1, 3}));
}

TEST(PuzzleLiquidesBoard, ADragMayStartFromAnyFilledCellAndAnEmptyCellArmsNothing)
{
    Board board;
    drag(board, {{3, 2}, {2, 2}, {1, 2}});
    const Cell middle{2, 2};
    board.press(pointOf(middle), &middle);
    EXPECT_EQ(board.dragColour(), 0);
    EXPECT_TRUE(board.move(pointOf({2, 1}), {2, 1}));
    EXPECT_EQ(board.at({2, 1}), 0);

    const Cell empty{5, 5};
    board.press(pointOf(empty), &empty);
    EXPECT_EQ(board.dragColour(), -1);
    EXPECT_FALSE(board.move(pointOf({5, 6}), {5, 6}));
    board.press(pointOf(empty), nullptr);
    EXPECT_EQ(board.dragColour(), -1) << "a press outside the grid arms nothing";
}

TEST(PuzzleLiquidesBoard, AClickEmptiesAFilledCellButNotAFixedOne)
{
    Board board;
    drag(board, {{3, 2}, {2, 2}});
    const Cell filled{2, 2};
    board.press(pointOf(filled), &filled);
    EXPECT_EQ(board.release(pointOf(filled), &filled), Release::Emptied);
    EXPECT_EQ(board.at(filled), -1);

    const Cell source{3, 2};
    board.press(pointOf(source), &source);
    EXPECT_EQ(board.release(pointOf(source), &source), Release::Emptied);
    EXPECT_EQ(board.at(source), 0) << "a fixed cell keeps its liquid";
}

TEST(PuzzleLiquidesBoard, AReleaseWhereTheLastCellWasFilledEmptiesItAndOneBesideFillsIt)
{
    Board board;
    const Cell kFilled{2, 2};
    const Cell source{3, 2};
    board.press(pointOf(source), &source);
    board.move(pointOf({2, 2}), {2, 2});
    EXPECT_EQ(board.release(pointOf({2, 2}), &kFilled), Release::Emptied)
        << "no motion since the fill";
    EXPECT_EQ(board.at({2, 2}), -1);

    board.press(pointOf(source), &source);
    board.move(pointOf({2, 2}), {2, 2});
    const Cell beside{1, 2};
    EXPECT_EQ(board.release(pointOf(beside), &beside), Release::Filled);
    EXPECT_EQ(board.at(beside), 0);
}

TEST(PuzzleLiquidesBoard, TheReleaseEndsTheDragSoHoveringFillsNothing)
{
    Board board;
    const Cell source{3, 2};
    board.press(pointOf(source), &source);
    board.move(pointOf({2, 2}), {2, 2});
    KaVector2s32 away = pointOf({2, 2});
    away.y += 4;
    board.release(away, nullptr);
    EXPECT_EQ(board.dragColour(), -1);
    EXPECT_EQ(board.lastCell(), Cell());
    EXPECT_FALSE(board.move(pointOf({1, 2}), {1, 2}));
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
    drag(board, {broken.back(), kBlue[kBlue.size() - 2]});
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
    ASSERT_EQ(board.at({4, 6}), 2);
    test::LogCapture capture;
    EXPECT_TRUE(board.allConnected());
    const std::string log = capture.text();
    EXPECT_NE(log.find("\tStart case 4-6\n"), std::string::npos) << log;
}

} // namespace
