-- The options menu: one check box per option, the way back and the way to the credits. Its
-- labels come from WORDS (set by GUI/<language>/OptionsMenu.lua, which runs this file).
local ui = dofile("GUI/Common/Place.lua")
local FONT = '<section style="left"/><color r="255" g="255" b="255"/><font file="Common/Fonts/Arial_r_16.tef"/>'
local GREY = '<section style="left"/><color r="150" g="150" b="150"/><font file="Common/Fonts/Arial_r_16.tef"/>'

-- One look of a check box: the box picture at the left, the label beside it.
local function boxLook(picture, label, font)
  return KaLayout{ sizeType = Percent, size = {1, 1},
    KaSpriteLayout{ sizeType = Percent, size = {0.12, 0.8}, ratio = 1, ratioMode = LetterBox,
      positionType = Percent, anchor = {0, 0.5, 0}, position = {0, 0.5}, image = picture },
    KaTextLayout{ sizeType = Percent, size = {0.85, 0.6}, positionType = Percent, anchor = {0, 0, 0},
      position = {0.15, 0.25}, text = font .. label } }
end

local function option(name, y, label)
  return KaCheckboxLayout{ name = name, sizeType = Percent, size = {0.5, 0.1}, positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = {0.5, y},
    activeLayout = boxLook("2D/Menus/Options/Check_on.png", label, FONT),
    unactiveLayout = boxLook("2D/Menus/Options/Check_off.png", label, FONT),
    activeDisabledLayout = boxLook("2D/Menus/Options/Check_on_disabled.png", label, GREY),
    unactiveDisabledLayout = boxLook("2D/Menus/Options/Check_off_disabled.png", label, GREY),
    activationSound = ui.CLICK, unactivationSound = ui.CLICK }
end

local function button(name, x, label)
  return KaButtonLayout(ui.menuLooks({ name = name, sizeType = Percent, size = {0.3, 0.09}, positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = {x, 0.89375} }, label))
end

-- The buttons lie on the picture kept to its shape, so that they keep their place over its sea
-- and their margin above the band below it whatever the window's shape.
KaLayout{ name = "menu2", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
    image = "2D/Menus/Options/Background.png",
    button("creditsButton", 0.25, WORDS.credits),
    button("quitButton", 0.75, WORDS.back) },
  KaTextLayout{ sizeType = Percent, size = {0.6, 0.1}, positionType = Percent, anchor = {0.5, 0, 0},
    position = {0.5, 0.08}, text = ui.LABEL .. WORDS.title },
  option("musicOn", 0.3, WORDS.music),
  option("permanentHelp", 0.43125, WORDS.permanentHelp),
  option("inverseLook", 0.559375, WORDS.inverseLook),
  option("compassLook", 0.69, WORDS.compassLook) }
