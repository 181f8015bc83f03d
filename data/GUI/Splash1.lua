-- Second splash screen: the title card, panned and scanned. The program finds this file by its
-- own name only, so the title is a picture, which the program looks for in the player's
-- language (2D/Splash/<language>/Words1.png).
KaLayout{ name = "splash", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = PanScan,
    image = "2D/Splash/Splash1.png" },
  KaSpriteLayout{ sizeType = Percent, size = {0.8, 0.1}, positionType = Percent, anchor = {0.5, 0, 0},
    position = {0.5, 0.8}, image = "2D/Splash/Words1.png" } }
