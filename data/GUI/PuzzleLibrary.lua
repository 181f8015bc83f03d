-- The library puzzle: a board of 6 x 6 cells of 40 units at logical x 120...360, y 40...280.
-- The puzzle hangs a layout of each piece over the whole "grid" and moves the piece's picture
-- to the fraction (column / 6, row / 6) of it, row 0 at the top. The foreground button lies
-- over the middle square and shows once that square is empty. Places are centres in logical
-- units (GUI/Common/Place.lua).
local ui = dofile("GUI/Common/Place.lua")

-- The pieces at the start, "column row kind" in creation order (kind 0: two cells across, 1:
-- three cells across, 2: two cells down). Seven clicks empty the middle: the two posts left of
-- the upper bar rise, that bar slides to the left edge, the post under them drops and the lower
-- bar follows it.
startLayout = "2 0 1  4 2 2  0 1 2  2 1 1  5 0 2  1 1 2  2 4 2  2 2 0  0 3 2  2 3 0  5 2 2  1 4 2  3 4 1  3 5 1"

ui.puzzleScreen("puzzleLibrary", "2D/puzzles/Library/Background.png", {
  KaLayout{ name = "grid", sizeType = Percent, size = {0.5, 0.75}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0.25, 0.125} },
  ui.button("foregroundButton", 240, 160, 80, 80, "2D/puzzles/Library/Chart.png", "2D/puzzles/Library/Chart.png", ui.CLICK),
  ui.close("quitButton") })
