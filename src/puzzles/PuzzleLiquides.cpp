/*
 * Implements the liquid-routing grid. Board holds the 7 x 7 cell values, the fixed source and
 * target cells and the drag state, and knows nothing of the screen. PuzzleLiquides turns pointer
 * events into grid cells and passes them to Board. A press arms a drag through Board::press; each
 * move turns the pointer path into the cells it crosses and feeds them to Board::move; a release
 * goes to Board::release. After every fill the cell sprite is updated and allConnected is tested.
 * A win arms the timer alarm that closes the screen, and m_solved makes all three pointer handlers
 * ignore input until then.
 */
#include "puzzles/PuzzleLiquides.h"

#include "foundation/KaLog.h"
#include "media/KaImage.h"
#include "ui/KaButton.h"
#include "ui/KaInputMgrWrapper.h"
#include "ui/KaSpriteButton.h"

#include <cmath>
#include <cstdlib>

const char* const PuzzleLiquides::kGuiPath = "Texts/PuzzleLiquides.xml";

namespace {

// The fixed cells of liquids 0 (red), 1 (grey) and 2 (blue), as (row, column).
const PuzzleLiquides::Cell kSources[PuzzleLiquides::kLiquidCount] = {{3, 2}, {3, 0}, {0, 3}};
// The same index pairs a source with its target and with its picture name in kLiquidPictures.
const PuzzleLiquides::Cell kTargets[PuzzleLiquides::kLiquidCount] = {{3, 6}, {3, 4}, {6, 3}};
const char* const kLiquidPictures[PuzzleLiquides::kLiquidCount] = {"Img.Rouge", "Img.Gris", "Img.Bleu"};

bool insideGrid(const PuzzleLiquides::Cell& cell)
{
    // Negative coordinates are rejected too, so the default Cell (-1, -1) is never inside.
    return cell.row >= 0 && cell.row < PuzzleLiquides::kSize && cell.column >= 0 &&
           cell.column < PuzzleLiquides::kSize;
}

int indexOf(const PuzzleLiquides::Cell& cell)
{
    // Row-major index: (3, 2) gives 3 x 7 + 2 = 23.
    return cell.row * PuzzleLiquides::kSize + cell.column;
}

KaInputMgrWrapper* input()
{
    return KaInputMgrWrapper::instance();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Board

void PuzzleLiquides::Board::clear()
{
    for (int& cell : m_cells)
        cell = -1;
    // The fixed cells are written after the wipe, so they are the only non-empty cells.
    resetFixedCells();
    endDrag();
}

void PuzzleLiquides::Board::resetFixedCells()
{
    for (int liquid = 0; liquid < kLiquidCount; ++liquid) {
        m_sources[liquid] = kSources[liquid];
        m_targets[liquid] = kTargets[liquid];
        m_cells[indexOf(m_sources[liquid])] = liquid;
        m_cells[indexOf(m_targets[liquid])] = liquid;
    }
}

int PuzzleLiquides::Board::at(const Cell& cell) const
{
    // Off-grid cells read as empty, so callers can probe any neighbour without a bounds check of
    // their own.
    return insideGrid(cell) ? m_cells[indexOf(cell)] : -1;
}

bool PuzzleLiquides::Board::isNextToLastCell(const Cell& cell) const
{
    const int rows = std::abs(cell.row - m_lastCell.row);
    const int columns = std::abs(cell.column - m_lastCell.column);
    // Accepts the same cell (0, 0) and the four side neighbours but rejects diagonals. With the
    // last cell at (3, 3), (4, 3) passes, while (4, 4) gives rows 1 and columns 1 and fails.
    return rows <= 1 && columns <= 1 && !(rows == 1 && columns == 1);
}

bool PuzzleLiquides::Board::allConnected() const
{
    for (int liquid = 0; liquid < kLiquidCount; ++liquid) {
        logMessage("TEST %d\n", liquid);
        // Stops at the first liquid that is not connected.
        if (!connected(liquid))
            return false;
    }
    return true;
}

bool PuzzleLiquides::Board::connected(int liquid) const
{
    const Cell source = m_sources[liquid];
    const Cell target = m_targets[liquid];
    // resetFixedCells always writes the liquid into the source cell, so this is the liquid being
    // traced.
    const int value = at(source);
    bool visited[kCellCount] = {};
    // Each cell is pushed at most once, so the grid's cell count bounds the stack.
    Cell stack[kCellCount];
    int depth = 0;
    // Cells are marked visited when pushed, not when popped, which keeps each cell on the stack at
    // most once.
    visited[indexOf(source)] = true;
    stack[depth++] = source;
    while (depth > 0) {
        // Depth-first: the top stays on the stack until it has no unvisited neighbour of the same
        // liquid, and is then popped by --depth.
        const Cell top = stack[depth - 1];
        logMessage("\tStart case %d-%d\n", top.row, top.column);
        const Cell neighbours[4] = {{top.row + 1, top.column}, {top.row, top.column + 1},
                                    {top.row - 1, top.column}, {top.row, top.column - 1}};
        bool advanced = false;
        for (const Cell& next : neighbours) {
            if (!insideGrid(next) || visited[indexOf(next)] || at(next) != value)
                continue;
            visited[indexOf(next)] = true;
            logMessage("\tNext case %d-%d\n", next.row, next.column);
            // The target is recognised as soon as it is reached as a neighbour, without being
            // pushed.
            if (next == target) {
                logMessage("\tFINISH\n");
                return true;
            }
            stack[depth++] = next;
            advanced = true;
            break;
        }
        if (!advanced)
            --depth;
    }
    return false;
}

void PuzzleLiquides::Board::press(const Cell* cell)
{
    // Any earlier drag is dropped first, so a press always starts from a clean drag state.
    endDrag();
    if (!cell)
        return;
    m_lastCell = *cell;
    // An empty cell yields -1, which leaves the drag unarmed; move and release then do nothing.
    m_dragColour = at(*cell);
    logMessage("Case Init: %d x %d = %d\n", cell->row, cell->column, m_dragColour);
}

bool PuzzleLiquides::Board::move(const Cell& cell)
{
    if (m_dragColour == -1 || !insideGrid(cell))
        return false;
    // Only an empty side neighbour of the last pressed or filled cell takes the liquid. Going back
    // to the last cell or touching a filled cell is ignored.
    if (cell == m_lastCell || !isNextToLastCell(cell) || at(cell) != -1)
        return false;
    m_lastCell = cell;
    // Marks the drag as having filled, so the later release cannot count as a click that empties
    // the pressed cell.
    m_dragFilled = true;
    fill(cell);
    return true;
}

PuzzleLiquides::Board::Release PuzzleLiquides::Board::release(const Cell* cell)
{
    Release result = Release::Nothing;
    if (cell && insideGrid(*cell) && m_dragColour != -1) {
        // Click case: nothing has been filled since the press, and the release is on the pressed
        // cell.
        if (!m_dragFilled && *cell == m_lastCell) {
            m_cells[indexOf(*cell)] = -1;
            // The pressed cell is cleared unconditionally, then the fixed cells are rewritten,
            // which restores a source or target that was the pressed cell.
            resetFixedCells();
            logMessage("Case End: %d x %d = %d\n", cell->row, cell->column, at(*cell));
            result = Release::Emptied;
        } else if (isNextToLastCell(*cell) && at(*cell) == -1) {
            fill(*cell);
            result = Release::Filled;
        }
    }
    // The drag ends whatever the outcome, including on releases outside the grid.
    endDrag();
    return result;
}

void PuzzleLiquides::Board::endDrag()
{
    m_dragColour = -1;
    // No grid cell is beside (-1, -1), since (0, 0) is diagonal to it, so a reset last cell cannot
    // let a fill through.
    m_lastCell = Cell();
    m_dragFilled = false;
}

void PuzzleLiquides::Board::fill(const Cell& cell)
{
    // Writes the drag's liquid without checks; move and release check emptiness and adjacency
    // before calling this.
    m_cells[indexOf(cell)] = m_dragColour;
    logMessage("Case End: %d x %d = %d\n", cell.row, cell.column, m_dragColour);
}

// ---------------------------------------------------------------------------------------------
// The puzzle

PuzzleLiquides::PuzzleLiquides() : XmlPuzzle("PuzzleLiquides")
{
    // Sprites stay hidden until showCell gives them a liquid picture.
    for (KaSprite& sprite : m_cellSprites) {
        sprite.setParent(this);
        sprite.visible = false;
    }
}

PuzzleLiquides::~PuzzleLiquides()
{
    // Removing the callbacks keeps the input manager and the timer from calling into a destroyed
    // puzzle.
    disconnectInput();
    m_timer.onAlarm.remove(this, &PuzzleLiquides::onAlarm);
}

void PuzzleLiquides::WakeUp()
{
    if (!mayWake())
        return;
    logMessage("PuzzleLiquides WakeUp\n");
    if (!loadGui(kGuiPath))
        return;
    m_gridButton = findButton("Grid");
    for (int liquid = 0; liquid < kLiquidCount; ++liquid)
        m_liquidImages[liquid] = findImage(kLiquidPictures[liquid]);
    // When any lookup fails, the pictures and the grid pointer are dropped again, so cellUnder and
    // showCell see no grid.
    if (!lookupsComplete()) {
        for (KaIntrusivePtr<KaImage>& picture : m_liquidImages)
            picture = KaIntrusivePtr<KaImage>();
        m_gridButton = nullptr;
        return;
    }

    if (KaButton* block = gui.button("blockButton"))
        enable(block);
    m_background = gui.sprite("Background");
    m_exitButton = gui.spriteButton("Exit");
    if (m_exitButton)
        m_exitButton->onClick().add(this, &PuzzleLiquides::onExitClicked, 0.0f);
    enable(m_gridButton);

    // Lays the sprites out over the grid button's rectangle: with origin x 100 and width 700,
    // column 2 sits at 100 + 2 x 700 / 7 = 300.
    const KaVector3f32 origin = m_gridButton->position();
    const KaVector3f32 size = m_gridButton->size();
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            KaSprite& sprite = m_cellSprites[row * kSize + column];
            sprite.visible = false;
            sprite.setPosition(KaVector3f32(origin.x + column * size.x / kSize, origin.y + row * size.y / kSize,
                                            origin.z));
        }
    }
    // The board and m_solved are reset before input is connected, so the first press sees an empty
    // grid.
    m_board.clear();
    m_solved = false;
    setOpen(true);
    connectInput();
    m_timer.onAlarm.add(this, &PuzzleLiquides::onAlarm, 0.0f);
    // The alarm is cleared before the timer starts, so only a win arms it.
    m_timer.clearAlarm();
    m_timer.start();
}

