-- The inventory page of the in-game menu: two pages of six slots, the page arrows and lamps,
-- the magnifier and the three dress boxes, the selection frame and the text of the selected
-- object. The full-screen blocker comes first and keeps clicks from the scene.
local function at(x, y)
  return {x / 480, 1 - y / 320}
end

local function size(width, height)
  return {width / 480, height / 320}
end

local function look(picture)
  return KaSpriteLayout{ sizeType = Percent, size = {1, 1}, image = picture }
end

-- A slot: childless, 64 x 64 around its centre.
local function slot(page, index, x, y)
  return KaLayout{ name = "page" .. page .. "Slot" .. index, sizeType = Percent, size = size(64, 64),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(x, y) }
end

local CENTRES = { {77, 221}, {163, 221}, {250, 221}, {77, 125}, {163, 125}, {250, 125} }

local function page(p)
  local slots = {}
  for s = 1, #CENTRES do
    slots[s] = slot(p, s - 1, CENTRES[s][1], CENTRES[s][2])
  end
  return KaLayout{ name = "page" .. p, sizeType = Percent, size = {1, 1}, unpack(slots) }
end

local function button(name, x, y, width, height, up, down, disabled)
  return KaButtonLayout{ name = name, sizeType = Percent, size = size(width, height),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(x, y),
    upLayout = look(up), downLayout = look(down or up), disabledLayout = disabled and look(disabled) or nil,
    validationSound = "Sounds/SFX/ChoixMenu.wav" }
end

-- A check box of 40 x 40: the "on" picture when active, the "off" picture when unactive; the
-- disabled looks are the same pictures (a chosen dress shows state 2, active disabled).
local function box(name, x, y, stem)
  local on, off = stem .. "_on.png", stem .. "_off.png"
  return KaCheckboxLayout{ name = name, sizeType = Percent, size = size(40, 40),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(x, y),
    activeLayout = look(on), unactiveLayout = look(off),
    activeDisabledLayout = look(on), unactiveDisabledLayout = look(off),
    activationSound = "Sounds/SFX/ChoixMenu.wav", unactivationSound = "Sounds/SFX/ChoixMenu.wav" }
end

KaLayout{ name = "inventory", sizeType = Percent, size = {1, 1},
  KaButtonLayout{ name = "blocker", sizeType = Percent, size = {1, 1}, upLayout = look("2D/Inventory/Panel.png") },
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
  KaSpriteLayout{ name = "selectionSprite", sizeType = Percent, size = size(72, 72),
    positionType = Percent, anchor = {0.5, 0.5, 0}, position = at(77, 221), image = "2D/Inventory/Selection.png" },
  KaTextLayout{ name = "text", sizeType = Percent, size = size(130, 64), positionType = Percent,
    anchor = {0.5, 0.5, 0}, position = at(340, 95) } }
