-- The documents browser: one page of six slots on a panel, its lamp and arrows, and the zoomed
-- view. Slots stay empty in this file (a slot is free only while it has no child); their
-- frames are drawn by the panel behind them. "zoomed" is left unattached: the inventory menu
-- hangs it above its screens, and a click anywhere on it turns to the next zoom page; its page,
-- at most 360 x 270 units and centred in them, keeps its picture's shape whatever the window's
-- and lies under the top band where notices show (GUI/NotifyObject.lua). Places are centres in
-- logical units (GUI/Common/Place.lua).
local ui = dofile("GUI/Common/Place.lua")

local function slot(s)
  local column = s % 3
  local row = math.floor(s / 3)
  return ui.place(KaLayout, { name = "page0Slot" .. s }, 132 + 100 * column, 220 - 110 * row, 80, 96)
end

KaLayout{ name = "documentBrowser", sizeType = Percent, size = {1, 1},
  ui.place(KaSpriteLayout, { image = "2D/Documents/Panel.png" }, 232, 165, 340, 260),
  KaLayout{ name = "page0", sizeType = Percent, size = {1, 1},
    slot(0), slot(1), slot(2), slot(3), slot(4), slot(5) },
  ui.button("diode0", 232, 44, 12, 12, "2D/Documents/DiodeOff.png", nil, nil, "2D/Documents/DiodeOn.png"),
  ui.button("previousPage", 92, 44, 32, 32, "2D/Books/Previous.png", "2D/Books/Previous_down.png"),
  ui.button("nextPage", 372, 44, 32, 32, "2D/Books/Next.png", "2D/Books/Next_down.png") }

KaButtonLayout{ name = "zoomed", sizeType = Percent, size = {1, 1},
  ui.look("2D/Menus/Common/Dim.png"),
  KaSpriteLayout{ name = "zoomedSprite", sizeType = Percent, size = {0.75, 0.84375}, ratioMode = LetterBox,
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = {0.5, 0.528125} } }