void PuzzleLiquides::close()
{
    if (!isOpen())
        return;
    // Each sprite is unloaded, shrunk to zero size and hidden, ready for the layout of the next
    // opening.
    for (KaSprite& sprite : m_cellSprites) {
        sprite.unload();
        sprite.setSize(KaVector3f32(0, 0, 0));
        sprite.visible = false;
    }
    clearGui();
    m_background = nullptr;
    m_exitButton = nullptr;
    m_gridButton = nullptr;
    for (KaIntrusivePtr<KaImage>& picture : m_liquidImages)
        picture = KaIntrusivePtr<KaImage>();
    disconnectInput();
    m_timer.onAlarm.remove(this, &PuzzleLiquides::onAlarm);
    // A solution followed by "Exit" leaves the alarm armed; it must not close the next opening.
    m_timer.clearAlarm();
    m_board.endDrag();
    m_solved = false;
    setSceneActive(true);
}

bool PuzzleLiquides::cellUnder(const KaVector2s32& point, Cell& cell)
{
    if (!m_gridButton || !m_gridButton->isMouseIn(point))
        return false;
    const KaVector3f32 origin = m_gridButton->position();
    const KaVector3f32 size = m_gridButton->size();
    // The pixel offset is truncated to int, then divided by the cell height. With origin y 100,
    // height 700 and point y 350, 250 / 100 = 2.5 gives row 2.
    const int row = int(float(int(float(point.y) - origin.y)) / (size.y / kSize));
    const int column = int(float(int(float(point.x) - origin.x)) / (size.x / kSize));
    // The hit test and the division round apart at the far edges: keep the cell on the grid.
    cell.row = row < 0 ? 0 : (row >= kSize ? kSize - 1 : row);
    cell.column = column < 0 ? 0 : (column >= kSize ? kSize - 1 : column);
    return true;
}

