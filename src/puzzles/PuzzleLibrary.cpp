/*
 * Runs the library sliding-pieces puzzle: PuzzleLibrary owns the screen from its Lua GUI and a
 * list of Piece layouts, each loading its own small GUI file chosen by kind through kKinds. WakeUp
 * builds the pieces from startLayout, refuses to open when any piece file is incomplete, and
 * attaches the pieces to the grid. A piece's arrow button calls move, which asks the owner through
 * isCellFree whether the cell the piece would enter is free, then calls checkSolved, which reveals
 * the foreground button once the four middle cells are empty. close deletes the pieces before
 * forgetting the GUI pointers and unloading the GUI.
 */
#include "puzzles/PuzzleLibrary.h"

#include "foundation/KaLog.h"
#include "foundation/KaPath.h"
#include "foundation/KaVariant.h"
#include "ui/KaButtonLayout.h"
#include "ui/KaInputMgr.h"

#include <sstream>
#include <string>
#include <vector>

const char* const PuzzleLibrary::kGuiPath = "GUI/PuzzleLibrary.lua";

namespace {

using Piece = PuzzleLibrary::Piece;
using PieceHandler = bool (Piece::*)();

// What a kind of piece is made of: its file, its extent in cells, its two buttons and their
// handlers.
struct KindInfo {
    const char* path;
    int width;
    int height;
    const char* firstButton;
    const char* secondButton;
    PieceHandler firstHandler;
    PieceHandler secondHandler;
};

// The entries must stay in the order of Piece::Kind, since kinds from kStartLayout and from the
// GUI's startLayout index this table directly.
const KindInfo kKinds[] = {
    {"GUI/PuzzleLibrarySmallHorizontal.lua", 2, 1, "leftButton", "rightButton", &Piece::onLeftButton,
     &Piece::onRightButton},
    {"GUI/PuzzleLibraryLongHorizontal.lua", 3, 1, "leftButton", "rightButton", &Piece::onLeftButton,
     &Piece::onRightButton},
    {"GUI/PuzzleLibrarySmallVertical.lua", 1, 2, "upButton", "downButton", &Piece::onUpButton, &Piece::onDownButton},
};

struct StandardPiece {
    int column;
    int row;
    int kind;
};

// The standard start layout, in creation order.
const StandardPiece kStartLayout[PuzzleLibrary::kPieceCount] = {
    {1, 0, 1}, {4, 0, 2}, {0, 1, 2}, {1, 1, 1}, {5, 1, 2}, {1, 2, 2}, {2, 2, 2},
    {3, 2, 0}, {0, 3, 2}, {3, 3, 0}, {5, 3, 2}, {1, 4, 2}, {2, 4, 1}, {2, 5, 1},
};

// The cells of the middle square, in the order they are tested.
const int kTarget[4][2] = {{2, 2}, {3, 2}, {2, 3}, {3, 3}};

// One grid cell as a fraction of the grid, in single precision.
const float kCellFraction = 0.16666667f;

// The object of the piece file, or null after one log line naming it.
template <class T>
T* pieceObject(T* object, const char* name, const char* path)
{
    LuaPuzzle::found(object, "PuzzleLibrary", name, path);
    return object;
}

} // namespace

PuzzleLibrary::Piece::Piece(PuzzleLibrary* owner, int kind, int column, int row)
    : m_puzzle(owner), m_kind(kind >= 0 && kind <= 2 ? kind : 0)
{
    setName("piece");
    setSizeType(Percent);
    setSize(KaVector3f32(1.0f, 1.0f, userSize().z));
    // m_kind was already clamped in the initializer, so a kind outside 0 to 2 becomes kind 0 and
    // the table index stays in range.
    const KindInfo& info = kKinds[m_kind];
    m_gui.load(KaPath(info.path));
    m_width = info.width;
    m_height = info.height;
    m_picture = pieceObject(m_gui.layout("piece"), "piece", info.path);
    if (m_picture)
        addChild(m_picture);
    // setCell runs after the picture lookup so the picture is positioned; with no picture only the
    // cell is stored.
    setCell(column, row);
    m_firstButton = pieceObject(m_gui.buttonLayout(info.firstButton), info.firstButton, info.path);
    m_secondButton = pieceObject(m_gui.buttonLayout(info.secondButton), info.secondButton, info.path);
    // Only found buttons are connected; isComplete reports any that are missing.
    if (m_firstButton)
        m_firstButton->onClicked.add(this, info.firstHandler, 0.0f);
    if (m_secondButton)
        m_secondButton->onClicked.add(this, info.secondHandler, 0.0f);
}

