-- First splash screen: the studio's card, letter-boxed.
local ui = dofile("GUI/Common/Place.lua")

KaLayout{ name = "splash", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
    image = "2D/Splash/Splash0.png" },
  KaSpriteLayout{ sizeType = Pixel, size = {48, 32}, positionType = Percent, anchor = {0.5, 0.5, 0},
    position = {0.5, 0.3}, image = "2D/Splash/Gull.anim" },
  KaTextLayout{ sizeType = Percent, size = {0.8, 0.1}, positionType = Percent, anchor = {0.5, 0, 0},
    position = {0.5, 0.75},
    text = ui.LABEL .. 'Kerrow Holm Workshop presents' } }