void PuzzleLiquides::showCell(const Cell& cell)
{
    const int liquid = m_board.at(cell);
    KaSprite& sprite = cellSprite(cell);
    // Empty cells and missing pictures both hide the sprite.
    if (liquid < 0 || !m_liquidImages[liquid]) {
        sprite.visible = false;
        return;
    }
    sprite.setTexture(*m_liquidImages[liquid]);
    sprite.visible = true;
}

void PuzzleLiquides::testSolution()
{
    if (!m_board.allConnected())
        return;
    // m_solved makes the pointer handlers ignore input until close, and ending the drag stops any
    // further fill.
    m_solved = true;
    m_board.endDrag();
    // The alarm calls onAlarm, which closes the puzzle kLeaveDelay later.
    m_timer.setAlarm(kLeaveDelay);
    reportOutcome("OnPuzzleWon", KaVariant(6));
}

std::vector<PuzzleLiquides::Cell> PuzzleLiquides::crossings(const KaVector2s32& from,
                                                              const KaVector2s32& to) const
{
    std::vector<Cell> entered;
    if (!m_gridButton)
        return entered;
    const KaVector3f32 origin = m_gridButton->position();
    const KaVector3f32 size = m_gridButton->size();
    const double cellWidth = double(size.x) / kSize;
    const double cellHeight = double(size.y) / kSize;
    // A zero or negative cell size would otherwise divide by zero or walk backwards below.
    if (!(cellWidth > 0.0 && cellHeight > 0.0))
        return entered;
    // Grid coordinates in cells, the difference to the grid's corner truncated first as the
    // cell under a point takes it.
    const double u0 = double(int(float(from.x) - origin.x)) / cellWidth;
    const double v0 = double(int(float(from.y) - origin.y)) / cellHeight;
    const double u1 = double(int(float(to.x) - origin.x)) / cellWidth;
    const double v1 = double(int(float(to.y) - origin.y)) / cellHeight;
    int column = int(std::floor(u0));
    int row = int(std::floor(v0));
    // Each step changes either the row or the column by one, so the step count is the Manhattan
    // distance between the start and end cells.
    const int steps = std::abs(int(std::floor(u1)) - column) + std::abs(int(std::floor(v1)) - row);
    const double du = u1 - u0;
    const double dv = v1 - v0;
    const int columnStep = du > 0.0 ? 1 : -1;
    const int rowStep = dv > 0.0 ? 1 : -1;
    // The fraction of the move at which the next column or row border is crossed.
    double nextColumn = du != 0.0 ? ((columnStep > 0 ? column + 1 : column) - u0) / du : HUGE_VAL;
    double nextRow = dv != 0.0 ? ((rowStep > 0 ? row + 1 : row) - v0) / dv : HUGE_VAL;
    // A span is the fraction of the move needed to cross one whole column or row. HUGE_VAL on an
    // axis without movement means that axis is never chosen.
    const double columnSpan = du != 0.0 ? 1.0 / std::fabs(du) : HUGE_VAL;
    const double rowSpan = dv != 0.0 ? 1.0 / std::fabs(dv) : HUGE_VAL;
    // Example: from (0.5, 0.5) to (2.5, 1.5) in cell units (u, v), steps are 2 + 1 = 3, nextColumn
    // is 0.25, nextRow is 0.5, and the spans are 0.5 and 1. The steps go to column 1, then row 1
    // (0.75 > 0.5), then column 2, entering (0, 1), (1, 1) and (1, 2) as (row, column).
    for (int step = 0; step < steps; ++step) {
        // Through a corner the move takes the column first: every step is to a side neighbour.
        if (nextColumn <= nextRow) {
            column += columnStep;
            nextColumn += columnSpan;
        } else {
            row += rowStep;
            nextRow += rowSpan;
        }
        entered.push_back(Cell{row, column});
    }
    return entered;
}

