-- The question asked before a saved game is loaded. The box is a full-screen button without
-- looks, so it keeps clicks from the menu behind while it is shown.
local FONT = '<section style="center"/><color r="255" g="255" b="255"/><font file="Common/Fonts/Arial_r_16.tef"/>'

local function look(picture, label)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture,
    KaTextLayout{ sizeType = Percent, size = {1, 0.6}, positionType = Percent, anchor = {0, 0, 0},
      position = {0, 0.25}, text = FONT .. label } }
end

local function answer(name, x, label)
  return KaButtonLayout{ name = name, sizeType = Percent, size = {0.2, 0.09}, positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = {x, 0.6},
    upLayout = look("2D/Menus/Common/Button_up.png", label),
    downLayout = look("2D/Menus/Common/Button_down.png", label),
    validationSound = "Sounds/SFX/ChoixMenu.wav" }
end

KaButtonLayout{ name = "confirm", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = "2D/Menus/Common/Dim.png" },
  KaSpriteLayout{ sizeType = Percent, size = {0.6, 0.4}, positionType = Percent, anchor = {0.5, 0.5, 0},
    position = {0.5, 0.5}, image = "2D/Menus/Common/Panel.png",
    KaTextLayout{ sizeType = Percent, size = {0.9, 0.4}, positionType = Percent, anchor = {0.5, 0, 0},
      position = {0.5, 0.12}, text = FONT .. 'Load this saved game?<br/>Where you stand now is left behind.' } },
  answer("yes", 0.375, "Yes"),
  answer("no", 0.625, "No") }
