-- The two boards of the screen transition. The boards are half-screen layouts anchored at
-- their centre: open above and below the screen, closed over its upper and lower halves.
-- The emblem rides on the upper board, drawn above the lower one.
local OPEN_TOP, CLOSED_TOP = {0.5, -0.25, 0}, {0.5, 0.25, 0}
local OPEN_BOTTOM, CLOSED_BOTTOM = {0.5, 1.25, 0}, {0.5, 0.75, 0}
local STEP = 250

KaLayout{ name = "rotationAnim", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ name = "plancheBas", sizeType = Percent, size = {1, 0.5}, positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = OPEN_BOTTOM, image = "2D/Menus/Boards/Bottom.png" },
  KaSpriteLayout{ name = "plancheHaut", sizeType = Percent, size = {1, 0.5}, positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = OPEN_TOP, image = "2D/Menus/Boards/Top.png",
    KaSpriteLayout{ name = "center", sizeType = Pixel, size = {64, 64}, positionType = Percent,
      anchor = {0.5, 0.5, 0}, position = {0.5, 1.0}, image = "2D/Menus/Boards/Emblem.png" } } }

local function boards(phase, topFrom, topTo, bottomFrom, bottomTo)
  KaLayoutPositionLinearAnimation{ name = phase .. "PlancheHaut", duration = STEP,
    startValue = topFrom, endValue = topTo, curve = {0, 1} }
  KaLayoutPositionLinearAnimation{ name = phase .. "PlancheBas", duration = STEP,
    startValue = bottomFrom, endValue = bottomTo, curve = {0, 1} }
end

local function turn(phase)
  boards(phase, CLOSED_TOP, CLOSED_TOP, CLOSED_BOTTOM, CLOSED_BOTTOM)
  KaRotationLinearAnimation{ name = phase .. "Center", duration = STEP,
    startValue = {0, 0, 1, 0}, endValue = {0, 0, 1, 180}, curve = {0, 1} }
end

for _, sequence in ipairs({"landscape", "portrait", "stayLandscape"}) do
  boards(sequence .. "Close", OPEN_TOP, CLOSED_TOP, OPEN_BOTTOM, CLOSED_BOTTOM)
  turn(sequence .. "Rotate")
  boards(sequence .. "Open", CLOSED_TOP, OPEN_TOP, CLOSED_BOTTOM, OPEN_BOTTOM)
end

landscapeCloseSound = "Sounds/SFX/Boards.wav"
