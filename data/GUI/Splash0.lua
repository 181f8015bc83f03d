-- First splash screen: the studio's card, letter-boxed.
KaLayout{ name = "splash", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = LetterBox,
    image = "2D/Splash/Splash0.png" },
  KaSpriteLayout{ sizeType = Pixel, size = {48, 32}, positionType = Percent, anchor = {0.5, 0.5, 0},
    position = {0.5, 0.3}, image = "2D/Splash/Gull.anim" },
  KaTextLayout{ sizeType = Percent, size = {0.8, 0.1}, positionType = Percent, anchor = {0.5, 0, 0},
    position = {0.5, 0.75},
    text = '<section style="center"/><color r="255" g="255" b="255"/><font file="Common/Fonts/Arial_r_16.tef"/>Kerrow Holm Workshop presents' } }
