// The liquids puzzle opened by number on the sample's own screen and played by drags through
// the window: the sample's solution, the hover after a release, clicks that empty cells, the
// cells drawn above the background, the delayed close and a refused screen.
#include "SamplePuzzleTest.h"

#include "ui/KaInputMgrWrapper.h"

#include <iterator>

using namespace puzzletest;

namespace {

using Cell = PuzzleLiquides::Cell;

// The sample's solution: one drag per liquid, one point per frame (30-unit cells from (135, 55)).
const int kRed[][2] = {{210, 160}, {210, 130}, {210, 100}, {240, 100}, {270, 100},
                       {300, 100}, {330, 100}, {330, 130}, {330, 160}};
// Cell (row, column) is centred at (150 + 30 × column, 70 + 30 × row), so (210, 160) is the red
// source (3, 2) and (150, 160) the grey source (3, 0).
const int kGrey[][2] = {{150, 160}, {150, 190}, {150, 220}, {180, 220}, {210, 220},
                        {240, 220}, {270, 220}, {270, 190}, {270, 160}};
const int kBlue[][2] = {{240, 70},  {210, 70},  {180, 70},  {180, 100}, {180, 130}, {180, 160}, {180, 190},
                        {210, 190}, {240, 190}, {240, 160}, {240, 130}, {270, 130}, {300, 130}, {300, 160},
                        {300, 190}, {300, 220}, {300, 250}, {270, 250}, {240, 250}};

// Opens puzzle 6 on the sample's screen files and reads the board through the game's
// PuzzleLiquides; callbacks() lets tests see the puzzle's input handlers added on opening and
// removed on closing.
class PuzzleLiquidesTest : public SamplePuzzleTest {
protected:
    void SetUp() override
    {
        SamplePuzzleTest::SetUp();
        // ShowPuzzle(6) needs the screen file, the liquid pictures and the Options folder; the
        // refused-screen test overwrites the screen file.
        copySample("Texts/PuzzleLiquides.xml");
        copySample("2D/puzzles/Liquids");
        copySample("2D/Menus/Options"); // the close button
    }

    PuzzleLiquides& liquids() { return game.puzzles().liquides; }
    // -1 means an empty cell; 0, 1 and 2 are the three liquids.
    int at(int row, int column) { return liquids().board().at(Cell{row, column}); }
    // The wrapper's press, release and move callbacks at the grid's priority.
    static int callbacks()
    {
        // An open grid adds one handler at kInputPriority to each of the down, up and move lists,
        // so opening raises this count by 3.
        int count = 0;
        for (auto* list : {&KaInputMgrWrapper::instance()->onMouseDown(), &KaInputMgrWrapper::instance()->onMouseUp(),
                           &KaInputMgrWrapper::instance()->onMouseMove()}) {
            const KaArray<KaSignal1Param<unsigned>::Pointer>& callbacks = *list;
            for (unsigned i = 0; i < callbacks.count(); ++i)
                count += callbacks[i]->priority() == PuzzleLiquides::kInputPriority;
        }
        return count;
    }
};

TEST_F(PuzzleLiquidesTest, TheSampleSolutionWinsOnceAndTheGridClosesASecondLater)
{
    lua("ShowPuzzle(6)");
    ASSERT_TRUE(liquids().isOpen());
    drag(kRed);
    drag(kGrey);
    EXPECT_EQ(at(1, 4), 0);
    EXPECT_EQ(at(5, 2), 1);
    // A filled cell is drawn over the background's empty cell.
    const test::Rgba red = pixel(210, 130);
    // (210, 130) is the red cell (2, 2); a strongly red pixel there shows that the cell sprite is
    // drawn above the background.
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 100);
    const test::Rgba empty = pixel(165, 100);
    EXPECT_LT(empty.r, 80);

    drag(kBlue);
    // 20 ms is enough for the win to be reported, while the grid stays open until its delayed
    // close.
    advance(20);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnPuzzleWon:6;");
    EXPECT_TRUE(liquids().isSolved());
    EXPECT_TRUE(liquids().isOpen());
    // The grid ignores input until it closes: no second report.
    const int more[][2] = {{330, 160}, {330, 190}};
    // (330, 160) and (330, 190) are red's target (3, 6) and the empty (4, 6); a grid still taking
    // input would fill (4, 6).
    drag(more);
    advance(20);
    EXPECT_EQ(at(4, 6), -1);
    EXPECT_EQ(events(), "a.OnWarpEnter;a.OnPuzzleWon:6;");
    // The close waits beyond these 900 ms and comes within the next 200.
    advance(900);
    EXPECT_TRUE(liquids().isOpen());
    advance(200);
    EXPECT_FALSE(liquids().isOpen());
    EXPECT_EQ(liquids().cellSprite(Cell{2, 2}).visible, false);
}

