-- A library piece of 2 x 1 cells (GUI/Common/LibraryPiece.lua).
dofile("GUI/Common/LibraryPiece.lua")
LibraryPiece(2, 1, "2D/puzzles/Library/SmallHorizontal.png")
