-- A library piece of 3 x 1 cells. "piece" is written unattached: the puzzle hangs it into the
-- board's grid and sets its position, a fraction of the grid with the anchor at its top-left
-- corner. Its two buttons are its left and right halves.
KaSpriteLayout{ name = "piece", sizeType = Percent, size = {3 / 6, 1 / 6}, positionType = Percent,
  anchor = {0, 0, 0}, position = {0, 0}, image = "2D/puzzles/Library/LongHorizontal.png",
  KaButtonLayout{ name = "leftButton", sizeType = Percent, size = {0.5, 1}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0, 0} },
  KaButtonLayout{ name = "rightButton", sizeType = Percent, size = {0.5, 1}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0.5, 0} } }
