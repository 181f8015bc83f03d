-- The pentagram puzzle: five wedges of one figure, centred on the screen and turned about it by
-- the puzzle, and one button under the figure per wedge. The one rotation animation "rotate"
-- turns whichever wedge was clicked.
local function at(x, y)
  return {x / 480, 1 - y / 320}
end

local function size(width, height)
  return {width / 480, height / 320}
end

local function look(picture)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture }
end

local function quadrant(i)
  return KaSpriteLayout{ name = "quadrant" .. i, sizeType = Percent, size = size(256, 256),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(240, 160),
    image = "2D/puzzles/Pentagram/Quadrant" .. i .. ".png" }
end

local function turnButton(i, x)
  return KaButtonLayout{ name = "button" .. i, sizeType = Percent, size = size(48, 48),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(x, 32),
    upLayout = look("2D/puzzles/Pentagram/Turn.png"), downLayout = look("2D/puzzles/Pentagram/Turn_down.png") }
end

KaLayout{ name = "puzzlePentagram", sizeType = Percent, size = {1, 1},
  -- Takes every click that no button takes, so nothing reaches the scene below.
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1} },
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = "2D/puzzles/Pentagram/Background.png" },
  quadrant(0), quadrant(1), quadrant(2), quadrant(3), quadrant(4),
  turnButton(0, 77), turnButton(1, 154), turnButton(2, 230), turnButton(3, 307), turnButton(4, 384),
  KaButtonLayout{ name = "quitButton", sizeType = Percent, size = size(40, 40),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(446, 304),
    upLayout = look("2D/Menus/Options/Quit.png"), downLayout = look("2D/Menus/Options/Quit_over.png") } }

KaRotationLinearAnimation{ name = "rotate", duration = 300, curve = {0, 1} }
