-- The main menu, its labels taken from WORDS (the screen's file of the player's language,
-- GUI/<language>/MainMenu.lua, sets them and runs this file). Labels live inside the state layouts: list children are added before the
-- named keys, so a label given as a child of the button would lie under its picture.
local ui = dofile("GUI/Common/Place.lua")
local GREY = '<section style="center"/><color r="150" g="150" b="150"/><font file="Common/Fonts/Arial_r_16.tef"/>'

-- A button of the menu's panel, 144 x 29 units, the top of the first 12 units below the panel's
-- top and each next one 35 units lower.
local function menuButton(name, row, label)
  return KaButtonLayout{ name = name, sizeType = Percent, size = {144 / 180, 29 / 192},
    positionType = Percent, anchor = {0, 0, 0}, position = {18 / 180, (12 + 35 * row) / 192},
    upLayout = ui.labelled("2D/Menus/Common/Button_up.png", label),
    downLayout = ui.labelled("2D/Menus/Common/Button_down.png", label),
    disabledLayout = ui.labelled("2D/Menus/Common/Button_disabled.png", label, GREY),
    validationSound = ui.CLICK }
end

-- The buttons lie on the panel, which lies on the picture kept to its shape, so that they keep
-- their place on both whatever the window's shape.
KaLayout{ name = "menu", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
    image = "2D/Menus/Main/Background.png",
    ui.place(KaSpriteLayout, { name = "panel", image = "2D/Menus/Main/Panel.png",
      menuButton("newGameButton", 0, WORDS.newGame),
      menuButton("continueGameButton", 1, WORDS.continue),
      menuButton("loadGameButton", 2, WORDS.load),
      menuButton("optionsButton", 3, WORDS.options),
      menuButton("quitButton", 4, WORDS.quit) }, 240, 140, 180, 192) },
  -- Hidden: the game never shows it.
  KaButtonLayout{ name = "plusPartButton", sizeType = Percent, size = {0.3, 0.09}, positionType = Percent,
    anchor = {0, 0, 0}, position = {0.35, 0.85}, visible = false },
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
