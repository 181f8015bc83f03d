-- A piece of the library puzzle, columns x rows cells of the 6 x 6 board. "piece" is written
-- unattached: the puzzle hangs it into the board's grid and sets its position, a fraction of the
-- grid with the anchor at its top-left corner. Its two buttons are its halves along its length:
-- "leftButton" and "rightButton" for a lying piece, "upButton" and "downButton" for a standing
-- one. Piece GUI files run this file, then call LibraryPiece.
local function half(name, size, position)
  return KaButtonLayout{ name = name, sizeType = Percent, size = size, positionType = Percent,
    anchor = {0, 0, 0}, position = position }
end

function LibraryPiece(columns, rows, picture)
  local first, second
  if columns > rows then
    first = half("leftButton", {0.5, 1}, {0, 0})
    second = half("rightButton", {0.5, 1}, {0.5, 0})
  else
    first = half("upButton", {1, 0.5}, {0, 0})
    second = half("downButton", {1, 0.5}, {0, 0.5})
  end
  return KaSpriteLayout{ name = "piece", sizeType = Percent, size = {columns / 6, rows / 6}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0, 0}, image = picture, first, second }
end
