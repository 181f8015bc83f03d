-- The inventory page of the in-game menu: one page of eight slots, as many things as the story
-- lets a player carry at once (the rope or the fennel, the two shells, the copper wire, the oil
-- can, the flask, the torn map and the lens), so that it needs no page arrows or lamps; the
-- magnifier and the three coats in the right column, the selection frame and, along the bottom,
-- the text of the selected object, all on the plate kept to the screen's shape between black
-- bands. The full-screen blocker comes first and keeps clicks from the scene.
-- Places are centres in logical units (GUI/Common/Place.lua). The words come from WORDS, set by
-- Inventory/<language>/Inventory.lua, which runs this file.
local ui = dofile("GUI/Common/Place.lua")

-- Two rows of four, left of the right column and above the text's plate; the first row begins
-- below the band along the top where notices show, which may come while the bag is open. The
-- panel's picture (2D/Inventory/Panel.png) draws a frame round each.
local CENTRES = { {52, 232}, {120, 232}, {188, 232}, {256, 232}, {52, 156}, {120, 156}, {188, 156}, {256, 156} }
local SLOT = 54

-- The page of childless slots, SLOT x SLOT units each.
local function page(p)
  local slots = {}
  for s = 1, #CENTRES do
    slots[s] = ui.place(KaLayout, { name = "page" .. p .. "Slot" .. (s - 1) }, CENTRES[s][1], CENTRES[s][2], SLOT, SLOT)
  end
  return KaLayout{ name = "page" .. p, sizeType = Percent, size = {1, 1}, unpack(slots) }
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
  -- Under the menu's buttons (GUI/Common/InventoryMenu.lua), in the same column.
  -- While the magnifier is on, the objects that have a close-up turn yellow: a click on one
  -- shows it, which the plate says.
  box("loupe", 377, 148, 170, 26, "2D/Inventory/Loupe", WORDS.loupe, WORDS.loupeOn),
  ui.place(KaTextLayout, { text = ui.LABEL .. WORDS.coats }, 318, 116, 44, 24),
  box("ysaline", 370, 116, 32, 32, "2D/Inventory/Coat1"),
  box("corentil", 406, 116, 32, 32, "2D/Inventory/Coat2"),
  box("monk", 442, 116, 32, 32, "2D/Inventory/Coat3"),
  -- The frame has the size and anchor of a slot, so a slot's position places it.
  ui.place(KaSpriteLayout, { name = "selectionSprite", image = "2D/Inventory/Selection.png" },
    CENTRES[1][1], CENTRES[1][2], SLOT + 8, SLOT + 8),
  -- The selected object's text, on the parchment plate of the panel picture (x 24 to 456, y 13
  -- to 98) with a margin all round, wider at the sides; its box begins near the plate's top, as
  -- its letters' first line begins lower.
  ui.place(KaTextLayout, { name = "text" }, 240, 56, 384, 82) }) }