void PuzzleLiquides::enter(const Cell& cell)
{
    // Board::move applies every rule; the sprite update and the win test follow only a real fill.
    if (!m_board.move(cell))
        return;
    showCell(cell);
    testSolution();
}

bool PuzzleLiquides::onPress(unsigned pointer)
{
    // Only the first pointer drives the drag. Returning false leaves the event to lower-priority
    // handlers too.
    if (!isOpen() || m_solved || pointer != 0)
        return false;
    const KaVector2s32 point = localPointer();
    // The press point seeds m_dragPoint, so the first move's crossings start here.
    m_dragPoint = point;
    Cell cell;
    // A press outside the grid passes null, which ends any drag without arming one.
    m_board.press(cellUnder(point, cell) ? &cell : nullptr);
    return false;
}

bool PuzzleLiquides::onMove(unsigned pointer)
{
    if (!isOpen() || m_solved || pointer != 0 || m_board.dragColour() == -1)
        return false;
    const KaVector2s32 point = localPointer();
    const KaVector2s32 from = m_dragPoint;
    m_dragPoint = point;
    // A pointer faster than the frames skips cells between two moves: it passes over each of
    // them first, as a slower one would have. Its own cell is found as for any move.
    std::vector<Cell> passed = crossings(from, point);
    // The last crossed cell is the one under the pointer. It is entered below through cellUnder,
    // whose clamping can differ from the raw crossing.
    if (!passed.empty())
        passed.pop_back();
    for (const Cell& crossed : passed) {
        // A win inside the loop sets m_solved and ends the drag, so the remaining cells are
        // skipped.
        if (m_solved || m_board.dragColour() == -1)
            return false;
        // Crossings may run off the grid; those cells are skipped, while the on-grid cells after
        // them are still entered.
        if (insideGrid(crossed))
            enter(crossed);
    }
    Cell cell;
    // The loop above may already have solved the puzzle.
    if (!m_solved && cellUnder(point, cell))
        enter(cell);
    return false;
}