PuzzleLibrary::Piece::~Piece()
{
    // The buttons live until the end of the frame: nothing of theirs may reach this piece.
    const KindInfo& info = kKinds[m_kind];
    // Each handler is removed with the same kKinds entry it was added with, chosen by the stored
    // kind.
    if (m_firstButton)
        m_firstButton->onClicked.remove(this, info.firstHandler);
    if (m_secondButton)
        m_secondButton->onClicked.remove(this, info.secondHandler);
}

bool PuzzleLibrary::Piece::covers(int column, int row) const
{
    // A long horizontal piece at column 1, row 0, width 3 covers columns 1, 2 and 3 of row 0.
    return column >= m_column && column < m_column + m_width && row >= m_row && row < m_row + m_height;
}

void PuzzleLibrary::Piece::setCell(int column, int row)
{
    m_column = column;
    m_row = row;
    if (m_picture)
        m_picture->setPosition(KaVector3f32(float(column) * kCellFraction, float(row) * kCellFraction, 0.0f));
}

void PuzzleLibrary::Piece::move(int dx, int dy)
{
    // The probe is the one cell the leading edge enters: left tests column - 1, right tests column
    // + width. For example, a long piece at column 1 moving right tests column 4. One cell is
    // enough because every kind is one cell thick across the direction it moves.
    int probeColumn = m_column;
    int probeRow = m_row;
    if (dx < 0)
        probeColumn = m_column - 1;
    else if (dx > 0)
        probeColumn = m_column + m_width;
    if (dy < 0)
        probeRow = m_row - 1;
    else if (dy > 0)
        probeRow = m_row + m_height;
    // isCellFree also treats cells outside the grid as taken, so the edges stop a piece.
    if (!m_puzzle->isCellFree(probeColumn, probeRow))
        return;
    setCell(m_column + dx, m_row + dy);
    // The move puts the piece's other end under the pointer: the second click of a double
    // click moves nothing back.
    KaInputMgr::instance()->holdPresses();
    // Only a move that actually happened triggers the check.
    m_puzzle->checkSolved();
}

bool PuzzleLibrary::Piece::onLeftButton()
{
    move(-1, 0);
    return false;
}

bool PuzzleLibrary::Piece::onRightButton()
{
    move(1, 0);
    return false;
}

bool PuzzleLibrary::Piece::onUpButton()
{
    move(0, -1);
    return false;
}

bool PuzzleLibrary::Piece::onDownButton()
{
    move(0, 1);
    return false;
}

PuzzleLibrary::PuzzleLibrary() : LuaPuzzle("PuzzleLibrary", kGuiPath) {}

PuzzleLibrary::~PuzzleLibrary()
{
    // close deletes any remaining pieces and disconnects the screen's buttons; it does nothing
    // after an earlier close.
    close();
}

void PuzzleLibrary::wake(int32_t)
{
    WakeUp();
}

void PuzzleLibrary::WakeUp()
{
    if (!mayWake())
        return;
    loadGui();
    m_root = findLayout("puzzleLibrary");
    m_grid = findLayout("grid");
    m_quitButton = findButton("quitButton");
    m_foregroundButton = findButton("foregroundButton");
    if (!lookupsComplete()) {
        releaseGuiObjects();
        return;
    }
    bool complete = true;
    // Every piece is built even after one is found incomplete; complete records whether any
    // failed.
    for (const StartPiece& start : startLayout()) {
        Piece* piece = new Piece(this, start.kind, start.column, start.row);
        m_pieces.append(piece);
        complete = complete && piece->isComplete();
    }
    // One incomplete piece refuses the whole puzzle: all pieces are deleted and nothing is shown.
    if (!complete) {
        deletePieces();
        releaseGuiObjects();
        refuseToOpen();
        return;
    }

    // Pieces join the grid only after all of them are known complete.
    showScreen(m_root);
    for (unsigned i = 0; i < m_pieces.count(); ++i)
        m_grid->addChild(m_pieces[i]);
    m_quitButton->onClicked.add(this, &PuzzleLibrary::onQuitButton, 0.0f);
    // The foreground button is hidden again at every opening until the middle square is cleared.
    m_foregroundButton->setVisible(false);
    m_foregroundButton->onClicked.add(this, &PuzzleLibrary::onForegroundButton, 0.0f);
}

