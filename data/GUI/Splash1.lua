-- Second splash screen: the title card, panned and scanned.
KaLayout{ name = "splash", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, ratio = 1.5, ratioMode = PanScan,
    image = "2D/Splash/Splash1.png" },
  KaTextLayout{ sizeType = Percent, size = {0.8, 0.1}, positionType = Percent, anchor = {0.5, 0, 0},
    position = {0.5, 0.8},
    text = '<section style="center"/><color r="255" g="240" b="200"/><font file="Common/Fonts/Colaborate-Regular_r_24.tef"/>The Tide Clock of Kerrow Holm' } }
