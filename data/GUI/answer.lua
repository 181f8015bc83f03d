-- One answer: a button of fixed pixel size (the list takes its size from its children) whose
-- list children are its background picture and its text.
KaButtonLayout{ name = "answer", sizeType = Pixel, size = {560, 56},
  KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = "2D/Dialogs/Answer.png" },
  KaTextLayout{ name = "text", sizeType = Percent, size = {0.9, 0.8},
    positionType = Percent, anchor = {0, 0, 0}, position = {0.05, 0.15} } }
