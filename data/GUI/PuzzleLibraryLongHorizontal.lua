-- A library piece of 3 x 1 cells (GUI/Common/LibraryPiece.lua).
dofile("GUI/Common/LibraryPiece.lua")
LibraryPiece(3, 1, "2D/puzzles/Library/LongHorizontal.png")
