-- The dice puzzle: the sum of the hidden dice in two digits at the top, in a frame that begins
-- below the notice strip and its free border, the OK button that submits the dice beside it on
-- the right, under the quit button in the top right corner, and five dice in a row under them
-- (each a button whose children are its six faces, shown one at a time by the puzzle). Every
-- control stands above the box of the lines spoken at the bottom while the dice are open.
local ui = dofile("GUI/Common/Place.lua")

-- The look of the OK button: its picture with the label over most of its height.
local function okLook(picture)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture,
    KaTextLayout{ sizeType = Percent, size = {1, 0.7}, positionType = Percent, anchor = {0, 0, 0},
      position = {0, 0.2}, text = ui.LABEL .. "OK" } }
end

-- Die k: no state looks, so that its faces stay on top.
local function die(k)
  local button = { name = "dice" .. k, sizeType = Percent, size = {0.13, 0.2}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0.1 + 0.17 * k, 0.41}, validationSound = ui.CLICK }
  for v = 1, 6 do
    button[v] = KaSpriteLayout{ name = "dice" .. k .. "Value" .. v, sizeType = Percent, size = {1, 1},
      ratio = 1, ratioMode = LetterBox, image = "2D/puzzles/Dice/Face" .. v .. ".png", visible = (v == 1) }
  end
  return KaButtonLayout(button)
end

-- The digits of one place of the sum, 0 to last.
local function digits(place, x, last)
  local holder = {}
  for v = 0, last do
    holder[v + 1] = KaSpriteLayout{ name = "digit" .. place .. "Value" .. v, sizeType = Percent, size = {1, 1},
      image = "2D/puzzles/AstralTheme/" .. v .. ".png", visible = false }
  end
  return ui.place(KaLayout, holder, x, 242, 40, 56)
end

KaLayout{ name = "puzzleDices", sizeType = Percent, size = {1, 1},
  -- Takes every click that no button takes, so nothing reaches the scene below.
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1} },
  ui.look("2D/puzzles/Dice/Background.png"),
  digits(0, 218, 3), digits(1, 262, 9),
  die(0), die(1), die(2), die(3), die(4),
  ui.place(KaButtonLayout, { name = "okButton", upLayout = okLook("2D/Menus/Common/Button_up.png"),
    downLayout = okLook("2D/Menus/Common/Button_down.png"), validationSound = ui.CLICK }, 382, 242, 144, 29),
  ui.close("quitButton", 446, 294) }
