-- The tea recipe: a button over the teapot drawing, on the right page.
KaLayout{ name = "root", sizeType = Percent, size = {1, 1},
  KaButtonLayout{ name = "button0", sizeType = Percent, size = {60 / 480, 60 / 320},
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {348 / 480, 1 - 168 / 320} } }
