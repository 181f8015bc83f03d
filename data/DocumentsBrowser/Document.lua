-- One document of the browser: its thumbnail as the button's look, the caption under it.
KaButtonLayout{ name = "object", sizeType = Percent, size = {1, 1},
  upLayout = KaSpriteLayout{ name = "upLayout", sizeType = Percent, size = {0.8, 0.667},
    positionType = Percent, anchor = {0.5, 0, 0}, position = {0.5, 0} },
  KaTextLayout{ name = "text", sizeType = Percent, size = {1.2, 0.3},
    positionType = Percent, anchor = {0.5, 0, 0}, position = {0.5, 0.72} } }
