-- A library piece of 1 x 2 cells (GUI/Common/LibraryPiece.lua).
dofile("GUI/Common/LibraryPiece.lua")
LibraryPiece(1, 2, "2D/puzzles/Library/SmallVertical.png")
