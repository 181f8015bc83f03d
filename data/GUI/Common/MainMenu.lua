-- The main menu, its labels taken from WORDS (the screen's file of the player's language,
-- GUI/<language>/MainMenu.lua, sets them and runs this file). Labels live inside the state layouts: list children are added before the
-- named keys, so a label given as a child of the button would lie under its picture.
local ui = dofile("GUI/Common/Place.lua")
local GREY = '<section style="center"/><color r="150" g="150" b="150"/><font file="Common/Fonts/Arial_r_16.tef"/>'

local function menuButton(name, y, label, visible)
  return KaButtonLayout{ name = name, sizeType = Percent, size = {0.3, 0.09},
    positionType = Percent, anchor = {0, 0, 0}, position = {0.35, y}, visible = (visible ~= false),
    upLayout = ui.labelled("2D/Menus/Common/Button_up.png", label),
    downLayout = ui.labelled("2D/Menus/Common/Button_down.png", label),
    disabledLayout = ui.labelled("2D/Menus/Common/Button_disabled.png", label, GREY),
    validationSound = ui.CLICK }
end

KaLayout{ name = "menu", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
    image = "2D/Menus/Main/Background.png" },
  menuButton("newGameButton", 0.30, WORDS.newGame),
  menuButton("continueGameButton", 0.41, WORDS.continue),
  menuButton("loadGameButton", 0.52, WORDS.load),
  menuButton("optionsButton", 0.63, WORDS.options),
  menuButton("quitButton", 0.74, WORDS.quit),
  menuButton("plusPartButton", 0.85, WORDS.more, false),
  KaButtonLayout{ name = "facebookButton", sizeType = Percent, size = {0.1, 0.09}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0.85, 0.85} },
  KaTextLayout{ name = "versionNumber", sizeType = Percent, size = {0.3, 0.05}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0.02, 0.88} },
  -- Shown by the game when a saved game it was asked to continue or load cannot be read: dark
  -- ink on the light panel of the game's notices.
  KaLayout{ name = "saveUnreadable", visible = false, sizeType = Percent, size = {0.5, 0.07},
    positionType = Percent, anchor = {0, 0, 0}, position = {0.25, 0.87},
    KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = "2D/Menus/InGame/NoticeBanner.png" },
    KaTextLayout{ sizeType = Percent, size = {0.9, 0.6}, positionType = Percent, anchor = {0, 0, 0},
      position = {0.05, 0.25},
      text = '<section style="center"/><color r="20" g="20" b="40"/><font file="Common/Fonts/Arial_r_16.tef"/>'
        .. WORDS.saveUnreadable } } }
