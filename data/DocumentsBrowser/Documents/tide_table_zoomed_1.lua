-- The second page of the tide table: a button over the circled high tide. The root fills the
-- zoom picture, so positions are fractions of the picture (y down).
KaLayout{ name = "root", sizeType = Percent, size = {1, 1},
  KaButtonLayout{ name = "button0", sizeType = Percent, size = {48 / 384, 40 / 288},
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {307 / 384, 223 / 288} } }