bool PuzzleLiquides::onRelease(unsigned pointer)
{
    if (!isOpen() || m_solved || pointer != 0)
        return false;
    const KaVector2s32 point = localPointer();
    Cell cell;
    // Outside the grid, null is passed; release then returns Nothing, and cell is not read.
    const bool inside = cellUnder(point, cell);
    switch (m_board.release(inside ? &cell : nullptr)) {
    case Board::Release::Emptied:
        // A fixed cell keeps its liquid, drawn by the screen itself.
        if (m_board.at(cell) == -1)
            cellSprite(cell).visible = false;
        break;
    case Board::Release::Filled:
        // Same follow-up as a fill during the drag.
        showCell(cell);
        testSolution();
        break;
    case Board::Release::Nothing:
        break;
    }
    return false;
}

void PuzzleLiquides::connectInput()
{
    // disconnectInput removes these by the same member pointers.
    input()->onMouseDown().add(this, &PuzzleLiquides::onPress, kInputPriority);
    input()->onMouseUp().add(this, &PuzzleLiquides::onRelease, kInputPriority);
    input()->onMouseMove().add(this, &PuzzleLiquides::onMove, kInputPriority);
}

void PuzzleLiquides::disconnectInput()
{
    input()->onMouseDown().remove(this, &PuzzleLiquides::onPress);
    input()->onMouseUp().remove(this, &PuzzleLiquides::onRelease);
    input()->onMouseMove().remove(this, &PuzzleLiquides::onMove);
}

bool PuzzleLiquides::onExitClicked()
{
    close();
    return false;
}

bool PuzzleLiquides::onAlarm()
{
    close();
    return false;
}
