-- The library puzzle: a board of 6 x 6 cells of 40 units at logical x 120...360, y 40...280.
-- The puzzle hangs a layout of each piece over the whole "grid" and moves the piece's picture
-- to the fraction (column / 6, row / 6) of it, row 0 at the top. The foreground button lies
-- over the middle square and shows once that square is empty.
local function at(x, y)
  return {x / 480, 1 - y / 320}
end

local function size(width, height)
  return {width / 480, height / 320}
end

local function look(picture)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture }
end

KaLayout{ name = "puzzleLibrary", sizeType = Percent, size = {1, 1},
  -- Takes every click that no piece or button takes, so nothing reaches the scene below.
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1} },
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = "2D/puzzles/Library/Background.png" },
  KaLayout{ name = "grid", sizeType = Percent, size = {0.5, 0.75}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0.25, 0.125} },
  KaButtonLayout{ name = "foregroundButton", sizeType = Percent, size = size(80, 80),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(240, 160),
    upLayout = look("2D/puzzles/Library/Chart.png"), downLayout = look("2D/puzzles/Library/Chart.png"),
    validationSound = "Sounds/SFX/ChoixMenu.wav" },
  KaButtonLayout{ name = "quitButton", sizeType = Percent, size = size(40, 40),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(446, 304),
    upLayout = look("2D/Menus/Options/Quit.png"), downLayout = look("2D/Menus/Options/Quit_over.png") } }
