-- The dice puzzle: the sum of the hidden dice in two digits at the top, five dice in a row (each
-- a button whose children are its six faces, shown one at a time by the puzzle), the OK button
-- that submits them and the quit button.
local WHITE = '<section style="center"/><color r="255" g="255" b="255"/><font file="Common/Fonts/Arial_r_16.tef"/>'

local function at(x, y)
  return {x / 480, 1 - y / 320}
end

local function size(width, height)
  return {width / 480, height / 320}
end

local function look(picture, label)
  local layout = { sizeType = Percent, size = {1, 1}, image = picture }
  if label then
    layout[1] = KaTextLayout{ sizeType = Percent, size = {1, 0.7}, positionType = Percent, anchor = {0, 0, 0},
      position = {0, 0.2}, text = WHITE .. label }
  end
  return KaSpriteLayout(layout)
end

-- Die k: no state looks, so that its faces stay on top.
local function die(k)
  local button = { name = "dice" .. k, sizeType = Percent, size = {0.13, 0.2}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0.1 + 0.17 * k, 0.45}, validationSound = "Sounds/SFX/ChoixMenu.wav" }
  for v = 1, 6 do
    button[v] = KaSpriteLayout{ name = "dice" .. k .. "Value" .. v, sizeType = Percent, size = {1, 1},
      ratio = 1, ratioMode = LetterBox, image = "2D/puzzles/Dice/Face" .. v .. ".png", visible = (v == 1) }
  end
  return KaButtonLayout(button)
end

-- The digits of one place of the sum, 0 to last.
local function digits(place, x, last)
  local holder = { sizeType = Percent, size = size(40, 56), positionType = Percent, anchor = {0.5, 0.5, 0},
    position = at(x, 248) }
  for v = 0, last do
    holder[v + 1] = KaSpriteLayout{ name = "digit" .. place .. "Value" .. v, sizeType = Percent, size = {1, 1},
      image = "2D/puzzles/AstralTheme/" .. v .. ".png", visible = false }
  end
  return KaLayout(holder)
end

KaLayout{ name = "puzzleDices", sizeType = Percent, size = {1, 1},
  -- Takes every click that no button takes, so nothing reaches the scene below.
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1} },
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = "2D/puzzles/Dice/Background.png" },
  digits(0, 218, 3), digits(1, 262, 9),
  die(0), die(1), die(2), die(3), die(4),
  KaButtonLayout{ name = "okButton", sizeType = Percent, size = size(144, 29), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = at(240, 64),
    upLayout = look("2D/Menus/Common/Button_up.png", "OK"), downLayout = look("2D/Menus/Common/Button_down.png", "OK"),
    validationSound = "Sounds/SFX/ChoixMenu.wav" },
  KaButtonLayout{ name = "quitButton", sizeType = Percent, size = size(40, 40), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = at(437, 32),
    upLayout = look("2D/Menus/Options/Quit.png"), downLayout = look("2D/Menus/Options/Quit_over.png") } }
