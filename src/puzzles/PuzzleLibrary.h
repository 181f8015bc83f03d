#pragma once

#include "foundation/KaArray.h"
#include "puzzles/LuaPuzzle.h"
#include "script/KaLuaGUI.h"
#include "ui/KaLayout.h"

#include <cstdint>
#include <vector>

class KaButtonLayout;

// The sliding-pieces puzzle of the library: fourteen pieces on a grid of 6 x 6 cells, each
// moved one cell per click of its arrow buttons along its row (horizontal pieces) or column
// (vertical pieces) into a free cell of the grid. Once the 2 x 2 square in the middle is empty
// the foreground button shows, and clicking it reports "OnLibraryPuzzleAnswered" to the scene
// script after the screen is taken down; the quit button takes it down without a report. Every
// opening starts from the same layout: the standard one, or the one the GUI file gives as its
// global "startLayout", a string of fourteen "column row kind" triples in creation order
// ("1 0 1  4 0 2 ..."). A start layout that is not fourteen pieces lying inside the grid
// without overlapping is logged and the standard one is used. Main thread only.
class PuzzleLibrary : public LuaPuzzle {
public:
    // A piece on the grid: a layout over the whole grid holding the picture of its kind, placed
    // at the fraction of the grid its cell gives.
    class Piece : public KaLayout {
    public:
        enum Kind { SmallHorizontal = 0, LongHorizontal = 1, SmallVertical = 2 };

        // Loads the piece file of its kind, places the piece at the cell and connects its two
        // buttons. A file that lacks a name the piece needs is logged and leaves the piece
        // incomplete.
        Piece(PuzzleLibrary* owner, int kind, int column, int row);
        ~Piece() override;
        Piece(const Piece&) = delete;
        Piece& operator=(const Piece&) = delete;

        // Whether the piece lies over the cell.
        bool covers(int column, int row) const;
        // Stores the cell and moves the picture there.
        void setCell(int column, int row);
        // One cell along (dx, dy) when the cell entered is inside the grid and free, holding the
        // presses (the second click of a double click on the piece moves it no further); the
        // owner then checks whether the puzzle is solved.
        void move(int dx, int dy);

        bool onLeftButton();
        bool onRightButton();
        bool onUpButton();
        bool onDownButton();

        int kind() const { return m_kind; }
        int column() const { return m_column; }
        int row() const { return m_row; }
        int width() const { return m_width; }
        int height() const { return m_height; }
        bool isComplete() const { return m_picture && m_firstButton && m_secondButton; }
        // The piece's two buttons: left and right, or up and down.
        KaButtonLayout* firstButton() const { return m_firstButton; }
        KaButtonLayout* secondButton() const { return m_secondButton; }

    private:
        PuzzleLibrary* m_puzzle;
        int m_kind;
        int m_column = 0;
        int m_row = 0;
        KaLuaGUI m_gui;
        int m_width = 1;
        int m_height = 1;
        KaLayout* m_picture = nullptr;
        KaButtonLayout* m_firstButton = nullptr;
        KaButtonLayout* m_secondButton = nullptr;
    };

    // Cells per side of the grid.
    static constexpr int kGridSize = 6;
    // Pieces of the start layout.
    static constexpr int kPieceCount = 14;
    static const char* const kGuiPath;

    PuzzleLibrary();
    ~PuzzleLibrary() override;

    void wake(int32_t variant) override;
    // Opens the puzzle at the start layout; nothing while it is open. A GUI file that lacks a
    // name the puzzle or a piece needs is logged and the puzzle stays closed.
    void WakeUp();
    // Whether the cell lies inside the grid and no piece covers it.
    bool isCellFree(int column, int row) const;
    // Shows the foreground button when the middle square is empty.
    void checkSolved();
    // Takes the screen down: the pieces at once, the screen's own objects at the end of the frame.
    void close() override;

    bool onQuitButton();
    bool onForegroundButton();

    const KaArray<Piece*>& pieces() const { return m_pieces; }

private:
    struct StartPiece {
        int column;
        int row;
        int kind;
    };
    // The GUI file's start layout when it gives a valid one, else the standard layout.
    std::vector<StartPiece> startLayout();
    // Deletes every piece at once.
    void deletePieces();
    // Disconnects the screen's buttons and forgets every pointer into the GUI.
    void releaseGuiObjects();

    KaArray<Piece*> m_pieces;
    KaLayout* m_root = nullptr;
    KaLayout* m_grid = nullptr;
    KaButtonLayout* m_quitButton = nullptr;
    KaButtonLayout* m_foregroundButton = nullptr;
};
