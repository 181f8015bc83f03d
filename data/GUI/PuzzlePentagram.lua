-- The pentagram puzzle: five wedges of one figure, centred on the screen and turned about it by
-- the puzzle, and one button per wedge, in its wedge's colour, in a column left of the figure,
-- clear of its dial and its stones, the top wedge's first. The one rotation animation "rotate"
-- turns whichever wedge was clicked. Places are centres in logical units (GUI/Common/Place.lua).
local ui = dofile("GUI/Common/Place.lua")

local function quadrant(i)
  return ui.place(KaSpriteLayout, { name = "quadrant" .. i, image = "2D/puzzles/Pentagram/Quadrant" .. i .. ".png" },
    240, 160, 256, 256)
end

local function turnButton(i)
  local turn = "2D/puzzles/Pentagram/Turn" .. i
  return ui.button("button" .. i, 52, 260 - 50 * i, 44, 44, turn .. ".png", turn .. "_down.png")
end

ui.puzzleScreen("puzzlePentagram", "2D/puzzles/Pentagram/Background.png", {
  quadrant(0), quadrant(1), quadrant(2), quadrant(3), quadrant(4),
  turnButton(0), turnButton(1), turnButton(2), turnButton(3), turnButton(4),
  ui.close("quitButton") })

KaRotationLinearAnimation{ name = "rotate", duration = 100, curve = {0, 1} }
