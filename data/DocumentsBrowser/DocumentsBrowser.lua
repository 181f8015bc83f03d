-- The documents browser: one page of six slots on a panel, its lamp and arrows, and the zoomed
-- view. Slots stay empty in this file (a slot is free only while it has no child); their
-- frames are drawn by the panel behind them. "zoomed" is left unattached: the inventory menu
-- hangs it above its screens, and a click anywhere on it turns to the next zoom page.
local function at(x, y)
  return {x / 480, 1 - y / 320}
end

local function size(width, height)
  return {width / 480, height / 320}
end

local function look(picture)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture }
end

local function slot(s)
  local column = s % 3
  local row = math.floor(s / 3)
  return KaLayout{ name = "page0Slot" .. s, sizeType = Percent, size = size(80, 96),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(132 + 100 * column, 220 - 110 * row) }
end

KaLayout{ name = "documentBrowser", sizeType = Percent, size = {1, 1},
  KaSpriteLayout{ sizeType = Percent, size = size(340, 260), positionType = Percent, anchor = {0.5, 0.5, 0},
    position = at(232, 165), image = "2D/Documents/Panel.png" },
  KaLayout{ name = "page0", sizeType = Percent, size = {1, 1},
    slot(0), slot(1), slot(2), slot(3), slot(4), slot(5) },
  KaButtonLayout{ name = "diode0", sizeType = Percent, size = size(12, 12), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = at(232, 44),
    upLayout = look("2D/Documents/DiodeOff.png"), disabledLayout = look("2D/Documents/DiodeOn.png") },
  KaButtonLayout{ name = "previousPage", sizeType = Percent, size = size(32, 32), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = at(92, 44),
    upLayout = look("2D/Books/Previous.png"), downLayout = look("2D/Books/Previous_down.png") },
  KaButtonLayout{ name = "nextPage", sizeType = Percent, size = size(32, 32), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = at(372, 44),
    upLayout = look("2D/Books/Next.png"), downLayout = look("2D/Books/Next_down.png") } }

KaButtonLayout{ name = "zoomed", sizeType = Percent, size = {1, 1},
  look("2D/Menus/Common/Dim.png"),
  KaSpriteLayout{ name = "zoomedSprite", sizeType = Percent, size = {0.8, 0.9},
    positionType = Percent, anchor = {0, 0, 0}, position = {0.1, 0.05} } }
