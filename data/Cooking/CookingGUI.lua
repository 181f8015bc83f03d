-- The cooking question box. A full-screen blocker keeps clicks from the scene while the box is
-- up; the three answers sit in a row under the texts. Positions are centres in logical units
-- (480 x 320, y up) turned into fractions of the screen.
local FONT = '<section style="center"/><color r="255" g="255" b="255"/><font file="Common/Fonts/Arial_r_16.tef"/>'

local function at(x, y)
  return {x / 480, 1 - y / 320}
end

local function size(width, height)
  return {width / 480, height / 320}
end

local function look(picture, label)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture,
    KaTextLayout{ sizeType = Percent, size = {1, 0.6}, positionType = Percent, anchor = {0, 0, 0},
      position = {0, 0.25}, text = FONT .. label } }
end

local function answer(name, x, label)
  return KaButtonLayout{ name = name, sizeType = Percent, size = size(76, 30), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = at(x, 93),
    upLayout = look("2D/Menus/Common/Button_up.png", label),
    downLayout = look("2D/Menus/Common/Button_down.png", label),
    validationSound = "Sounds/SFX/ChoixMenu.wav" }
end

local function line(name, y)
  return KaTextLayout{ name = name, sizeType = Percent, size = size(330, 30), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = at(240, y) }
end

KaLayout{ name = "cooking", sizeType = Percent, size = {1, 1},
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1},
    upLayout = KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = "2D/Menus/Common/Dim.png" } },
  KaSpriteLayout{ sizeType = Percent, size = size(360, 180), positionType = Percent, anchor = {0.5, 0.5, 0},
    position = at(240, 160), image = "2D/Menus/Common/Panel.png" },
  line("textContains", 215),
  line("textReset", 180),
  line("textAdd", 145),
  answer("add", 156, "Add"),
  answer("reset", 240, "Empty"),
  answer("cancel", 324, "Cancel") }
