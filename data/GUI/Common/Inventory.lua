-- The inventory page of the in-game menu: two pages of six slots, the page arrows and lamps,
-- the magnifier and the three dress boxes, the selection frame and the text of the selected
-- object. The full-screen blocker comes first and keeps clicks from the scene. Places are
-- centres in logical units (GUI/Common/Place.lua).
local ui = dofile("GUI/Common/Place.lua")

local CENTRES = { {77, 221}, {163, 221}, {250, 221}, {77, 125}, {163, 125}, {250, 125} }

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

-- A check box of 40 x 40: the "on" picture when active, the "off" picture when unactive; the
-- disabled looks are the same pictures (a chosen dress shows state 2, active disabled).
local function box(name, x, y, stem)
  local on, off = stem .. "_on.png", stem .. "_off.png"
  return ui.place(KaCheckboxLayout, { name = name,
    activeLayout = ui.look(on), unactiveLayout = ui.look(off),
    activeDisabledLayout = ui.look(on), unactiveDisabledLayout = ui.look(off),
    activationSound = ui.CLICK, unactivationSound = ui.CLICK }, x, y, 40, 40)
end

KaLayout{ name = "inventory", sizeType = Percent, size = {1, 1},
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1}, upLayout = ui.look("2D/Inventory/Panel.png") },
  page(0),
  page(1),
  -- Lamps: the lit look is the disabled one, which the current page's lamp takes.
  button("diode0", 132, 43, 20, 20, "2D/Inventory/DiodeOff.png", "2D/Inventory/DiodeOff.png", "2D/Inventory/DiodeOn.png"),
  button("diode1", 166, 43, 20, 20, "2D/Inventory/DiodeOff.png", "2D/Inventory/DiodeOff.png", "2D/Inventory/DiodeOn.png"),
  button("previousPage", 43, 45, 40, 32, "2D/Inventory/ArrowLeft.png"),
  button("nextPage", 269, 45, 40, 32, "2D/Inventory/ArrowRight.png"),
  box("loupe", 350, 285, "2D/Inventory/Loupe"),
  box("ysaline", 350, 237, "2D/Inventory/Coat1"),
  box("corentil", 350, 192, "2D/Inventory/Coat2"),
  box("monk", 350, 147, "2D/Inventory/Coat3"),
  -- The frame has the size and anchor of a slot, so a slot's position places it.
  ui.place(KaSpriteLayout, { name = "selectionSprite", image = "2D/Inventory/Selection.png" }, 77, 221, 72, 72),
  -- The selected object's text, on the parchment plate of the panel picture.
  ui.place(KaTextLayout, { name = "text" }, 375, 72, 162, 98) }