std::vector<PuzzleLibrary::StartPiece> PuzzleLibrary::startLayout()
{
    std::vector<StartPiece> standard;
    for (const StandardPiece& piece : kStartLayout)
        standard.push_back(StartPiece{piece.column, piece.row, piece.kind});
    const KaVariant given = gui().value("startLayout");
    if (given.type() == KaVariant::Empty)
        return standard;
    std::vector<int> values;
    if (given.type() == KaVariant::String) {
        // A string such as "1 0 1  4 0 2 ..." is read as whitespace-separated integers.
        std::istringstream numbers(std::string(given.toString().c_str()));
        int value = 0;
        while (numbers >> value)
            values.push_back(value);
        // Extraction that stops before the end of the text, for example at "x" in "1 0 x", leaves
        // eof unset, so the numbers are dropped. A value that is neither empty nor a string also
        // leaves values empty, and so is rejected.
        if (!numbers.eof())
            values.clear();
    }
    std::vector<StartPiece> layout;
    bool covered[kGridSize][kGridSize] = {};
    // Fourteen triples make 42 numbers.
    bool valid = values.size() == size_t(3 * kPieceCount);
    for (size_t i = 0; valid && i < values.size(); i += 3) {
        const StartPiece piece{values[i], values[i + 1], values[i + 2]};
        valid = piece.kind >= 0 && piece.kind <= 2;
        // Index 0 is used only for an invalid kind, to keep the lookup in range; the cell loops
        // then do not run.
        const KindInfo& info = kKinds[valid ? piece.kind : 0];
        for (int c = piece.column; valid && c < piece.column + info.width; ++c) {
            for (int r = piece.row; valid && r < piece.row + info.height; ++r) {
                // Each cell of each piece must lie in the grid and not already be marked. For
                // example, "5 1 1" is a long horizontal piece reaching column 7, so the layout is
                // rejected.
                valid = c >= 0 && c < kGridSize && r >= 0 && r < kGridSize && !covered[c][r];
                if (valid)
                    covered[c][r] = true;
            }
        }
        // A rejected piece is still pushed, but the whole layout is discarded below.
        layout.push_back(piece);
    }
    if (valid)
        return layout;
    logMessage("[PuzzleLibrary::WakeUp] The startLayout of %s is not %d pieces inside the grid without overlap; "
               "the standard layout is used.\n",
               kGuiPath, kPieceCount);
    return standard;
}

bool PuzzleLibrary::isCellFree(int column, int row) const
{
    // Cells outside the grid count as taken, which is what stops pieces at the edges.
    if (column < 0 || column >= kGridSize || row < 0 || row >= kGridSize)
        return false;
    // Each piece's own cells count too, but move never probes a cell the moving piece covers.
    for (unsigned i = 0; i < m_pieces.count(); ++i) {
        if (m_pieces[i]->covers(column, row))
            return false;
    }
    return true;
}

void PuzzleLibrary::checkSolved()
{
    // All four cells of the middle 2 x 2 square must be free.
    for (const auto& cell : kTarget) {
        if (!isCellFree(cell[0], cell[1]))
            return;
    }
    // Nothing hides the button again, so later moves that refill the middle leave it visible until
    // the next opening.
    if (m_foregroundButton)
        m_foregroundButton->setVisible(true);
}

void PuzzleLibrary::close()
{
    if (!isOpen())
        return;
    // Pieces are deleted first; their destructors remove their button handlers before the GUI
    // pointers are forgotten and the GUI is unloaded.
    deletePieces();
    releaseGuiObjects();
    unloadGui();
}

void PuzzleLibrary::deletePieces()
{
    for (unsigned i = 0; i < m_pieces.count(); ++i)
        delete m_pieces[i];
    m_pieces.clear();
}

void PuzzleLibrary::releaseGuiObjects()
{
    if (m_quitButton)
        m_quitButton->onClicked.remove(this, &PuzzleLibrary::onQuitButton);
    if (m_foregroundButton)
        m_foregroundButton->onClicked.remove(this, &PuzzleLibrary::onForegroundButton);
    m_root = nullptr;
    m_grid = nullptr;
    m_quitButton = nullptr;
    m_foregroundButton = nullptr;
}

bool PuzzleLibrary::onQuitButton()
{
    close();
    return false;
}

bool PuzzleLibrary::onForegroundButton()
{
    close();
    // close runs before the report, so the scene script is told only after the screen is down.
    reportOutcome("OnLibraryPuzzleAnswered");
    return false;
}
