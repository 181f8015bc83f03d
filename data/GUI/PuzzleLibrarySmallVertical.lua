-- A library piece of 1 x 2 cells. "piece" is written unattached: the puzzle hangs it into the
-- board's grid and sets its position, a fraction of the grid with the anchor at its top-left
-- corner. Its two buttons are its top and bottom cells.
KaSpriteLayout{ name = "piece", sizeType = Percent, size = {1 / 6, 2 / 6}, positionType = Percent,
  anchor = {0, 0, 0}, position = {0, 0}, image = "2D/puzzles/Library/SmallVertical.png",
  KaButtonLayout{ name = "upButton", sizeType = Percent, size = {1, 0.5}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0, 0} },
  KaButtonLayout{ name = "downButton", sizeType = Percent, size = {1, 0.5}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0, 0.5} } }