TEST_F(PuzzleLiquidesTest, AMoveThatSkipsCellsPassesOverEachInTurn)
{
    // From the red source (3, 2), pointer points one frame each; the cells that then hold red.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> points;
        std::vector<Cell> red;
        std::vector<Cell> empty;
    };
    // Each point is one frame. (300, 160) is (3, 5): red fills (3, 3), meets grey at (3, 4) and
    // stops there. (240, 130) is (2, 3), diagonal from (3, 2), and is reached through the same-row
    // side (3, 3), so (2, 2) stays empty. (210, 10) lies above row 0, so red climbs column 2 to
    // its edge, (0, 2).
    const Case cases[] = {
        {"two cells up in one move", {{210, 100}}, {{2, 2}, {1, 2}}, {{0, 2}}},
        {"round a corner in three moves",
         {{210, 100}, {330, 100}, {330, 130}},
         {{2, 2}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 6}},
         {}},
        {"into the grey target: the chain stops there", {{300, 160}}, {{3, 3}}, {{3, 5}}},
        {"diagonally through a corner, by the side cell", {{240, 130}}, {{3, 3}, {2, 3}}, {{2, 2}}},
        {"off the grid and back", {{210, 10}, {240, 100}}, {{2, 2}, {1, 2}, {0, 2}}, {{1, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens a fresh grid, which starts empty, and closes it at the end.
        lua("ShowPuzzle(6)");
        ASSERT_TRUE(liquids().isOpen());
        press(210, 160);
        for (const auto& point : c.points)
            moveTo(point.first, point.second);
        for (const Cell& cell : c.red) {
            EXPECT_EQ(at(cell.row, cell.column), 0) << cell.row << "," << cell.column;
            EXPECT_TRUE(liquids().cellSprite(cell).visible) << cell.row << "," << cell.column;
        }
        for (const Cell& cell : c.empty)
            EXPECT_EQ(at(cell.row, cell.column), -1) << cell.row << "," << cell.column;
        // The release lands 3 units right of the last point, still inside that 30-unit cell.
        release(c.points.back().first + 3, c.points.back().second);
        liquids().close();
    }
}

TEST_F(PuzzleLiquidesTest, ADragRoundACornerWithinOneFrameFillsTheCellsThePointerCrossed)
{
    // From the red source (3, 2) up two cells, then right three, every move before one frame:
    // the straight line from the first point to the last would cross (3, 3) and (2, 3).
    const int path[][2] = {{210, 160}, {210, 130}, {210, 100}, {240, 100}, {270, 100}, {300, 100}};
    const std::vector<Cell> red = {{2, 2}, {1, 2}, {1, 3}, {1, 4}, {1, 5}};
    const std::vector<Cell> empty = {{3, 3}, {2, 3}, {2, 4}};
    // The platform window counts y the other way, so each point is posted with 320 − y.
    PlatformWindow& system = window()->platformWindow();
    // Every move is posted before the single turn(); in the second round the press and the release
    // join that same batch.
    for (const bool pressedBefore : {true, false}) {
        SCOPED_TRACE(pressedBefore ? "pressed a frame before" : "pressed, dragged and let go in one frame");
        lua("ShowPuzzle(6)");
        ASSERT_TRUE(liquids().isOpen());
        if (pressedBefore) {
            press(path[0][0], path[0][1]);
        } else {
            system.postMouseMove(path[0][0], 320 - path[0][1]);
            system.postButton(PlatformEvent::Left, true, path[0][0], 320 - path[0][1]);
        }
        for (size_t i = 1; i < std::size(path); ++i)
            system.postMouseMove(path[i][0], 320 - path[i][1]);
        if (!pressedBefore)
            system.postButton(PlatformEvent::Left, false, path[5][0], 320 - path[5][1]);
        // One frame delivers all posted events, and the fills must follow the pointer up column 2
        // and along row 1.
        turn();
        for (const Cell& cell : red)
            EXPECT_EQ(at(cell.row, cell.column), 0) << cell.row << "," << cell.column;
        for (const Cell& cell : empty)
            EXPECT_EQ(at(cell.row, cell.column), -1) << cell.row << "," << cell.column;
        if (pressedBefore)
            release(path[5][0], path[5][1]);
        // In both rounds the release falls on (300, 100), i.e. (1, 5), the drag's last fill.
        EXPECT_EQ(at(1, 5), 0) << "the drag's end keeps its last cell";
        liquids().close();
    }
}

TEST_F(PuzzleLiquidesTest, AReleaseEndsTheDragSoHoveringFillsNothing)
{
    lua("ShowPuzzle(6)");
    press(210, 160);
    moveTo(210, 130);
    // (214, 134) is still inside (2, 2), the cell just filled, so this ends the drag without a
    // click.
    release(214, 134);
    EXPECT_EQ(at(2, 2), 0);
    moveTo(210, 100);
    moveTo(240, 100);
    EXPECT_EQ(at(1, 2), -1);
    EXPECT_EQ(at(1, 3), -1);
}

TEST_F(PuzzleLiquidesTest, AClickEmptiesAFilledCellAndLeavesAFixedOne)
{
    lua("ShowPuzzle(6)");
    const int chain[][2] = {{210, 160}, {210, 130}, {210, 100}};
    drag(chain);
    ASSERT_EQ(at(1, 2), 0);
    // A click on a filled cell empties it and hides its sprite.
    click(210, 100);
    EXPECT_EQ(at(1, 2), -1);
    EXPECT_FALSE(liquids().cellSprite(Cell{1, 2}).visible);
    click(210, 160);
    EXPECT_EQ(at(3, 2), 0) << "the red source";
    EXPECT_FALSE(liquids().cellSprite(Cell{3, 2}).visible) << "fixed cells are the background's";
    // A drag let go exactly where its last cell filled keeps that cell.
    press(210, 130);
    moveTo(210, 100);
    release(210, 100);
    EXPECT_EQ(at(1, 2), 0);
    EXPECT_TRUE(liquids().cellSprite(Cell{1, 2}).visible);
}

TEST_F(PuzzleLiquidesTest, ASecondWakeConnectsNothingTwiceAndExitTakesEverythingDown)
{
    const int before = callbacks();
    lua("ShowPuzzle(6)");
    // A second ShowPuzzle(6) while the grid is open only logs "open already"; the count check
    // shows it adds no handlers.
    const std::string logged = logOf([&] { lua("ShowPuzzle(6)"); });
    EXPECT_NE(logged.find("open already"), std::string::npos) << logged;
    EXPECT_EQ(callbacks(), before + 3);
    // (440, 25) is the close button; closing removes all three handlers.
    click(440, 25);
    EXPECT_FALSE(liquids().isOpen());
    EXPECT_EQ(callbacks(), before);
    advance(20);
    // The grid's old place takes nothing; the scene is back.
    press(210, 160);
    moveTo(210, 130);
    release(214, 134);
    EXPECT_EQ(events(), "a.OnWarpEnter;");
}

TEST_F(PuzzleLiquidesTest, AnExitRightAfterTheSolutionDoesNotCloseTheNextOpening)
{
    lua("ShowPuzzle(6)");
    drag(kRed);
    drag(kGrey);
    drag(kBlue);
    ASSERT_TRUE(liquids().isSolved());
    // The button closes the grid before the delayed close from the win can fire.
    click(440, 25);
    EXPECT_FALSE(liquids().isOpen());
    lua("ShowPuzzle(6)");
    ASSERT_TRUE(liquids().isOpen());
    EXPECT_EQ(at(2, 2), -1) << "the grid starts empty";
    // 1200 ms is longer than the delay seen in the win test, so a close left pending from the
    // solved opening would have shut this one.
    advance(1200);
    EXPECT_TRUE(liquids().isOpen());
}

TEST_F(PuzzleLiquidesTest, AScreenWithoutTheGridOrALiquidIsRefused)
{
    struct Case {
        const char* remove;
        const char* named;
    };
    // Each case deletes one line: the grid button, or the grey liquid's picture "Gris", which the
    // log names with an "Img." prefix.
    const Case cases[] = {{"<button name=\"Grid\">", "Grid"}, {"<img name=\"Gris\"", "Img.Gris"}};
    std::ifstream in(std::string(KA_SOURCE_DIR) + "/data/Texts/PuzzleLiquides.xml");
    std::ostringstream whole;
    whole << in.rdbuf();
    for (const Case& c : cases) {
        // A fresh copy of the whole file per case, so only one element is missing at a time.
        std::string xml = whole.str();
        const size_t at = xml.find(c.remove);
        ASSERT_NE(at, std::string::npos) << c.remove;
        // Erases from the tag up to, but not including, the line's newline.
        xml.erase(at, xml.find('\n', at) - at);
        data.write("Texts/PuzzleLiquides.xml", xml);
        const int before = callbacks();
        const std::string logged = logOf([&] { lua("ShowPuzzle(6)"); });
        EXPECT_FALSE(liquids().isOpen()) << c.named;
        EXPECT_NE(logged.find(std::string("\"") + c.named + "\""), std::string::npos) << logged;
        // A refused screen registers no input handlers.
        EXPECT_EQ(callbacks(), before);
    }
}

} // namespace
