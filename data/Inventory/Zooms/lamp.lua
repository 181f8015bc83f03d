-- The zones of the lamp's close-up: the oil cap (button0) and the wick (button1), placed in
-- fractions of the close-up.
local function zone(name, x, y)
  return KaButtonLayout{ name = name, sizeType = Percent, size = {48 / 264, 48 / 240},
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {x, y} }
end

KaLayout{ name = "root", sizeType = Percent, size = {1, 1},
  zone("button0", 0.5, 0.2),
  zone("button1", 0.5, 0.6) }
