-- The inventory page of the in-game menu: two pages of six slots, the page arrows and lamps
-- under them, the magnifier and the three coats in the right column, the selection frame and,
-- along the bottom, the text of the selected object, all on the plate kept to the screen's shape
-- between black bands. The full-screen blocker comes first and keeps clicks from the scene.
-- Places are centres in logical units (GUI/Common/Place.lua). The words come from WORDS, set by
-- Inventory/<language>/Inventory.lua, which runs this file.
local ui = dofile("GUI/Common/Place.lua")

-- The first row begins below the band along the top where notices show, which may come while
-- the bag is open.
local CENTRES = { {77, 248}, {163, 248}, {250, 248}, {77, 174}, {163, 174}, {250, 174} }

-- A page of six childless slots, 64 x 64 each.
local function page(p)
  local slots = {}
  for s = 1, #CENTRES do
    slots[s] = ui.place(KaLayout, { name = "page" .. p .. "Slot" .. (s - 1) }, CENTRES[s][1], CENTRES[s][2], 64, 64)
  end
  return KaLayout{ name = "page" .. p, sizeType = Percent, size = {1, 1}, unpack(slots) }
end

local function button(name, x, y, width, height, up, down, disabled)
  return ui.button(name, x, y, width, height, up, down or up, ui.CLICK, disabled)
end

-- A check box: the "on" picture when active, the "off" picture when unactive; the disabled
-- looks are the same pictures (a chosen coat shows state 2, active disabled). With a label, the
-- box is a wide plate with its sign at the left and the label written over the rest; the "on"
-- plate shows onLabel when given.
local function box(name, x, y, width, height, stem, label, onLabel)
  local function look(picture, text)
    return text and ui.signed(picture, text) or ui.look(picture)
  end
  local function on() return look(stem .. "_on.png", onLabel or label) end
  local function off() return look(stem .. "_off.png", label) end
  return ui.place(KaCheckboxLayout, { name = name,
    activeLayout = on(), unactiveLayout = off(),
    activeDisabledLayout = on(), unactiveDisabledLayout = off(),
    activationSound = ui.CLICK, unactivationSound = ui.CLICK }, x, y, width, height)
end

KaLayout{ name = "inventory", sizeType = Percent, size = {1, 1},
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1}, upLayout = ui.look(ui.BAND) },
  ui.plate("2D/Inventory/Panel.png", {
  page(0),
  page(1),
  -- Lamps: the lit look is the disabled one, which the current page's lamp takes.
  button("diode0", 146, 121, 20, 20, "2D/Inventory/DiodeOff.png", "2D/Inventory/DiodeOff.png", "2D/Inventory/DiodeOn.png"),
  button("diode1", 180, 121, 20, 20, "2D/Inventory/DiodeOff.png", "2D/Inventory/DiodeOff.png", "2D/Inventory/DiodeOn.png"),
  button("previousPage", 60, 121, 40, 32, "2D/Inventory/ArrowLeft.png"),
  button("nextPage", 266, 121, 40, 32, "2D/Inventory/ArrowRight.png"),
  -- Under the menu's buttons (GUI/Common/InventoryMenu.lua), in the same column.
  -- While the magnifier is on, the objects that have a close-up turn yellow: a click on one
  -- shows it, which the plate says.
  box("loupe", 377, 148, 170, 26, "2D/Inventory/Loupe", WORDS.loupe, WORDS.loupeOn),
  ui.place(KaTextLayout, { text = ui.LABEL .. WORDS.coats }, 318, 116, 44, 24),
  box("ysaline", 370, 116, 32, 32, "2D/Inventory/Coat1"),
  box("corentil", 406, 116, 32, 32, "2D/Inventory/Coat2"),
  box("monk", 442, 116, 32, 32, "2D/Inventory/Coat3"),
  -- The frame has the size and anchor of a slot, so a slot's position places it.
  ui.place(KaSpriteLayout, { name = "selectionSprite", image = "2D/Inventory/Selection.png" }, 77, 248, 72, 72),
  -- The selected object's text, on the parchment plate of the panel picture (x 24 to 456, y 13
  -- to 98) with a margin all round, wider at the sides; its box begins near the plate's top, as
  -- its letters' first line begins lower.
  ui.place(KaTextLayout, { name = "text" }, 240, 56, 384, 82) }) }
