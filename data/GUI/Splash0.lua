-- First splash screen: the studio's card, letter-boxed. The program finds this file by its
-- own name only, so its words are a picture, which the program looks for in the player's
-- language (2D/Splash/<language>/Words0.png).

KaLayout{ name = "splash", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
    image = "2D/Splash/Splash0.png" },
  KaSpriteLayout{ sizeType = Pixel, size = {48, 32}, positionType = Percent, anchor = {0.5, 0.5, 0},
    position = {0.5, 0.3}, image = "2D/Splash/Gull.anim" },
  KaSpriteLayout{ sizeType = Percent, size = {0.8, 0.1}, positionType = Percent, anchor = {0.5, 0, 0},
    position = {0.5, 0.75}, image = "2D/Splash/Words0.png" } }
