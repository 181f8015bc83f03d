#pragma once

#include "foundation/KaIntrusivePtr.h"
#include "foundation/KaTimer.h"
#include "foundation/KaVector2s32.h"
#include "puzzles/XmlPuzzle.h"
#include "ui/KaSprite.h"

#include <vector>

class KaButton;
class KaImage;
class KaSpriteButton;

// Puzzle 6: three liquids (red, grey, blue) led through a 7 x 7 grid, each from its source cell
// to its target cell. A press on a filled cell arms a drag of its liquid; every empty cell the
// pointer then enters beside the last filled one takes that liquid (a pointer that crossed
// several cells since the last move enters each of them in turn); a click (a press and a release
// on one filled cell, no cell filled in between) empties that cell again (the fixed cells keep
// theirs), and the end of a drag never does. When every liquid forms an unbroken chain
// of side-by-side cells, the scene script hears "OnPuzzleWon" with 6 once and the puzzle closes
// one second later; the grid ignores input meanwhile. The drag ends at every release. The grid
// starts empty at every opening; a second opening while open changes nothing. Main thread only.
class PuzzleLiquides : public XmlPuzzle {
public:
    static constexpr int kSize = 7;
    static constexpr int kCellCount = kSize * kSize;
    static constexpr int kLiquidCount = 3;
    // Above every button, so the drag sees each press; the callbacks never consume.
    static constexpr float kInputPriority = 100000.0f;
    // The delay between the solution and the close, in microseconds.
    static constexpr uint64_t kLeaveDelay = 1000000;
    static const char* const kGuiPath;

    // A cell of the grid; (-1, -1) is none.
    struct Cell {
        int row = -1;
        int column = -1;
        bool operator==(const Cell& other) const { return row == other.row && column == other.column; }
        bool operator!=(const Cell& other) const { return !(*this == other); }
    };

    // The rules of the grid, apart from the screen: the cells, the drag and the win test.
    class Board {
    public:
        enum class Release { Nothing, Emptied, Filled };

        Board() { clear(); }

        // Every cell empty but the fixed ones, and no drag.
        void clear();
        // Writes the sources and targets and gives each fixed cell its liquid.
        void resetFixedCells();
        // The liquid in the cell (0, 1, 2), -1 when empty or outside the grid.
        int at(const Cell& cell) const;
        // The cell of the last press or fill, or one of its four side neighbours.
        bool isNextToLastCell(const Cell& cell) const;
        // Whether each liquid's target is reached from its source through cells of its own.
        bool allConnected() const;

        // A press over cell (null outside the grid): arms a drag of the cell's liquid, nothing
        // for an empty cell.
        void press(const Cell* cell);
        // The armed drag entering cell: true when the cell took the liquid.
        bool move(const Cell& cell);
        // The release over cell (null outside the grid). On the pressed cell of a drag that
        // filled nothing (a click) the cell is emptied (fixed cells keep their liquid);
        // otherwise an empty cell beside the last one takes the liquid, and the cells the drag
        // filled stay. The drag ends.
        Release release(const Cell* cell);
        void endDrag();

        int dragColour() const { return m_dragColour; }
        const Cell& lastCell() const { return m_lastCell; }
        const Cell& source(int liquid) const { return m_sources[liquid]; }
        const Cell& target(int liquid) const { return m_targets[liquid]; }

    private:
        bool connected(int liquid) const;
        void fill(const Cell& cell);

        int m_cells[kCellCount];
        Cell m_sources[kLiquidCount];
        Cell m_targets[kLiquidCount];
        int m_dragColour = -1;
        Cell m_lastCell;
        // The armed drag has filled a cell since its press.
        bool m_dragFilled = false;
    };

    PuzzleLiquides();
    ~PuzzleLiquides() override;

    void wake(int32_t) override { WakeUp(); }
    // Opens the puzzle from "Texts/PuzzleLiquides.xml". A file without the "Grid" button or one
    // of the three liquid pictures is refused with a log line naming it: nothing opens.
    void WakeUp();
    // Takes the screen down and makes the current scene active again; nothing when closed.
    void close() override;

    bool isSolved() const { return m_solved; }
    const Board& board() const { return m_board; }
    KaSprite& cellSprite(const Cell& cell) { return m_cellSprites[cell.row * kSize + cell.column]; }
    KaTimer& timer() { return m_timer; }

    bool onPress(unsigned pointer);
    bool onMove(unsigned pointer);
    bool onRelease(unsigned pointer);

    // The cells a straight move from one point to another enters, in order, each beside the
    // one before; the cell of `from` is not among them, that of `to` is the last. Cells off the
    // grid are included. Empty without a grid.
    std::vector<Cell> crossings(const KaVector2s32& from, const KaVector2s32& to) const;

private:
    // The cell under point when the grid button contains it.
    bool cellUnder(const KaVector2s32& point, Cell& cell);
    // The armed drag entering cell: the cell takes the liquid when the rules allow.
    void enter(const Cell& cell);
    // Shows the cell's liquid picture.
    void showCell(const Cell& cell);
    // After a fill: the win, when every liquid is connected.
    void testSolution();
    void connectInput();
    void disconnectInput();
    bool onExitClicked();
    bool onAlarm();

    KaSprite m_cellSprites[kCellCount];
    KaIntrusivePtr<KaImage> m_liquidImages[kLiquidCount];
    Board m_board;
    KaSprite* m_background = nullptr;
    KaSpriteButton* m_exitButton = nullptr;
    KaButton* m_gridButton = nullptr;
    KaTimer m_timer;
    bool m_solved = false;
    // Where the pointer was at the press or the last move of the drag.
    KaVector2s32 m_dragPoint;
};
